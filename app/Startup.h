#pragma once

#include <QString>

class QApplication;
class TMainForm;

// Runs the whole start-up on an existing application for the given program folder and returns
// once the main window is shown, or nullptr when the database could not be opened (the reason
// has been shown). The caller owns the window and runs the event loop.
TMainForm *startHaltrin(QApplication &app, const QString &programFolder);

// Starts the desktop program on the given program folder and runs it until it is closed. When a
// copy already runs on that folder, its window comes to the front instead and this returns 0.
int runDesktop(QApplication &app, const QString &programFolder);

// Says in the message box why the desktop program cannot start; returns the exit code.
int refuseDesktopStart(const QString &reason);
