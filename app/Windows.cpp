/*
 * Wires the main window's Hooks to the functions that carry out each command, so the main window
 * calls through its hooks without knowing the windows behind them. Every stored lambda captures
 * the form by reference, so the form must outlive its hooks. Per-user windows are built on the
 * stack each time their hook runs, and runUserWindow shows them modally while recording them on
 * the form. connectSetupWindows also hands the help file and the program folder to their modules
 * at wiring time, not when a command runs.
 */
#include "app/Windows.h"

#include "app/AboutBox.h"
#include "app/GetBackground.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/PrintCommands.h"
#include "app/SetupWizard.h"
#include "app/TipOfTheDay.h"
#include "app/Upgrade.h"
#include "app/UserCommands.h"
#include "journal/Journal.h"
#include "journal/SpellCheck.h"
#include "lists/Horses.h"
#include "lists/Judges.h"
#include "lists/PointSystems.h"
#include "lists/ShowClasses.h"
#include "lists/Shows.h"
#include "photos/PhotoAlbum.h"
#include "results/ShowResults.h"
#include "ui/DialogPlace.h"

namespace {

void connectUserCommands(TMainForm &form) {
    Hooks &hooks = form.hooks;
    hooks.AddUserMenuClick = [&form] { AddUser(form); };
    hooks.ChangeUserMenuClick = [&form] { ChangeUser(form); };
    hooks.DeleteUserMenuClick = [&form] { DeleteUser(form); };
    hooks.PasswordMenuClick = [&form] { ChangePassword(form); };
    hooks.CheckUserPassword = [&form] { return CheckChosenUserPassword(form); };
}

void connectListEditors(TMainForm &form) {
    Hooks &hooks = form.hooks;
    hooks.OpenHorseList = [&form] { OpenHorseList(*form.dataModule()); };
    hooks.OpenClassList = [&form] { OpenClassList(*form.dataModule()); };
    hooks.OpenShowList = [&form] { OpenShowList(*form.dataModule()); };
    hooks.OpenJudgeList = [&form] { OpenJudgeList(*form.dataModule()); };
    hooks.OpenPointSystemList = [&form] { OpenPointSystemList(*form.dataModule()); };
}

void connectSetupWindows(TMainForm &form) {
    provideHelpFile(form.helpFile());
    SpellDictionary::install(form.programFolder());
    Hooks &hooks = form.hooks;
    hooks.ChooseBackground = [&form] { ChooseBackground(form); };
    hooks.TipsMenuClick = [&form] { TipsMenuClick(form); };
    hooks.RunSetupWizard = [&form] { RunSetupWizard(form); };
    hooks.ShowAbout = [] { ShowAbout(false); };
    hooks.UpgradeMenuClick = [&form] { UpgradeMenuClick(form); };
    hooks.OpenHelpFile = [&form](const QString &helpFile) { OpenHelpFile(&form, helpFile); };
    // A plain function is stored, since it needs no form.
    hooks.SplashShown = splashShown;
}

// Shows a per-user window modally over the main window, recorded as the main window's window of
// that kind while it is shown, so that a change of user closes it.
void runUserWindow(TMainForm &form, TMainForm::UserWindow which, QDialog &window) {
    // Centred before exec() so that the window opens in place.
    centreOver(window, &form);
    // The record clears the form's entry in its destructor, so the entry is reset whether exec()
    // returns normally or throws. Without it the form would keep a pointer to a destroyed stack
    // window.
    struct Record {
        TMainForm &form;
        TMainForm::UserWindow which;
        ~Record() { form.setUserWindow(which, nullptr); }
    } record{form, which};
    // The entry is set only once the record exists, so every way out of this function resets it.
    form.setUserWindow(which, &window);
    window.exec();
}

void connectShowResults(TMainForm &form) {
    form.hooks.ExecuteShowResults = [&form] {
        // The window lives only for this call of the hook; openOnFirstDate runs before the window
        // is shown.
        TShowResultsForm window(*form.dataModule(), form.hooks, &form);
        window.openOnFirstDate();
        runUserWindow(form, TMainForm::UserWindow::ShowResults, window);
    };
}

void connectPhotoAlbum(TMainForm &form) {
    form.hooks.ShowPhotoAlbum = [&form] {
        TPhotoAlbumForm window(*form.dataModule(), form.OpenPictureDialog1, &form);
        runUserWindow(form, TMainForm::UserWindow::PhotoAlbum, window);
    };
}

void connectJournal(TMainForm &form) {
    // printDialogFor is called now, while wiring, unlike the window hooks below, which build their
    // window on each call.
    form.hooks.PrintJournal = printDialogFor(form, PrintMode::Journal);
    form.hooks.ShowJournal = [&form] {
        TJournalForm window(*form.dataModule(), form.hooks, &form);
        window.openOnFirstEntry();
        runUserWindow(form, TMainForm::UserWindow::Journal, window);
    };
}

} // namespace

// Each connect call below fills its own group of hooks, and connectPrinting runs last.
void connectWindows(TMainForm &form) {
    connectUserCommands(form);
    connectSetupWindows(form);
    connectListEditors(form);
    connectShowResults(form);
    connectJournal(form);
    connectPhotoAlbum(form);
    connectPrinting(form);
}
