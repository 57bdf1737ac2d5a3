#include "StringRes.h"

#include <QCoreApplication>

namespace StringRes {

namespace {

QString tr(const char *text) {
    return QCoreApplication::translate("StringRes", text);
}

} // namespace

QString appTitle() {
    return tr("Haltrin");
}
QString userCaption(const QString &userName) {
    return tr("%1's ").arg(userName) + appTitle();
}
QString versionText() {
    return tr("Version 2.0");
}

QString askDelete() {
    return tr("Do you want to Delete?");
}
QString askSaveChanges() {
    return tr("Do you want to save your changes?");
}
QString askRepair() {
    return tr("Do you want to Repair your Data?");
}
QString mustSaveOrCancel() {
    return tr("You must either Save or Cancel your Changes");
}
QString repairComplete() {
    return tr("Data Repair Complete");
}
QString noPrinterReady() {
    return tr("No printer is ready");
}
QString alreadyRunning() {
    return tr("Haltrin is already running on this folder.");
}
QString unexpectedError(const QString &details) {
    return tr("Something went wrong:\r%1").arg(details);
}

} // namespace StringRes
