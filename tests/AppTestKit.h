#pragma once

// What the tests of the whole program share: a program folder to start it on, finding the
// parts of its windows, answering its modal windows and its messages.

#include "app/Main.h"
#include "app/Startup.h"
#include "base/Settings.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>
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

// Alt and the underlined letter of a button's caption; the button clicks a moment later.
inline void pressAccessKey(QWidget *window, Qt::Key letter) {
    // A closed dialog, or the main window behind, may have kept the activation.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window is not active");
    QTest::keyClick(window, letter, Qt::AltModifier);
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    const bool clicked = QTest::qWaitFor([&] {
        return std::none_of(buttons.begin(), buttons.end(),
                            [](QAbstractButton *button) { return button->isDown(); });
    });
    if (!clicked)
        qWarning("a button stayed down after its access key");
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

// The contrast ratio of two colours, from 1 to 21, as the web's accessibility guidelines
// reckon it; 3 is their least for large letters.
inline double contrastRatio(const QColor &first, const QColor &second) {
    auto luminance = [](const QColor &colour) {
        auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double a = luminance(first), b = luminance(second);
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

// The mean colour its window shows where the widget stands, without the widget.
inline QColor colourBehind(QWidget *widget) {
    QWidget *window = widget->window();
    const QRect place(widget->mapTo(window, QPoint()), widget->size());
    widget->hide();
    const QImage behind =
        window->grab(place).toImage().scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    widget->show();
    return behind.pixelColor(0, 0);
}

inline QColor captionUnderPointer(PictureButton *button) {
    const QPointF inside(button->width() / 2.0, button->height() / 2.0);
    QEnterEvent enter(inside, button->mapToGlobal(inside), button->mapToGlobal(inside));
    QApplication::sendEvent(button, &enter);
    const QColor caption = button->shownCaptionColor();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    return caption;
}

// The enabled picture buttons of a window whose caption under the pointer is hard to read.
inline QStringList unreadableCaptions(QWidget *window) {
    QStringList names;
    for (PictureButton *button : window->findChildren<PictureButton *>())
        if (button->isVisibleTo(window) && button->isEnabled() && button->isCaptionVisible() &&
            contrastRatio(captionUnderPointer(button), colourBehind(button)) < 3.0)
            names << window->objectName() + '.' + button->objectName();
    return names;
}

// What keeps a label from reading whole: its text wider than its room, or a visible neighbour
// standing on it (the window's background picture, which fills it, aside). Empty when it reads
// whole.
inline QStringList crowding(const QLabel *label) {
    QStringList faults;
    const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
    if (needed > label->contentsRect().width())
        faults << QStringLiteral("%1 needs %2 pixels and has %3")
                      .arg(label->objectName())
                      .arg(needed)
                      .arg(label->contentsRect().width());
    const QWidget *window = label->window();
    for (const QWidget *other :
         label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (other != label && other->isVisibleTo(window) && other->geometry() != window->rect() &&
            other->geometry().intersects(label->geometry()))
            faults << label->objectName() + QStringLiteral(" overlaps ") + other->objectName();
    return faults;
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
