#pragma once

class TMainForm;

// Plugs the setup wizard, background choice, tip of the day, about window, help window and
// update check into the main window, and puts the help file into the program folder.
void installSetupWindows(TMainForm &form);
