/*
 * Keeps exceptions thrown in event handlers from ending the desktop program, and turns the
 * exception being handled into the text shown to the user. notify wraps every event delivery. On
 * an exception, currentExceptionText picks the text and reportError logs it with a description of
 * the receiver and the event, then shows it.
 */
#include "app/HaltrinApplication.h"

#include "base/StringRes.h"
#include "store/StoreError.h"
#include "ui/Msg.h"

#include <QMetaEnum>

namespace {

QString describe(QObject *receiver, QEvent *event) {
    // This is the event type's enum name, or its number when the type has no name in QEvent::Type.
    const QString type =
        QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()));
    const QString name =
        receiver->objectName().isEmpty() ? QStringLiteral("(unnamed)") : receiver->objectName();
    return QStringLiteral("%1 %2, event %3")
        .arg(QString::fromLatin1(receiver->metaObject()->className()), name,
             type.isEmpty() ? QString::number(event->type()) : type);
}

} // namespace

HaltrinApplication::HaltrinApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool HaltrinApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(currentExceptionText(), describe(receiver, event));
    }
    // After an exception, the event counts as handled.
    return true;
}

QString currentExceptionText() {
    try {
        // Rethrows the exception in flight, so it must be called inside a catch handler; with no
        // exception in flight, std::terminate is called.
        throw;
    } catch (const StoreError &error) {
        // The handlers are tried in this order: StoreError gives its own message, runtime_error
        // text is shown as it is, and any other exception is wrapped in the unexpected-error text.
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
    appendToErrorLog(text, where);
    ShowMsg(text, MsgButton::Ok);
}
