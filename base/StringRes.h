#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

// The program's own message texts, kept together and translatable.
namespace StringRes {

QString appTitle();
// The window caption while a user is chosen: "Anna's Haltrin".
QString userCaption(const QString &userName);
QString versionText();
// The command line's usage, said after a wrong option.
QString usage(const QString &usageLine);

QString askDelete();
QString askSaveChanges();
QString askRepair();
QString mustSaveOrCancel();
QString askRepairNow();
QString repairComplete();
QString alreadyRunning();
// The data folder: an installed program without HOME, a copy on a read-only medium, and the
// answer of a start that handed over to the copy already running on its folder.
QString homeNotSet();
QString programFolderReadOnly(const QString &folder);
QString broughtToFront(const QString &folder);
QString unexpectedError(const QString &details);

// The list editors.
QString mustHaveName();
QString duplicateRecord();
QString cannotDeleteInUse();
QString deleteFailed();
QString placePointsTooHigh();

// Users and passwords.
QString nameRequired();
QString nameUnchanged();
QString nameExists();
QString noPictureToSave();
QString fromAfterTo();
QString noPrinterReady();
QString savedAsPdfIn(const QString &folder);
QString reportNotSaved(const QString &path);
QString namesDifferOnlyInCase(const QStringList &names);
QString askDeleteUser(const QString &userName);
QString passwordRequired();
QString incorrectPassword();

QString backgroundMissing();
QString helpFileMissing(const QString &path);
// Help | Tutorials, Web Page and Email Us when the desktop has no program to open them with.
QString noWebBrowser(const QString &address);
QString noMailProgram(const QString &address);
QString badWindowPosition(const QString &value, const QString &section);
QString settingsNotWritten(const QString &path);
QString settingsTooLarge(const QString &path, qint64 size);
QString supportSubject(const QString &version);

// Picture files (the photo album and the background): each names the file and what is wrong
// with it, in words a rider knows.
QString pictureNotFound(const QString &path);
QString pictureCannotOpen(const QString &path, const QString &reason);
QString pictureIsAFolder(const QString &path);
QString pictureIsNoFile(const QString &path);
QString pictureFileTooLarge(const QString &path, qint64 megabytes);
QString pictureExtensionNotTaken(const QString &path, const QString &extension);
QString pictureFormatUnreadable(const QString &path, const QString &format,
                                const QString &extension);
QString pictureEmpty(const QString &path);
QString pictureDamaged(const QString &path, const QString &format);
QString pictureMisnamed(const QString &path, const QString &format, const QString &extension,
                        const QString &rightExtension);
// Too many pixels to show whole (zoomed, or in a format decoded whole); largest in megapixels.
QString pictureTooLarge(const QString &path, const QSize &size, int largest);
QString pictureTooLargeToZoom(const QString &path, const QSize &size, int largest);
QString pathTooLongForAlbum(const QString &path, int longest);

// The tip of the day: the tips have the string numbers FirstTip to FirstTip + TipCount - 1.
constexpr int FirstTip = 10001;
constexpr int TipCount = 6;
QString tip(int stringNumber);

// The update check.
QString newerVersion(const QString &version);
QString newestVersion();
QString updateServerUnreachable();
QString updateTimedOut();
QString updateAnswerBad();
QString updateAddressInvalid(const QString &address);
QString updateCancelled();

// Show results.
QString askDeleteShow();
QString showOnThisDate();
// The show-date dialog's text when what is typed is no date ("8 Dec 0000").
QString notADate(const QString &typed);
QString needOneClass();
QString pickAClass();
QString pickAHorse();
QString placeAboveRiders();

// The journal.
QString journalDateTaken();
QString dictionaryNotFound();
QString askAddWord(const QString &word);
// Asked before saving an entry that holds what the journal cannot keep (the kinds, in words).
QString askSaveLosingObjects(const QStringList &what);

} // namespace StringRes
