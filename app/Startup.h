#pragma once

#include <QString>

class QApplication;

// Starts the desktop program on the given program folder and runs it until it is closed.
int runDesktop(QApplication &app, const QString &programFolder);
