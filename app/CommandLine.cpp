/*
 * Starts the program from its command line. It picks a mode from the first mode flag found in argv
 * and makes the matching application object: a plain core application for the text modes, a GUI
 * one with no screen for sample data, or HaltrinApplication for the desktop. parseFolder then
 * reads the options and chooses the data folder, ending the process with code 2 on a bad option or
 * on more than one mode flag. runMode carries out the text modes, printing to stdout and sending
 * StoreError text to stderr with code 1. The desktop mode goes on to runDesktop only once a
 * display and a folder without problems are found.
 */
#include "app/CommandLine.h"

#include "app/HaltrinApplication.h"
#include "app/Options.h"
#include "app/SampleData.h"
#include "app/Startup.h"
#include "base/DataFolder.h"
#include "base/ErrorLog.h"
#include "base/StringRes.h"
#include "base/Version.h"
#include "store/DataMod.h"
#include "store/Schema.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstring>

namespace {

enum class Mode { Desktop, Help, Version, Info, Repair, SampleData };

// Each argument is compared whole against these flags in turn, so the first mode flag on the line
// decides the mode.
const struct {
    const char *flag;
    Mode mode;
} ModeFlags[] = {{"--help", Mode::Help},
                 {"--version", Mode::Version},
                 {"--info", Mode::Info},
                 {"--repair", Mode::Repair},
                 {"--sample-data", Mode::SampleData}};

// The mode decides which kind of application object may be made, so it is read first.
Mode modeOf(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i)
        for (const auto &flag : ModeFlags)
            if (std::strcmp(argv[i], flag.flag) == 0)
                return flag.mode;
    return Mode::Desktop;
}

// Guesses from the arguments and environment alone, before any application object exists, whether
// a GUI application can be made. A -platform option, or any of these variables being non-empty,
// counts as a display.
bool hasDisplay(int argc, char *argv[]) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
            return true;
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

QTextStream &out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err() {
    static QTextStream stream(stderr);
    return stream;
}

// The data folder: --folder, the per-user data folder of an installed program, or the folder of
// the program file.
DataFolderChoice parseFolder(const QCoreApplication &app) {
    // An option with an empty valueName is a plain flag; one with a value name takes a value.
    QCommandLineParser parser;
    for (const ProgramOption &option : programOptions())
        parser.addOption(QCommandLineOption(QLatin1String(option.name), QString(),
                                            QLatin1String(option.valueName)));
    if (!parser.parse(app.arguments())) {
        err() << parser.errorText() << '\n' << StringRes::usage(usageLine()) << '\n';
        std::exit(2);
    }
    int modes = 0;
    // Each distinct mode flag counts once, so "--info --repair" gives 2 and is refused, while
    // "--info --info" gives 1.
    for (const char *name : {"help", "version", "info", "repair", "sample-data"})
        modes += parser.isSet(QLatin1String(name)) ? 1 : 0;
    if (modes > 1) {
        err() << "Choose only one of --help, --version, --info, --repair and --sample-data.\n";
        std::exit(2);
    }
    const QString folder = QStringLiteral("folder");
    const DataFolderChoice choice = chooseDataFolder(currentDataFolderFacts(
        parser.isSet(folder) ? std::optional(parser.value(folder)) : std::nullopt,
        app.applicationDirPath()));
    // The error log is pointed at the folder only when the folder has no problem; otherwise the
    // log's folder is left as it was.
    if (choice.problem.isEmpty())
        setErrorLogFolder(choice.folder);
    return choice;
}

int printInfo(const QString &folder) {
    const QString path = TDataModule1::databasePath(folder);
    if (!QFileInfo::exists(path)) {
        err() << "Cannot open the database file '" << path << "': there is no such file\n";
        return 1;
    }
    // A change that a stopped program left unfinished is rolled back in a copy, so that the
    // tables show as the next start will find them while the file itself stays untouched.
    const QString journal = path + QStringLiteral("-journal");
    QTemporaryDir rolledBack;
    QString readFrom = path;
    // QFileInfo::size gives 0 for a missing file, so a missing or empty journal means there is no
    // unfinished change.
    if (QFileInfo(journal).size() > 0) {
        // The copy and its journal keep the database name and the name plus "-journal", which is
        // the pairing SQLite looks for when it rolls the change back.
        readFrom = rolledBack.filePath(QStringLiteral("HorseData.sqlite3"));
        if (!rolledBack.isValid() || !QFile::copy(path, readFrom) ||
            !QFile::copy(journal, readFrom + QStringLiteral("-journal"))) {
            err() << "The database file '" << path
                  << "' has a change left unfinished, which the next start or repair rolls back;"
                     " it cannot be read before then.\n";
            return 1;
        }
    }
    Database db(readFrom);
    // The copy is opened read-write so the rollback can be written into it; the real file is only
    // ever opened read-only.
    db.open(readFrom == path ? Database::Mode::ReadOnly : Database::Mode::ReadWrite);
    db.requireSound();
    QStringList lines{path};
    for (const QString &name : Schema::openOrder()) {
        if (!db.tableExists(name)) {
            lines << name + QStringLiteral(" missing");
            continue;
        }
        const Database::Version version = db.version(name);
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name));
        count.step();
        lines << QStringLiteral("%1 %2.%3 %4")
                     .arg(name)
                     .arg(version.major)
                     .arg(version.minor)
                     .arg(count.columnInt64(0));
    }
    out() << lines.join('\n') << '\n';
    return 0;
}

int repair(const QString &folder) {
    TDataModule1 data(folder);
    data.DatabaseBeforeConnect();
    const RepairReport report = repairDatabaseFile(TDataModule1::databasePath(folder));
    data.database().open();
    data.OpenTables();
    out() << report.summary() << '\n' << "The tables are ready to use.\n";
    return 0;
}

// Rows of anybody's: the empty tables and the built-in point systems alone are no records, so
// that a folder whose filling was stopped half way can be filled again.
bool holdsRecords(Database &db) {
    for (const QString &name : Schema::openOrder()) {
        Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name));
        // PointSystems may hold its three built-in rows without counting as records. For example,
        // 3 rows there gives false and 4 gives true; any other table counts from its first row.
        const qint64 builtIn = name == QLatin1String("PointSystems") ? 3 : 0;
        // A count that does not step is treated as an empty table.
        if (count.step() && count.columnInt64(0) > builtIn)
            return true;
    }
    return false;
}

int writeSampleData(const QString &folder) {
    TDataModule1 data(folder);
    data.DataModule1Create();
    if (holdsRecords(data.database())) {
        err() << "The folder '" << folder
              << "' already holds Haltrin records; choose a new folder for the sample data.\n";
        return 1;
    }
    fillSampleData(data);
    out() << "Sample records written to " << folder << '\n';
    return 0;
}

// --info only reads, so a folder on a read-only medium serves it.
int runMode(Mode mode, const DataFolderChoice &choice) {
    // --version never needs a folder. --info runs whenever a folder was found, even one with a
    // problem. Every other mode needs a folder without a problem.
    const bool canRun = mode == Mode::Version || choice.problem.isEmpty() ||
                        (mode == Mode::Info && !choice.folder.isEmpty());
    if (!canRun) {
        err() << choice.problem << '\n';
        return 1;
    }
    const QString &folder = choice.folder;
    try {
        switch (mode) {
        case Mode::Help:
            out() << helpText();
            return 0;
        case Mode::Version:
            out() << "Haltrin " << QCoreApplication::applicationVersion() << '\n';
            return 0;
        case Mode::Info:
            return printInfo(folder);
        case Mode::Repair:
            return repair(folder);
        case Mode::SampleData:
            return writeSampleData(folder);
        // runHaltrin never passes Desktop here; if it did, it would fall through to the final
        // return 1.
        case Mode::Desktop:
            break;
        }
    } catch (const StoreError &error) {
        // A StoreError from any mode becomes its message on stderr and exit code 1; other
        // exceptions are not caught here.
        err() << error.message() << '\n';
    }
    return 1;
}

void nameApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Haltrin"));
    QCoreApplication::setApplicationVersion(programVersion());
    QGuiApplication::setDesktopFileName(QStringLiteral("example.haltrin.Haltrin"));
}

} // namespace

int runHaltrin(int argc, char *argv[]) {
    nameApplication();
    const Mode mode = modeOf(argc, argv);
    if (mode == Mode::SampleData) {
        // Drawing the sample photos needs the painting engine, but never a screen.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return runMode(mode, parseFolder(app));
    }
    if (mode != Mode::Desktop) {
        QCoreApplication app(argc, argv);
        return runMode(mode, parseFolder(app));
    }
    if (!hasDisplay(argc, argv)) {
        QCoreApplication app(argc, argv);
        parseFolder(app); // a wrong option is said before the missing display
        err() << "Haltrin needs a graphical display, and none was found (DISPLAY is not set).\n";
        return 1;
    }
    HaltrinApplication app(argc, argv);
    const DataFolderChoice choice = parseFolder(app);
    // A folder problem in desktop mode goes to refuseDesktopStart instead of being printed.
    if (!choice.problem.isEmpty())
        return refuseDesktopStart(choice.problem);
    return runDesktop(app, choice.folder);
}
