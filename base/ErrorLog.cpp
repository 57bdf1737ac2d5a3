/*
 * Appends one tab-separated line per error to the log, in the folder set by setErrorLogFolder or
 * else in the state folder. Each write opens, appends and closes the file. If the folder cannot be
 * made or the file cannot be opened, the line is dropped without a report.
 */
#include "base/ErrorLog.h"

#include "base/DataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString &logFolder() {
    static QString folder;
    return folder;
}

} // namespace

void appendToErrorLog(const QString &text, const QString &where) {
    const QString path = errorLogPath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&log);
    QString oneLine = text;
    // Line breaks become spaces so that each error stays on one line.
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    // out is destroyed before log, so the line is flushed before the file closes.
    out << QDateTime::currentDateTime().toString(Qt::ISODate) << '\t' << oneLine << '\t' << where
        << '\n';
}

void setErrorLogFolder(const QString &programFolder) {
    logFolder() = programFolder;
}

QString errorLogPath() {
    const QString folder =
        logFolder().isEmpty()
            ? stateFolder(qEnvironmentVariable("XDG_STATE_HOME"), qEnvironmentVariable("HOME"))
            : logFolder();
    return folder.isEmpty() ? folder : QDir(folder).filePath(QStringLiteral("Haltrin.log"));
}
