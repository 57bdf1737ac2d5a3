// Draws the screenshots of the sample record book that the AppStream data shows: the main
// window, the show results window and the journal, written as PNG files into a folder.
#include "app/Main.h"
#include "app/SampleData.h"
#include "app/Startup.h"
#include "ui/DropDownMenu.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

bool waitUntil(const std::function<bool()> &done, int milliseconds = 30000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

// Lets pictures loaded after the window first shows arrive before it is grabbed.
void settle() {
    const QDeadlineTimer deadline(800);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

bool save(QWidget *window, const QDir &out, const char *name) {
    const QString path = out.filePath(QStringLiteral("%1.png").arg(name));
    if (window->grab().save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// Opens a per-user window, which runs modally, grabs it once shown and closes it again.
bool saveUserWindow(TMainForm &form, void (TMainForm::*open)(), const QDir &out, const char *name) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (waitUntil([] { return QApplication::activeModalWidget() != nullptr; })) {
            settle();
            saved = save(QApplication::activeModalWidget(), out, name);
        }
        form.CloseUserWindows(false);
    });
    (form.*open)();
    return saved;
}

bool chooseUser(TMainForm &form, const QString &name) {
    for (QAction *entry : form.findChild<DropDownMenu *>(QStringLiteral("UserDropDown"))->actions())
        if (entry->isCheckable() && entry->text() == name)
            entry->trigger();
    return waitUntil([&] { return form.currentUserName() == name; });
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_screenshots FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QTemporaryDir folder;
    {
        TDataModule1 data(folder.path());
        data.DataModule1Create();
        fillSampleData(data);
    }
    std::unique_ptr<TMainForm> form(startHaltrin(app, folder.path()));
    if (!form)
        return 1;
    form->hooks.CheckUserPassword = [] { return true; };
    form->hooks.TipsMenuClick = form->hooks.RunSetupWizard = {};
    form->hooks.OpenHelpFile = {};
    waitUntil([&] { return !form->hooks.SplashShown || !form->hooks.SplashShown(); });
    if (!chooseUser(*form, QStringLiteral("Anna"))) {
        std::fprintf(stderr, "the sample user Anna could not be chosen\n");
        return 1;
    }
    settle();
    bool ok = save(form.get(), out, "main-window");
    ok &= saveUserWindow(*form, &TMainForm::ShowBtnClick, out, "show-results");
    ok &= saveUserWindow(*form, &TMainForm::JournalBtnClick, out, "journal");
    return ok ? 0 : 1;
}
