/*
 * Supplies every message text the program shows, each passed through translation in the context
 * "StringRes" when it is asked for. Texts with gaps fill them from the arguments with
 * QString::arg, so the caller hands in names, paths, sizes and versions ready to show. The tip of
 * the day is the one part kept as a table: its texts are marked for translation up front and
 * picked by number at each call.
 */
#include "base/StringRes.h"

#include "base/Version.h"

#include <QCoreApplication>

namespace StringRes {

namespace {

// Uses one fixed context, the same one QT_TRANSLATE_NOOP gives the tip texts, so every text here
// is looked up alike.
QString tr(const char *text) {
    return QCoreApplication::translate("StringRes", text);
}

} // namespace

QString appTitle() {
    return tr("Haltrin");
}
// The translated "%1's " comes before the title, so "Anna" gives "Anna's Haltrin".
QString userCaption(const QString &userName) {
    return tr("%1's ").arg(userName) + appTitle();
}
QString versionText() {
    // Fills in programVersion(), the text the build supplies.
    return tr("Version %1").arg(programVersion());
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
QString askRepairNow() {
    return tr("Do you want to repair the database file now?");
}
QString repairComplete() {
    return tr("Data Repair Complete");
}
QString noPrinterReady() {
    return tr("No printer is ready");
}
// The usage line is passed in as the caller wrote it and is placed after the translated prefix.
QString usage(const QString &usageLine) {
    return tr("Usage: %1").arg(usageLine);
}
QString alreadyRunning() {
    return tr("Haltrin is already running on this folder.");
}
QString homeNotSet() {
    return tr(
        "Haltrin keeps its records in your own data folder, but the HOME variable is not "
        "set, so that folder is unknown. Set HOME, or start Haltrin with --folder DIR to keep "
        "the records in DIR.");
}
QString programFolderReadOnly(const QString &folder) {
    // The folder is shown as the caller passes it, inside quotes.
    return tr("Haltrin cannot write in its folder '%1' (a read-only medium, or a folder you may "
              "not change), where a copy that is not installed keeps its records. Start it with "
              "--folder DIR to keep them in a folder you can write, for example --folder "
              "~/Haltrin.")
        .arg(folder);
}
QString broughtToFront(const QString &folder) {
    return tr("Haltrin is already running on the folder '%1': its window was brought to the "
              "front.")
        .arg(folder);
}
QString unexpectedError(const QString &details) {
    // A carriage return puts the details, which are not translated, below the summary.
    return tr("Something went wrong:\r%1").arg(details);
}

QString mustHaveName() {
    return tr("You must have a Name");
}
QString duplicateRecord() {
    return tr("Duplicate Record");
}
QString cannotDeleteInUse() {
    return tr("Cannot Delete, It's being used");
}
QString deleteFailed() {
    return tr("Delete Failed");
}
QString placePointsTooHigh() {
    return tr("The Points for this place cannot be higher than the previous place");
}

QString nameRequired() {
    return tr("Your Name is Required");
}
QString nameUnchanged() {
    return tr("You Didn't Change Anything!");
}
QString nameExists() {
    return tr("Sorry, that Name already exists");
}
QString fromAfterTo() {
    return tr("The From Date cannot be after the To Date");
}
QString savedAsPdfIn(const QString &folder) {
    // The folder is inserted as passed, with no quotes around it.
    return tr("Saved as PDF in %1").arg(folder);
}
QString reportNotSaved(const QString &path) {
    return tr("The report could not be saved as %1. Choose a folder you can write to and print "
              "again.")
        .arg(path);
}
QString noPictureToSave() {
    return tr("No picture to Save!");
}
QString namesDifferOnlyInCase(const QStringList &names) {
    // One name per line between the two sentences: ["Bay", "bay"] shows "Bay" and "bay" on lines
    // of their own.
    return tr("These names differ only in capitals:\n%1\nRename one of each so that they can be "
              "told apart.")
        .arg(names.join(QLatin1Char('\n')));
}
QString askDeleteUser(const QString &userName) {
    // The user name takes the possessive, as in userCaption: "Anna" gives "Delete Anna's Journal,
    // Photos and Shows?".
    return tr("Delete %1's Journal, Photos and Shows?").arg(userName);
}
QString passwordRequired() {
    return tr("You Must Enter a Password or UnSelect the Want Password Box");
}
QString incorrectPassword() {
    return tr("Incorrect Password!");
}

QString backgroundMissing() {
    return tr("Your Background is Missing");
}
QString helpFileMissing(const QString &path) {
    return tr("The help file %1 cannot be found").arg(path);
}
QString noWebBrowser(const QString &address) {
    return tr("No web browser is set up to open %1").arg(address);
}
QString noMailProgram(const QString &address) {
    return tr("No e-mail program is set up to write to %1").arg(address);
}
QString badWindowPosition(const QString &value, const QString &section) {
    // The two-argument arg fills %1 and %2 in one pass, so a value holding "%2" is not filled
    // again.
    return tr("The window position \"%1\" of [%2] in the settings file is not four whole numbers")
        .arg(value, section);
}
QString settingsNotWritten(const QString &path) {
    return tr("The settings file %1 cannot be written").arg(path);
}
QString settingsTooLarge(const QString &path, qint64 size) {
    // The size is given in whole kilobytes by integer division: 1,572,864 bytes reads 1536 KB, and
    // 1,048,577 bytes, just over the limit, reads 1024 KB.
    return tr("The settings file %1 is %2 KB, far more than settings take, so it was not read. "
              "Haltrin starts with its default settings and leaves the file as it is; move it "
              "away or delete it to keep settings again.")
        .arg(path)
        .arg(size / 1024);
}
QString supportSubject(const QString &version) {
    // The version is the one the caller passes, not programVersion().
    return tr("Haltrin %1 Support Question").arg(version);
}

QString pictureNotFound(const QString &path) {
    return tr("The picture file \"%1\" was not found.").arg(path);
}
QString pictureCannotOpen(const QString &path, const QString &reason) {
    return tr("The picture file \"%1\" cannot be opened: %2.").arg(path, reason);
}
QString pictureIsAFolder(const QString &path) {
    return tr("\"%1\" is a folder, not a picture file.").arg(path);
}
QString pictureIsNoFile(const QString &path) {
    return tr("\"%1\" is not a picture file: it is a pipe or a device.").arg(path);
}
QString pictureFileTooLarge(const QString &path, qint64 megabytes) {
    // The second number is the album's limit in megabytes, not the size of the file.
    return tr("The picture file \"%1\" is too large to show: the album reads files of up to "
              "%2 MB.")
        .arg(path)
        .arg(megabytes);
}
QString pictureExtensionNotTaken(const QString &path, const QString &extension) {
    // The extension comes without its dot, since the text adds one: "tga" shows as ".tga".
    return tr("The picture file \"%1\" cannot be shown: the photo album takes no .%2 files.")
        .arg(path, extension);
}
QString pictureFormatUnreadable(const QString &path, const QString &format,
                                const QString &extension) {
    // Path, format name and extension fill %1, %2 and %3 in one pass.
    return tr("The picture file \"%1\" is in the %2 format (.%3), which no picture reader on "
              "this computer reads.")
        .arg(path, format, extension);
}
QString pictureEmpty(const QString &path) {
    return tr("The picture file \"%1\" is empty: it holds no picture.").arg(path);
}
QString pictureDamaged(const QString &path, const QString &format) {
    return tr("The picture file \"%1\" cannot be read: it is damaged, or it holds no %2 "
              "picture.")
        .arg(path, format);
}
QString pictureMisnamed(const QString &path, const QString &format, const QString &extension,
                        const QString &rightExtension) {
    // Four arguments fill the gaps in one pass: the path, the format found, the extension the name
    // ends in and the one it should end in.
    return tr("The picture file \"%1\" holds a %2 picture, though its name ends in .%3. Rename "
              "it to end in .%4 and choose it again.")
        .arg(path, format, extension, rightExtension);
}
QString pictureTooLarge(const QString &path, const QSize &size, int largest) {
    // Width and height are filled separately. A 9000 by 7000 picture with a limit of 50 reads
    // "9000 × 7000 pixels ... up to 50 megapixels".
    return tr("The picture \"%1\" is %2 × %3 pixels, too large to show: in this format the album "
              "shows pictures of up to %4 megapixels.")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(largest);
}
QString pictureTooLargeToZoom(const QString &path, const QSize &size, int largest) {
    // Same figures as pictureTooLarge, but the limit here is the one for showing at full size.
    return tr("The picture \"%1\" is %2 × %3 pixels, too large to show at its own size: the "
              "album zooms pictures of up to %4 megapixels.")
        .arg(path)
        .arg(size.width())
        .arg(size.height())
        .arg(largest);
}
QString pathTooLongForAlbum(const QString &path, int longest) {
    // The limit is in characters of the whole path, as the caller counts them.
    return tr("The path of the picture file \"%1\" is longer than the %2 characters the album "
              "keeps. Move the picture to a folder with a shorter path and choose it again.")
        .arg(path)
        .arg(longest);
}
QString tip(int stringNumber) {
    // QT_TRANSLATE_NOOP only marks the texts for the translation tools. tr() below translates them
    // at each call, so the language in use at that moment applies.
    static const char *const tips[TipCount] = {
        QT_TRANSLATE_NOOP("StringRes",
                          "You can click on Journal, Photo Album or Show Results before you select "
                          "the user and the program will take you to the users area automatically"),
        QT_TRANSLATE_NOOP(
            "StringRes",
            "There are step by step tutorials you can view by clicking Help|Tutorials"),
        QT_TRANSLATE_NOOP("StringRes",
                          "You can check for updates to the program by clicking Utility|Upgrade"),
        QT_TRANSLATE_NOOP("StringRes", "More than 1 person can use the program but have their "
                                       "information kept separate"),
        QT_TRANSLATE_NOOP("StringRes", "You can jump right to a date on the Journal and Show "
                                       "Results screens by clicking the date"),
        QT_TRANSLATE_NOOP("StringRes", "You can jump right to a photo by clicking on the Photo #, "
                                       "entering the new # and hitting Enter"),
    };
    // FirstTip (10001) gives the first text and 10006 the sixth. 10000, 10007 or any other number
    // outside the range gives an empty string.
    const int index = stringNumber - FirstTip;
    return index >= 0 && index < TipCount ? tr(tips[index]) : QString();
}

QString newerVersion(const QString &version) {
    // The version is the newer one the update check found.
    return tr("Version %1 is ready.  Open its download page?").arg(version);
}
QString newestVersion() {
    return tr("You have the newest version");
}
QString updateServerUnreachable() {
    return tr("The update server cannot be reached");
}
QString updateTimedOut() {
    return tr("The update server did not answer in time");
}
QString updateAddressInvalid(const QString &address) {
    // The address is shown as it stands in the settings, so the user can find and correct it.
    return tr("The update-check address '%1' is not valid: it must be a web address starting "
              "with http:// or https://. Correct the Url key of the Upgrade section in the "
              "settings file.")
        .arg(address);
}
QString updateAnswerBad() {
    return tr("The update server's answer cannot be read");
}
QString updateCancelled() {
    return tr("The update check was cancelled");
}

QString askDeleteShow() {
    return tr("Do you want to Delete this Show and all of it's Classes?");
}
QString journalDateTaken() {
    return tr("you already have this date in your Journal");
}
QString askSaveLosingObjects(const QStringList &what) {
    // The kinds are joined with "; ", so ["tables", "pictures"] reads "tables; pictures".
    return tr("This entry holds objects the journal cannot keep: %1. Saving the entry loses "
              "them. Do you want to save it anyway?")
        .arg(what.join(QStringLiteral("; ")));
}
QString dictionaryNotFound() {
    return tr("Dictionary not found");
}
QString askAddWord(const QString &word) {
    // The word sits in double quotes so that spaces or punctuation around it stay visible.
    return tr("Add \"%1\" to your dictionary?").arg(word);
}
QString showOnThisDate() {
    return tr("you already have a show on this date");
}
QString notADate(const QString &typed) {
    // The typed text is shown as typed, even when it is empty.
    return tr("%1 is not a date").arg(typed);
}
QString needOneClass() {
    return tr("You must have at least 1 class");
}
QString pickAClass() {
    return tr("You need to Pick a Class");
}
QString pickAHorse() {
    return tr("You need to Pick a Horse");
}
QString placeAboveRiders() {
    // Compares a place against the number of riders entered for the class.
    return tr("Your Place is above the number of Riders");
}

} // namespace StringRes
