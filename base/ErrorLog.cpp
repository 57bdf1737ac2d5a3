#include "base/ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QString &logFolder() {
    static QString folder;
    return folder;
}

} // namespace

void appendToErrorLog(const QString &text, const QString &where) {
    QFile log(errorLogPath());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&log);
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    out << QDateTime::currentDateTime().toString(Qt::ISODate) << '\t' << oneLine << '\t' << where
        << '\n';
}

void setErrorLogFolder(const QString &programFolder) {
    logFolder() = programFolder;
}

QString errorLogPath() {
    return QDir(logFolder().isEmpty() ? QDir::currentPath() : logFolder())
        .filePath(QStringLiteral("Haltrin.log"));
}
