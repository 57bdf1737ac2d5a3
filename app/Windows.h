#pragma once

class TMainForm;

// Plugs the windows of the whole program into the main window's commands.
void connectWindows(TMainForm &form);
