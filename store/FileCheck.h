#pragma once

#include <QObject>
#include <QString>
#include <mutex>
#include <thread>

class Database;

// Reads every page of a database file (its quick check) on a connection and in a thread of its
// own, so that the program can be used meanwhile. damaged() comes through the event loop of the
// thread that made the check, and only when the file is damaged; finished() comes in every case.
// Going away stops the check.
class FileCheck : public QObject {
    Q_OBJECT

public:
    explicit FileCheck(QString path, QObject *parent = nullptr);
    ~FileCheck() override;
    FileCheck(const FileCheck &) = delete;
    FileCheck &operator=(const FileCheck &) = delete;

    void start();
    // Stops the check at once and waits for its thread; nothing comes after.
    void stop();

signals:
    void damaged(const QString &message);
    void finished();

private:
    void run();

    QString path_;
    std::thread thread_;
    std::mutex mutex_;
    Database *checking_ = nullptr; // the check's connection, while it checks
    bool stopping_ = false;
};
