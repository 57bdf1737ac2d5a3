/*
 * Returns the program's user-facing texts through Qt translation under the context "StringRes".
 * The lookup runs on each call, so every result follows the language loaded at that moment.
 */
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
    // Only the possessive suffix is translated. The title is always appended after it, so a
    // translation cannot move the name after the title.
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
    // The details follow a carriage return, which puts them on a line of their own below the
    // opening words.
    return tr("Something went wrong:\r%1").arg(details);
}

QString backgroundMissing() {
    return tr("Your Background is Missing");
}
QString helpFileMissing(const QString &path) {
    return tr("The help file %1 cannot be found").arg(path);
}
QString badWindowPosition(const QString &value, const QString &section) {
    // arg(value, section) fills %1 with the value and %2 with the section name in one pass, so a
    // "%" inside the value is not taken for a placeholder.
    return tr("The window position \"%1\" of [%2] in the settings file is not four whole numbers")
        .arg(value, section);
}
QString settingsNotWritten(const QString &path) {
    return tr("The settings file %1 cannot be written").arg(path);
}
QString supportSubject(const QString &version) {
    return tr("Haltrin %1 Support Question").arg(version);
}

} // namespace StringRes
