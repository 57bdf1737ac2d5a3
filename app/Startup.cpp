#include "app/Startup.h"

#include "app/AboutBox.h"
#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "app/RunningCopy.h"
#include "app/Windows.h"
#include "base/StringRes.h"
#include "store/Busy.h"
#include "store/DataMod.h"
#include "ui/Accessible.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

namespace {

// A hidden flag for timing the start-up: the program quits as soon as it is idle.
const char *const QuitWhenIdle = "--quit-when-idle";

void showHourglass(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// A start that the database file stops offers its repair there and then; the damaged file is
// kept beside the repaired one, as the repair from the menu keeps it.
bool repairAtStart(TDataModule1 &data, const StoreError &refusal) {
    if (refusal.kind() != StoreErrorKind::Corrupt) {
        ShowMsg(refusal.message(), MsgButton::Ok);
        return false;
    }
    if (ShowMsg(refusal.message() + QStringLiteral("\n\n") + StringRes::askRepairNow(),
                MsgButton::Yes | MsgButton::No) != MsgResult::Yes)
        return false;
    try {
        const RepairReport report = repairDatabaseFile(data.database().filePath());
        data.DataModule1Create();
        ShowMsg(StringRes::repairComplete() + QStringLiteral("\n\n") + report.summary(),
                MsgButton::Ok);
        return true;
    } catch (const std::exception &) {
        ShowMsg(currentExceptionText(), MsgButton::Ok);
        return false;
    }
}

} // namespace

TMainForm *startHaltrin(QApplication &app, const QString &programFolder) {
    app.setApplicationName(StringRes::appTitle());
    ensureResourcesLoaded();
    app.setWindowIcon(QIcon(QStringLiteral(":/ABOUTPIC.png")));
    installFontSubstitutions();
    installAccessibleWidgets();
    BusyGuard::setIndicator(showHourglass);
    setErrorLogFolder(programFolder);
    ShowAbout(true);

    auto form = std::make_unique<TMainForm>(programFolder);
    connectWindows(*form);
    try {
        form->CreateDataModule();
    } catch (const StoreError &error) {
        if (!repairAtStart(*form->dataModule(), error))
            return nullptr;
    } catch (const std::exception &) {
        ShowMsg(currentExceptionText(), MsgButton::Ok);
        return nullptr;
    }
    // Without a window manager a maximised window keeps its normal size, so it starts out
    // covering the screen's free area.
    if (const QScreen *screen = form->screen())
        form->setGeometry(screen->availableGeometry());
    form->showMaximized();
    // A start after a clean end reads only what it shows; the rest of the file is checked
    // while the window is in use.
    TDataModule1 *data = form->dataModule();
    QObject::connect(data, &TDataModule1::fileDamaged, form.get(), &TMainForm::RepairDamagedFile);
    data->checkFileInBackground();
    return form.release();
}

int runDesktop(QApplication &app, const QString &programFolder) {
    RunningCopy runningCopy(programFolder);
    switch (runningCopy.handOver()) {
    case RunningCopy::HandOver::BroughtToFront:
        QTextStream(stdout) << StringRes::broughtToFront(programFolder) << '\n';
        return 0;
    case RunningCopy::HandOver::NoAnswer:
        QTextStream(stderr) << StringRes::alreadyRunning() << '\n';
        return 1;
    case RunningCopy::HandOver::NoneRunning:
        break;
    }
    runningCopy.listen();
    const std::unique_ptr<TMainForm> form(startHaltrin(app, programFolder));
    if (!form)
        return 1;
    runningCopy.setMainWindow(form.get());
    if (app.arguments().contains(QLatin1String(QuitWhenIdle)))
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}

int refuseDesktopStart(const QString &reason) {
    ensureResourcesLoaded();
    ShowMsg(reason, MsgButton::Ok);
    return 1;
}
