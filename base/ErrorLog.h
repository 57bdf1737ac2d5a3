#pragma once

#include <QString>

// Haltrin.log in the data folder in use: one line per error with the time, the text and where it
// happened. The general error handler writes here, and so do parts that show a plain reason and
// keep a library's own words for the log. Before a data folder is known, the log is in
// $XDG_STATE_HOME/Haltrin (~/.local/state/Haltrin), never in the current folder.
void appendToErrorLog(const QString &text, const QString &where);

// The folder whose Haltrin.log receives the details of every error reported.
void setErrorLogFolder(const QString &programFolder);
// Empty when no folder is known for it (no data folder yet, and neither XDG_STATE_HOME nor HOME).
QString errorLogPath();
