#include "app/HaltrinApplication.h"

#include "base/StringRes.h"
#include "store/StoreError.h"
#include "ui/Msg.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QTextStream>

namespace {

QString &logFolder() {
    static QString folder;
    return folder;
}

QString describe(QObject *receiver, QEvent *event) {
    const QString type =
        QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
    const QString name =
        receiver->objectName().isEmpty() ? QStringLiteral("(unnamed)") : receiver->objectName();
    return QStringLiteral("%1 %2, event %3")
        .arg(QString::fromLatin1(receiver->metaObject()->className()), name,
             type.isEmpty() ? QString::number(event->type()) : type);
}

void appendToLog(const QString &text, const QString &where) {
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

} // namespace

HaltrinApplication::HaltrinApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool HaltrinApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(currentExceptionText(), describe(receiver, event));
    }
    return true;
}

QString currentExceptionText() {
    try {
        throw;
    } catch (const StoreError &error) {
        return error.message();
    } catch (const std::runtime_error &error) {
        return QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        return StringRes::unexpectedError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return StringRes::unexpectedError(QStringLiteral("unknown error"));
    }
}

void reportError(const QString &text, const QString &where) {
    appendToLog(text, where);
    ShowMsg(text, MsgButton::Ok);
}

void setErrorLogFolder(const QString &programFolder) {
    logFolder() = programFolder;
}

QString errorLogPath() {
    return QDir(logFolder().isEmpty() ? QDir::currentPath() : logFolder())
        .filePath(QStringLiteral("Haltrin.log"));
}
