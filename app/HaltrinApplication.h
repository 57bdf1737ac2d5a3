#pragma once

#include "base/ErrorLog.h"

#include <QApplication>

// The application object of the desktop program. Exceptions that escape an event handler end
// here instead of ending the program: they are shown in the message box and logged.
class HaltrinApplication : public QApplication {
    Q_OBJECT
public:
    HaltrinApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// The general error handler: shows the text (Ok) and appends the time, the text and where it
// happened to Haltrin.log in the program folder.
void reportError(const QString &text, const QString &where);

// The text the general error handler shows for an exception being handled (call in a catch).
QString currentExceptionText();
