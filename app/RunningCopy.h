#pragma once

#include <QLocalServer>
#include <QPointer>
#include <QWidget>

// The copy of the program running on a data folder, reachable by any later start on the same
// folder through a local server named after the folder: the later start hands over, and the
// running window comes to the front. The lock file in Data stays the guard of the records.
class RunningCopy : public QObject {
    Q_OBJECT
public:
    enum class HandOver { NoneRunning, BroughtToFront, NoAnswer };

    explicit RunningCopy(const QString &folder, QObject *parent = nullptr);

    // Asks a copy already running on the folder to bring its window to the front.
    HandOver handOver();
    // Answers later starts; call when handOver found none running, so that a server name left by
    // a copy that ended (nobody answers it) is removed rather than blocking the start.
    void listen();
    // The window brought to the front when no dialog of the start-up is open.
    void setMainWindow(QWidget *window);

private:
    void answerNextStart();
    QWidget *bringToFront();

    QString name_;
    QLocalServer server_;
    QPointer<QWidget> mainWindow_;
};
