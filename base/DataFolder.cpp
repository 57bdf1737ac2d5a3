/*
 * Decides which folder the program keeps its files in, from facts gathered separately so that the
 * decision itself reads no environment and no disk. currentDataFolderFacts collects the option,
 * the install marker, the write state and the XDG variables. chooseDataFolder turns these facts
 * into a folder, its reason and any problem to show. The same XDG fallback also serves the state
 * folder. runningCopyServerName hashes a folder's path into a local server name.
 */
#include "base/DataFolder.h"

#include "base/StringRes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace {

const char *const ProgramName = "Haltrin";

// The XDG rule: a variable that is unset, empty or not an absolute path is ignored in favour of
// its default under HOME; empty when HOME is no absolute path either.
QString xdgFolder(const QString &variable, const QString &home, const char *defaultUnderHome) {
    // Example: XDG_DATA_HOME set to the relative "data" is ignored, so with HOME /home/a the
    // result is /home/a/.local/share.
    if (QDir::isAbsolutePath(variable))
        return QDir::cleanPath(variable);
    if (!QDir::isAbsolutePath(home))
        return {};
    return QDir::cleanPath(QDir(home).filePath(QLatin1String(defaultUnderHome)));
}

DataFolderChoice installedChoice(const DataFolderFacts &facts) {
    const QString dataHome = xdgFolder(facts.dataHome, facts.home, ".local/share");
    if (dataHome.isEmpty())
        return {QString(), DataFolderReason::Installed, StringRes::homeNotSet()};
    return {QDir(dataHome).filePath(QLatin1String(ProgramName)), DataFolderReason::Installed,
            QString()};
}

DataFolderChoice portableChoice(const DataFolderFacts &facts) {
    const QString folder = QFileInfo(facts.programFolder).absoluteFilePath();
    // A read-only program folder is still chosen; the problem tells why records cannot be kept
    // there.
    return {folder, DataFolderReason::Portable,
            facts.programFolderReadOnly ? StringRes::programFolderReadOnly(folder) : QString()};
}

} // namespace

DataFolderChoice chooseDataFolder(const DataFolderFacts &facts) {
    // The folder option wins even over the install marker, and a relative path is made absolute
    // against the current folder.
    if (facts.folderOption)
        return {QFileInfo(*facts.folderOption).absoluteFilePath(), DataFolderReason::FolderOption,
                QString()};
    return facts.installMarker ? installedChoice(facts) : portableChoice(facts);
}

DataFolderFacts currentDataFolderFacts(const std::optional<QString> &folderOption,
                                       const QString &programFolder) {
    DataFolderFacts facts;
    facts.folderOption = folderOption;
    facts.programFolder = programFolder;
    facts.installMarker =
        QFileInfo(QDir(programFolder).filePath(QLatin1String(InstallMarker))).isFile();
    // The folder counts as read-only if it is on a read-only medium or if this user cannot write
    // to it.
    facts.programFolderReadOnly =
        QStorageInfo(programFolder).isReadOnly() || !QFileInfo(programFolder).isWritable();
    facts.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    facts.home = qEnvironmentVariable("HOME");
    return facts;
}

QString stateFolder(const QString &stateHome, const QString &home) {
    const QString folder = xdgFolder(stateHome, home, ".local/state");
    return folder.isEmpty() ? folder : QDir(folder).filePath(QLatin1String(ProgramName));
}

QString runningCopyServerName(const QString &folder) {
    const QFileInfo info(folder);
    // canonicalFilePath resolves links but is empty for a folder that does not exist; in that case
    // the absolute path is used.
    const QString path =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(path).toUtf8(), QCryptographicHash::Sha256);
    // Keeps the first 32 hex digits of the SHA-256. Two spellings of one folder, such as /d/x/ and
    // /d/./x, give the same name.
    return QStringLiteral("haltrin-") + QString::fromLatin1(hash.toHex().left(32));
}
