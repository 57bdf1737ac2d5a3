#pragma once

#include <QString>

// Haltrin.log in the program folder: one line per error with the time, the text and where it
// happened. The general error handler writes here, and so do parts that show a plain reason and
// keep a library's own words for the log.
void appendToErrorLog(const QString &text, const QString &where);

// The folder whose Haltrin.log receives the details of every error reported.
void setErrorLogFolder(const QString &programFolder);
QString errorLogPath();
