/*
 * Connects each of the main window's hooks to the function that opens the setup wizard, background
 * choice, tips, about box, upgrade check or help window, after putting the help file in place.
 */
#include "app/SetupWindows.h"

#include "app/AboutBox.h"
#include "app/GetBackground.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/SetupWizard.h"
#include "app/TipOfTheDay.h"
#include "app/Upgrade.h"

void installSetupWindows(TMainForm &form) {
    provideHelpFile(form.helpFile());
    MainFormHooks &hooks = form.hooks;
    // The lambdas capture the form by reference, so the hooks must not be called after the form is
    // gone.
    hooks.ChooseBackground = [&form] { ChooseBackground(form); };
    hooks.TipsMenuClick = [&form] { TipsMenuClick(form); };
    hooks.RunSetupWizard = [&form] { RunSetupWizard(form); };
    hooks.ShowAbout = [] { ShowAbout(false); };
    hooks.UpgradeMenuClick = [&form] { UpgradeMenuClick(form); };
    hooks.OpenHelpFile = [&form](const QString &helpFile) { OpenHelpFile(&form, helpFile); };
}
