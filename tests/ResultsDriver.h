#pragma once

#include "UsageOracle.h"
#include "store/DataMod.h"
#include "ui/Msg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Answers the modal windows of the show results as they come to the front: first the steps
// queued for a window of that name, in order, then the fallback. A step acts on the window and
// ends with a click or a close, which runs once the step has returned, so that windows it opens
// are driven in turn. A window left waiting for three seconds is closed, so that a test that
// went wrong fails instead of hanging.
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget *)>;

    ModalDriver() {
        connect(&poll_, &QTimer::timeout, this, &ModalDriver::act);
        poll_.start(1);
    }
    void expect(const QString &window, Step step) { steps_.append({window, std::move(step)}); }
    void setFallback(Step step) { fallback_ = std::move(step); }
    bool done() const { return steps_.isEmpty(); }

    // Clicks a button of the window once the step has returned.
    void click(QWidget *window, const char *button) {
        auto *target = window->findChild<QAbstractButton *>(QLatin1String(button));
        if (!target)
            qFatal("no button %s in %s", button, qPrintable(window->objectName()));
        later([target = QPointer(target)] {
            if (target)
                target->click();
        });
    }
    void close(QWidget *window) {
        later([target = QPointer(window)] {
            if (target)
                target->close();
        });
    }

private:
    struct Queued {
        QString window;
        Step step;
    };

    void later(std::function<void()> action) {
        pending_ = true;
        QTimer::singleShot(0, this, [this, action] {
            pending_ = false;
            action();
        });
    }
    // A window is answered only when it was in front at the poll before too: a window seen
    // first may be in front only because the one above it is closing.
    void act() {
        QWidget *window = QApplication::activeModalWidget();
        if (pending_ || !window)
            return;
        if (window != waitingOn_) {
            waitingOn_ = window;
            waited_.restart();
            return;
        }
        if (!steps_.isEmpty() && steps_.front().window == window->objectName()) {
            steps_.takeFirst().step(window);
        } else if (fallback_) {
            fallback_(window);
        } else if (waited_.elapsed() > 3000) {
            qWarning("closing %s, which no step expected", qPrintable(window->objectName()));
            close(window);
        } else {
            return;
        }
        waitingOn_ = nullptr;
    }

    QTimer poll_;
    QList<Queued> steps_;
    Step fallback_;
    bool pending_ = false;
    QPointer<QWidget> waitingOn_;
    QElapsedTimer waited_;
};

// Answers every message box, noting its text: questions with the answer given, notices with Ok.
class MessageLog {
public:
    explicit MessageLog(int answer = MsgResult::Yes) : answer(answer) {
        setMsgResponder([this](const QString &text, quint16 buttons) {
            texts << text;
            return buttons & MsgButton::Yes ? this->answer : int(MsgResult::Ok);
        });
    }
    ~MessageLog() { setMsgResponder(nullptr); }

    QStringList texts;
    int answer;
};

// Where a usage counter differs from the number of show dates and classes that refer to its
// row, and classes that belong to no show date of theirs (with its show); empty when sound.
inline QStringList counterFaults(TDataModule1 &data) {
    QStringList faults = usageFaults(data.database());
    Statement orphans = data.database().prepare(
        "SELECT COUNT(*) FROM Results r WHERE NOT EXISTS (SELECT 1 FROM UserShows u WHERE "
        "u.UserNum = r.UserNum AND u.Date = r.Date AND u.ShowNum = r.ShowNum)");
    if (orphans.step() && orphans.column(0).toInt() > 0)
        faults
            << QStringLiteral("%1 classes without their show date").arg(orphans.column(0).toInt());
    if (data.database().inTransaction())
        faults << QStringLiteral("a transaction is open");
    if (!data.AllTablesBrowsing())
        faults << QStringLiteral("a table is still being edited");
    return faults;
}
