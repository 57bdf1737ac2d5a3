#pragma once

#include <QString>
#include <optional>

// Where Haltrin keeps its files, and why: --folder wins; an installed program (one with the
// install marker beside it) uses the per-user data folder; any other copy keeps its files beside
// the program file. Whether a folder is writable never decides (root can write /usr/bin).

// The install marker, relative to the folder of the program file.
constexpr const char *InstallMarker = "../share/haltrin/installed";

enum class DataFolderReason { FolderOption, Installed, Portable };

// What the choice looks at: the command line, the program file's place and the environment
// (an unset variable is an empty text).
struct DataFolderFacts {
    std::optional<QString> folderOption;
    QString programFolder;
    bool installMarker = false;
    bool programFolderReadOnly = false;
    QString dataHome; // XDG_DATA_HOME
    QString home;     // HOME
};

struct DataFolderChoice {
    QString folder; // absolute; empty when no folder can be named
    DataFolderReason reason = DataFolderReason::Portable;
    QString problem; // why the program cannot keep its records there, and what to do; or empty
};

DataFolderChoice chooseDataFolder(const DataFolderFacts &facts);

// The facts of this process: its environment, the marker and the medium of the program folder.
DataFolderFacts currentDataFolderFacts(const std::optional<QString> &folderOption,
                                       const QString &programFolder);

// $XDG_STATE_HOME/Haltrin (~/.local/state/Haltrin when it is unset, empty or relative), for what
// is written before a data folder is known; empty when neither variable names a folder.
QString stateFolder(const QString &stateHome, const QString &home);

// The name of the local server through which a running copy on the folder is reached: one per
// folder, whichever way its path is written.
QString runningCopyServerName(const QString &folder);
