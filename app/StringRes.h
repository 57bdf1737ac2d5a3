#pragma once

#include <QString>

// The program's own message texts, kept together and translatable.
namespace StringRes {

QString appTitle();
// The window caption while a user is chosen: "Anna's Haltrin".
QString userCaption(const QString &userName);
QString versionText();

QString askDelete();
QString askSaveChanges();
QString askRepair();
QString mustSaveOrCancel();
QString repairComplete();
QString noPrinterReady();
QString alreadyRunning();
QString unexpectedError(const QString &details);

QString backgroundMissing();
QString helpFileMissing(const QString &path);
QString badWindowPosition(const QString &value, const QString &section);
QString settingsNotWritten(const QString &path);
QString supportSubject(const QString &version);

} // namespace StringRes
