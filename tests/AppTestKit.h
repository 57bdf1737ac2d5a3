#pragma once

// What the tests of the whole program share: a program folder to start it on, finding the
// parts of its windows, answering its modal windows and its messages.

#include "app/Main.h"
#include "app/Startup.h"
#include "base/Settings.h"
#include "ui/Msg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

inline QString readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline void writeFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

template <typename T = QWidget> T *part(QObject *window, const char *name) {
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

inline void click(QWidget *window, const char *button) {
    part<QAbstractButton>(window, button)->click();
}

// Runs the action once the modal window of that name is up; after five seconds it gives up
// and closes whatever modal window is in the way.
inline void whenModal(const QString &name, std::function<void(QWidget *)> action) {
    auto *timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget *window = QApplication::activeModalWidget();
        const bool up = window && window->objectName() == name;
        if (!up && ++*ticks < 500)
            return;
        timer->deleteLater();
        timer->stop();
        if (up) {
            action(window);
        } else if (window) { // the test fails on what it finds instead of hanging on it
            qWarning("%s did not come up; closing %s", qPrintable(name),
                     qPrintable(window->objectName()));
            window->close();
        }
    });
    timer->start(10);
}

// Answers every message with the same button and keeps the texts.
class MessageRecorder {
public:
    void answer(int result) {
        setMsgResponder([this, result](const QString &text, quint16) {
            messages << text;
            return result;
        });
    }
    void stop() { setMsgResponder({}); }

    QStringList messages;
};

// A program folder holding the given users, each with one journal entry, and a settings file.
class Installation {
public:
    explicit Installation(const QStringList &users = {}, const QByteArray &ini = {}) {
        if (!users.isEmpty())
            addUsers(users);
        if (!ini.isEmpty())
            writeFile(iniPath(), ini);
    }
    QString folder() const { return dir.path(); }
    QString iniPath() const { return Settings::pathIn(folder()); }
    Settings onDisk() const { return Settings(iniPath()); }

    // Starts the program; the start-up message runs once the splash has gone. Passwords are
    // not what these tests look at, so every user is let in.
    std::unique_ptr<TMainForm> start() {
        std::unique_ptr<TMainForm> form(startHaltrin(*qApp, folder()));
        if (form)
            form->hooks.CheckUserPassword = [] { return true; };
        return form;
    }
    // The same without the tip of the day, the setup wizard and the help window.
    std::unique_ptr<TMainForm> startQuietly() {
        std::unique_ptr<TMainForm> form = start();
        if (form)
            form->hooks.TipsMenuClick = form->hooks.RunSetupWizard = {};
        if (form)
            form->hooks.OpenHelpFile = {};
        return form;
    }

private:
    void addUsers(const QStringList &users) {
        TDataModule1 data(folder());
        data.DataModule1Create();
        for (const QString &name : users) {
            data.UserTable->insert();
            data.UserTable->setValue("User", name);
            data.UserTable->post();
            data.JournalTable->insert();
            data.JournalTable->setValue("UserNum", data.UserTable->asInt("UserNum"));
            data.JournalTable->setValue("Date", QDate(2024, 5, 1));
            data.JournalTable->post();
        }
    }

    QTemporaryDir dir;
};
