// The command line and the faults the record store must survive, run against the real program.
#include "StoreFixture.h"
#include "UsageOracle.h"
#include "app/Options.h"
#include "base/DataFolder.h"
#include "base/ErrorLog.h"
#include "base/StringRes.h"
#include "base/Version.h"
#include "store/FileCheck.h"
#include "store/PointsQuery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSysInfo>
#include <sqlite3.h>

namespace {

// exitCode stays -1 when the program crashed or was killed.
struct Run {
    int exitCode = -1;
    QString out, err;
};

// Waits up to 60 s and kills a program that has not ended. Anything other than a normal exit
// reports -1, and both output channels are decoded as UTF-8.
Run runProgram(const QString &program, const QStringList &arguments,
               const QProcessEnvironment &environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The program under test is named by HALTRIN_EXE, and it runs with the test's own environment
// unless another is given.
Run runHaltrin(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    return runProgram(qEnvironmentVariable("HALTRIN_EXE"), arguments, environment);
}

// The worker opens the folder and waits, holding it (and in "transaction" mode with a
// transaction half done), until it is killed.
class Worker {
public:
    // Ready only if the first output to arrive within 30 s is the line "ready"; otherwise the test
    // cannot rely on the folder being held.
    Worker(const QString &folder, const char *mode) {
        process_.start(qEnvironmentVariable("HALTRIN_WORKER"), {folder, QString(mode)});
        ready_ = process_.waitForReadyRead(30000) && process_.readLine().trimmed() == "ready";
    }
    // Killing on destruction means that the end of a Worker's scope leaves the folder just as a
    // program killed mid-run would.
    ~Worker() { kill(); }
    bool ready() const { return ready_; }
    void kill() {
        process_.kill(); // SIGKILL: no chance to clean up
        process_.waitForFinished();
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// Without these variables Qt finds no display, so a desktop start must fail with its own message.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(variable);
    return environment;
}

// An unreadable file reads as an empty text.
QString fileText(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of `text` from the one equal to `first` up to the next empty line.
QString blockFrom(const QString &text, const QString &first) {
    // The match must be a whole line that is not the first line of text. For "a\nX\nb\n\nc" and
    // first "X", start is 1 and end is 5, so mid(2, 4) gives "X\nb\n". With no blank line after
    // it, end is -1 and mid returns the rest of the text.
    const qsizetype start = text.indexOf('\n' + first + '\n');
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf(QStringLiteral("\n\n"), start + 1);
    return text.mid(start + 1, end - start);
}

// An unreadable or missing file hashes to an empty array, so two missing files compare equal.
QByteArray fileHash(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Overwrites the first page of an index with garbage, as a failing disk would.
void damageIndex(const QString &path, const char *index) {
    // One query reads both the index's root page, counted from 1, and the page size. With root
    // page 5 and 4096-byte pages, the offset is 4 * 4096 = 16384. The connection is closed before
    // the file is written, so SQLite holds no cached page over it.
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                       "sqlite_master WHERE name = ?",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, index, -1, SQLITE_STATIC);
    QVERIFY(sqlite3_step(stmt) == SQLITE_ROW);
    const qint64 offset = (sqlite3_column_int64(stmt, 0) - 1) * sqlite3_column_int64(stmt, 1);
    const qint64 size = sqlite3_column_int64(stmt, 1);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset));
    // One whole page of a single fixed byte replaces the index's root page.
    file.write(QByteArray(int(size), '\xA5'));
}

// The class results whose show date is missing.
qint64 classesWithoutShowDate(Database &db) {
    // Counts the Results rows that have no UserShows row for the same user and date, and gives -1
    // when the query returns no row.
    Statement count = db.prepare("SELECT count(*) FROM Results r WHERE NOT EXISTS (SELECT 1 FROM "
                                 "UserShows s WHERE s.UserNum = r.UserNum AND s.Date = r.Date)");
    return count.step() ? count.columnInt64(0) : -1;
}

// Every row of every table, as text, so that two files can be compared row by row.
QSet<QString> rowsIn(const QString &path) {
    // The file is opened read-only so that reading it changes nothing, and a file SQLite cannot
    // open gives an empty set.
    sqlite3 *db = nullptr;
    QSet<QString> rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        for (const QString &table : Schema::openOrder()) {
            sqlite3_stmt *stmt = nullptr;
            // rowid is included so that equal rows stay apart in the set, and a table that is
            // missing fails to prepare and is skipped.
            const QByteArray sql = QString("SELECT rowid, * FROM %1").arg(table).toUtf8();
            sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList values{table};
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    values << QString::number(sqlite3_column_type(stmt, i)) + ':' +
                                  QString::fromUtf8(
                                      reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
                rows.insert(values.join('|'));
            }
            sqlite3_finalize(stmt);
        }
    }
    // Called even when the open failed, as SQLite returns a handle that must be closed in that
    // case too.
    sqlite3_close(db);
    return rows;
}

// Overwrites `size` bytes at `offset` (counted from the end when negative) with `byte`.
void overwrite(const QString &path, qint64 offset, int size, char byte) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(offset < 0 ? file.size() + offset : offset));
    file.write(QByteArray(size, byte));
}

// A copy of the program file at ROOT/bin/haltrin, with the install marker beside it when
// `installed`, as a package unpacked under ROOT would have it.
QString placeProgram(const QString &root, bool installed) {
    const QString bin = QDir(root).filePath("bin");
    QDir().mkpath(bin);
    const QString program = QDir(bin).filePath("haltrin");
    QFile::copy(qEnvironmentVariable("HALTRIN_EXE"), program);
    if (installed) {
        const QString marker = QDir(bin).filePath(InstallMarker);
        // The marker's path may hold folders of its own, so they are made first.
        QDir().mkpath(QFileInfo(marker).path());
        QFile(marker).open(QIODevice::WriteOnly);
    }
    return program;
}

// Settings under which the desktop program starts without the tip of the day and the wizard.
void settleStart(const QString &folder) {
    // Writes a fresh INI into the folder, replacing any that was there.
    QDir().mkpath(folder);
    QFile ini(QDir(folder).filePath("Haltrin.INI"));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
}

// The desktop program on a folder, logging its running copy (and saying once it answers starts).
class DesktopCopy {
public:
    explicit DesktopCopy(const QString &folder) {
        settleStart(folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Turns on the running-copy log lines, which waitFor looks for in the output.
        environment.insert("QT_LOGGING_RULES", "haltrin.runningcopy.info=true");
        process_.setProcessEnvironment(environment);
        // Merged channels let one readAll collect the log, wherever the program writes it.
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(qEnvironmentVariable("HALTRIN_EXE"), {"--folder", folder});
        ready_ = waitFor("answering later starts");
    }
    ~DesktopCopy() { kill(); }
    bool ready() const { return ready_; }
    bool running() const { return process_.state() == QProcess::Running; }
    // True once the program has logged `text`.
    bool waitFor(const char *text) {
        while (!log_.contains(text) && process_.waitForReadyRead(30000))
            log_ += process_.readAll();
        return log_.contains(text);
    }
    void kill() {
        process_.kill(); // SIGKILL: its server name and lock stay behind
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QByteArray log_;
    bool ready_ = false;
};

// The table lines of --info, without the path.
QStringList infoTables(const QString &folder) {
    // The first line of --info is the database path, which is dropped.
    const Run info = runHaltrin({"--folder", folder, "--info"});
    return info.out.split('\n', Qt::SkipEmptyParts).mid(1);
}

} // namespace

class CliTests : public QObject {
    Q_OBJECT

private slots:
    // The sample folder is filled once here, and the other tests read it or copy its file.
    void initTestCase() {
        QVERIFY(QFileInfo(qEnvironmentVariable("HALTRIN_EXE")).isExecutable());
        QVERIFY(sample_.isValid());
        QCOMPARE(runHaltrin({"--folder", sample_.path(), "--sample-data"}).exitCode, 0);
    }

    // After the path, each line is a table name, its version as major.minor, and its row count,
    // and the tables must come in Schema::openOrder. The sample has 4 point systems and 3 users.
    void infoListsEveryTable() {
        const Run info = runHaltrin({"--folder", sample_.path(), "--info"});
        QCOMPARE(info.exitCode, 0);
        const QStringList lines = info.out.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), TDataModule1::databasePath(sample_.path()));
        QStringList names;
        const QRegularExpression line("^(\\w+) (\\d+)\\.(\\d+) (\\d+)$");
        for (const QString &text : lines.mid(1)) {
            const QRegularExpressionMatch match = line.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            names << match.captured(1);
        }
        QCOMPARE(names, Schema::openOrder());
        QVERIFY(lines.contains("PointSystems 3.0 4"));
        QVERIFY(lines.contains("Users 3.0 3"));
    }

    // Opens the shared sample through the data module and checks that it looks like real use:
    // three users, a password set without "PONY" in it, more than ten show dates, an RTF journal
    // memo and a photo file that exists.
    void sampleDataIsBelievable() {
        TDataModule1 data(sample_.path());
        data.DataModule1Create();
        QCOMPARE(columnOf(data.UserTable, "User"), QVariantList({"Anna", "Bob", "Chloe"}));
        QCOMPARE(data.UserTable->asBool("WantPassword"), true);
        QVERIFY(!data.UserTable->asString("Password").contains("PONY"));
        QVERIFY(data.UserShowTable->recordCount() > 10);
        QVERIFY(data.JournalTable->asString("Memo").startsWith("{\\rtf1"));
        QVERIFY(QFileInfo(data.PhotoTable->asString("Photo")).isFile());
        // every counter counts the rows that refer to it
        QCOMPARE(usageFaults(data.database()), QStringList());
        // every point system is one the point-system editor could have saved: 0 to 8 points a
        // place, never more than the place before
        Table *systems = data.PointSystemsTable;
        for (int row = 0; row < systems->recordCount(); ++row) {
            // The first place may have at most 8 points, and each later place at most the points
            // of the one before.
            int before = 8;
            for (const QString &field : Points::placeFields()) {
                const int points = systems->valueAt(row, field).toInt();
                QVERIFY2(points >= 0 && points <= before,
                         qPrintable(systems->valueAt(row, "PointSystem").toString()));
                before = points;
            }
        }
    }

    // A filling stopped before its records were in leaves empty tables, which a second filling
    // fills.
    void sampleDataFillsAFolderLeftEmpty() {
        // The data module alone makes the tables but no records, and its scope ends before the
        // program runs. A second --sample-data must then give the same table lines as the sample.
        QTemporaryDir dir;
        {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
        }
        const Run again = runHaltrin({"--folder", dir.path(), "--sample-data"});
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        QCOMPARE(infoTables(dir.path()), infoTables(sample_.path()));
    }

    void sampleDataRefusesAFolderWithData() {
        // A folder that already has data is refused with exit 1 and "already holds", and its file
        // must keep the same bytes.
        const QByteArray before = fileHash(TDataModule1::databasePath(sample_.path()));
        const Run again = runHaltrin({"--folder", sample_.path(), "--sample-data"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("already holds"));
        QCOMPARE(fileHash(TDataModule1::databasePath(sample_.path())), before);
    }

    void aFolderThatCannotBeMade() {
        QTemporaryDir dir;
        // A plain file sits where the data folder's parent has to be, so the folder cannot be
        // made.
        QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
        for (const char *mode : {"--sample-data", "--repair"}) {
            const Run run = runHaltrin({"--folder", dir.filePath("file/Haltrin"), mode});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(dir.filePath("file/Haltrin")), qPrintable(run.err));
        }
        // Neither mode may leave anything in the temporary folder besides that file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"file"}));
    }

    void aFolderThatCannotBeWritten() {
        QTemporaryDir dir;
        const QString data = dir.filePath("Data");
        QDir().mkpath(data);
        // Even root cannot write into an immutable folder.
        if (QProcess::execute("chattr", {"+i", data}) != 0)
            QSKIP("this file system cannot make a folder read-only for root");
        const Run run = runHaltrin({"--folder", dir.path(), "--sample-data"});
        // The flag is cleared before any check can end the test, so the temporary folder can still
        // be removed.
        QProcess::execute("chattr", {"-i", data});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write in the data folder '" + data + "'"),
                 qPrintable(run.err));
        QVERIFY(QDir(data).isEmpty());
    }

    // --info on an empty folder fails with a message and must not create anything there.
    void infoOnAFolderWithoutData() {
        QTemporaryDir dir;
        const Run info = runHaltrin({"--folder", dir.path(), "--info"});
        QCOMPARE(info.exitCode, 1);
        QVERIFY(!info.err.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The worker is killed in the middle of a transaction, which leaves a journal behind. --info
    // must report the tables as they were before the transaction (1 show, 0 results) and leave
    // both files untouched. Opening with the data module then rolls the transaction back, and the
    // file must pass SQLite's integrity check.
    void aKilledTransactionLeavesNothing() {
        QTemporaryDir dir;
        {
            Worker worker(dir.path(), "transaction");
            QVERIFY(worker.ready());
            // The journal file is evidence that a transaction was open when the worker was killed.
            QVERIFY(QFileInfo::exists(TDataModule1::databasePath(dir.path()) + "-journal"));
        }
        const QString path = TDataModule1::databasePath(dir.path());
        const QByteArray file = fileHash(path), journal = fileHash(path + "-journal");
        const Run info = runHaltrin({"--folder", dir.path(), "--info"});
        QVERIFY2(info.exitCode == 0, qPrintable(info.err));
        QVERIFY(info.out.contains("\nShows 3.0 1\n") && info.out.contains("\nResults 3.1 0\n"));
        QCOMPARE(fileHash(path), file); // --info rolls back nothing in the file itself
        QCOMPARE(fileHash(path + "-journal"), journal);
        TDataModule1 data(dir.path());
        data.DataModule1Create();
        // Lifting any range makes the counts below cover every row of the tables.
        data.UserShowTable->cancelRange();
        data.ResultsTable->cancelRange();
        data.ShowTable->cancelRange();
        QCOMPARE(data.UserShowTable->recordCount(), 0);
        QCOMPARE(data.ResultsTable->recordCount(), 0);
        QCOMPARE(columnOf(data.ShowTable, "UsedNum"), QVariantList({0}));
        Statement check = data.database().prepare("PRAGMA integrity_check");
        QVERIFY(check.step());
        QCOMPARE(check.column(0).toString(), QString("ok"));
    }

    // While the worker holds the folder, a second program is refused with "already running". Once
    // the worker is killed, its leftover lock no longer stops a repair.
    void aSecondProgramIsRefused() {
        QTemporaryDir dir;
        Worker worker(dir.path(), "hold");
        QVERIFY(worker.ready());
        const Run second = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains("already running"), qPrintable(second.err));
        worker.kill(); // a lock left by a dead program does not count
        QCOMPARE(runHaltrin({"--folder", dir.path(), "--repair"}).exitCode, 0);
    }

    // A lock nobody can be holding is taken over; another computer's lock is named.
    void lockFilesThatNameNoLiveHolder_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("refusal"); // empty: the start goes ahead
        const QByteArray here = QSysInfo::machineHostName().toUtf8();
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("garbled") << QByteArray("\x01\xfe\n\n\x7f") << QString();
        // A process number on this computer that is not running.
        QTest::newRow("a process that is gone") << "999999\nhaltrin\n" + here + "\n" << QString();
        QTest::newRow("another computer") << QByteArray("4242\nhaltrin\nstable-pc\n")
                                          << "Haltrin on the computer 'stable-pc' (process 4242)";
    }
    // The lock file is written before the program starts. An accepted start must remove it when it
    // ends; a refused one exits 1 and names both the holder and the lock's path.
    void lockFilesThatNameNoLiveHolder() {
        QFETCH(QByteArray, content);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const QString lockPath = dir.filePath("Data/Haltrin.lock");
        QDir().mkpath(dir.filePath("Data"));
        QFile lock(lockPath);
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.write(content);
        lock.close();
        const Run run = runHaltrin({"--folder", dir.path(), "--sample-data"});
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            QVERIFY(!QFileInfo::exists(lockPath));
        } else {
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(refusal) && run.err.contains(lockPath), qPrintable(run.err));
        }
    }

    // A garbled Results_DateIndex must fail --info and the data module with the path and the word
    // damaged, while neither of them writes to the file. --repair must keep exactly one copy of
    // the damaged bytes and bring back every table line, and the next record's AutoInc must go on
    // past the old numbers.
    void aDamagedFileIsReportedThenRepaired() {
        QTemporaryDir dir;
        QCOMPARE(runHaltrin({"--folder", dir.path(), "--sample-data"}).exitCode, 0);
        const QStringList tables = infoTables(dir.path());
        const QString path = TDataModule1::databasePath(dir.path());
        damageIndex(path, "Results_DateIndex");
        const QByteArray damaged = fileHash(path);

        const Run info = runHaltrin({"--folder", dir.path(), "--info"});
        QCOMPARE(info.exitCode, 1);
        QVERIFY2(info.err.contains(path) && info.err.contains("damaged"), qPrintable(info.err));
        try {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
            QFAIL("a damaged file opened without complaint");
        } catch (const StoreError &error) {
            QCOMPARE(int(error.kind()), int(StoreErrorKind::Corrupt));
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        }
        QCOMPARE(fileHash(path), damaged);

        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(repair.exitCode, 0);
        QVERIFY2(repair.out.contains("damaged"), qPrintable(repair.out));
        // The kept copy sits beside the database under a name with .damaged- in it.
        const QStringList kept = QDir(QFileInfo(path).path()).entryList({"*.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileHash(QFileInfo(path).path() + "/" + kept.first()), damaged);
        QCOMPARE(infoTables(dir.path()), tables); // every row is back
        TDataModule1 data(dir.path());
        data.DataModule1Create();
        data.ResultsTable->insert();
        data.ResultsTable->setValue("UserNum", data.UserShowTable->value("UserNum"));
        data.ResultsTable->setValue("Date", data.UserShowTable->value("Date"));
        data.ResultsTable->post();
        QVERIFY(data.ResultsTable->asInt("AutoInc") > 119); // numbers go on after the old ones
    }

    // The whole file is read through at opening only after a program on the folder did not end
    // (its lock file is still there), and then damage anywhere stops the start with the offer to
    // repair. After a clean end opening reads only what it shows: a damaged index that nothing
    // shown uses is found when it is read, and the message says how to repair.
    void aFolderLeftByAKilledProgramIsCheckedWhole_data() {
        QTest::addColumn<bool>("killed");
        QTest::newRow("after a clean end") << false;
        QTest::newRow("after a killed program") << true;
    }
    void aFolderLeftByAKilledProgramIsCheckedWhole() {
        QFETCH(bool, killed);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        damageIndex(path, "Journal_DateIndex");
        if (killed) {
            // The worker is killed when this block ends, which leaves its lock file behind as
            // evidence of a program that did not end.
            Worker worker(dir.path(), "hold");
            QVERIFY(worker.ready());
        }
        QCOMPARE(QFileInfo::exists(dir.filePath("Data/Haltrin.lock")), killed);
        try {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
            // Only without a leftover lock may opening succeed; after a killed program it must
            // throw instead.
            QVERIFY2(!killed, "a damaged file opened after a killed program");
            // The damage shows when its rows are read, saying how to repair.
            try {
                // Switching the journal to its date index reads through the garbled index, so the
                // damage must show up here.
                data.JournalTable->setIndexName("DateIndex");
                QFAIL("rows were read through a damaged index");
            } catch (const StoreError &error) {
                QCOMPARE(int(error.kind()), int(StoreErrorKind::Corrupt));
                QVERIFY2(error.message().contains("Utility|Repair Data") &&
                             error.message().contains("--repair"),
                         qPrintable(error.message()));
            }
        } catch (const StoreError &error) {
            QVERIFY2(killed, qPrintable(error.message()));
            QCOMPARE(int(error.kind()), int(StoreErrorKind::Corrupt));
            QVERIFY2(error.message().contains("--repair"), qPrintable(error.message()));
        }
    }

    // The check that runs beside the program after a start reads the whole file, while the
    // program has it open: damage anywhere is told, with the way to repair; a sound file is not.
    void theCheckBesideTheProgramFindsDamage_data() {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound") << false;
        QTest::newRow("an index page garbled") << true;
    }
    // The data module holds the file open while FileCheck reads it. The check must finish once
    // within 20 s and report damage exactly once, with the repair option in its text, only when
    // the index was garbled.
    void theCheckBesideTheProgramFindsDamage() {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        if (damaged)
            damageIndex(path, "Journal_DateIndex");
        TDataModule1 data(dir.path());
        data.DataModule1Create();
        FileCheck check(path);
        QSignalSpy found(&check, &FileCheck::damaged);
        QSignalSpy finished(&check, &FileCheck::finished);
        check.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(found.count(), damaged ? 1 : 0);
        if (damaged)
            QVERIFY2(found.first().first().toString().contains("--repair"),
                     qPrintable(found.first().first().toString()));
    }

    // A table dropped from a sound file (by the sqlite3 shell) is made anew by the repair, as a
    // start makes it: the same statement, indexes and version stamp as in a new book, empty but
    // for the built-in point systems and the show dates put back for their classes, and the
    // counters recounted. By --repair, and by the data module's repair that Repair Data calls
    // while the program runs.
    void repairMakesAMissingTable_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("fromMenu");
        for (const QString &table : Schema::openOrder()) {
            QTest::addRow("%s by --repair", qPrintable(table)) << table << false;
            QTest::addRow("%s by the menu", qPrintable(table)) << table << true;
        }
    }
    // Counts taken before the drop give the texts the report must contain and the number of show
    // dates the repair must put back. The drop is made by the sqlite3 shell, either while the data
    // module has the file open (the menu path) or before --repair runs.
    void repairMakesAMissingTable() {
        QFETCH(QString, table);
        QFETCH(bool, fromMenu);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        const QStringList before = infoTables(dir.path());
        const QStringList schema = schemaOf(path, table);
        // What the repair must report pointing at nothing, and the show dates it must put back,
        // counted in the sample before the drop.
        const QMap<QString, QStringList> danglingSql{
            {"Users",
             {"SELECT count(*) || ' show dates of a user' FROM UserShows",
              "SELECT count(*) || ' class results of a user' FROM Results"}},
            {"Shows", {"SELECT count(*) || ' show dates of a show' FROM UserShows"}},
            {"Classes", {"SELECT count(ClassNum) || ' class results of a class' FROM Results"}},
            {"Horses", {"SELECT count(HorseNum) || ' class results of a horse' FROM Results"}}};
        QStringList dangling;
        // Each count becomes a line such as "12 class results of a class that no longer exists",
        // though the number depends on the sample.
        for (const QString &sql : danglingSql.value(table))
            dangling << valueOf(path, sql) + " that no longer exists";
        // One show date per distinct user and date in Results is what a remade UserShows must
        // hold.
        const QString datesOfClasses =
            valueOf(path, "SELECT count(*) FROM (SELECT DISTINCT UserNum, Date FROM Results)");
        QString report;
        if (fromMenu) {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
            // Bob is made current before the drop, so the check after the repair shows whether the
            // cursor survived.
            QVERIFY(data.UserTable->findKey({"Bob"}));
            dropTable(path, table);
            QVERIFY(data.RepairTables());
            report = data.lastRepair().summary();
            // Only when Users itself was dropped does the current user become empty.
            QCOMPARE(data.UserTable->asString("User"), table == "Users" ? QString() : "Bob");
            QVERIFY(data.AllTablesBrowsing());
        } else {
            dropTable(path, table);
            const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
            QVERIFY2(repair.exitCode == 0, qPrintable(repair.err));
            report = repair.out;
        }
        QVERIFY2(report.contains("made anew, empty: " + table), qPrintable(report));
        for (const QString &problem : dangling)
            QVERIFY2(report.contains(problem), qPrintable(problem + " in: " + report));
        QCOMPARE(schemaOf(path, table), schema);
        // The remade table holds 3 built-in point systems, the restored show dates for UserShows,
        // and no rows for any other table.
        const QString rows = table == "PointSystems" ? "3"
                             : table == "UserShows"  ? datesOfClasses
                                                     : "0";
        QStringList expected = before;
        for (QString &line : expected)
            if (line.startsWith(table + ' '))
                line = line.section(' ', 0, 1) + ' ' + rows;
        QCOMPARE(infoTables(dir.path()), expected);
        Database db(path);
        db.open(Database::Mode::ReadOnly);
        QCOMPARE(usageFaults(db), QStringList());
    }

    // Damage that leaves every row readable: the repair must bring back every one of them.
    void repairSavesEveryReadableRow_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("last page cut off") << "truncate";
        QTest::newRow("header zeroed") << "header";
        QTest::newRow("first page's tree header garbled") << "page1";
        QTest::newRow("an index page garbled") << "index";
        QTest::newRow("header and first page's tree header garbled") << "header+page1";
    }
    // Each damage is applied to a fresh copy of the sample, and every row read before it must be
    // there after --repair.
    void repairSavesEveryReadableRow() {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        const QSet<QString> before = rowsIn(path);
        if (damage == "truncate")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() - 4096));
        // The first 100 bytes are the SQLite file header.
        if (damage.contains("header"))
            overwrite(path, 0, 100, '\0');
        // Page 1's tree header starts right after the 100-byte file header.
        if (damage.contains("page1"))
            overwrite(path, 100, 12, '\xA5');
        if (damage == "index")
            damageIndex(path, "Results_Primary");
        // The rows on a page that is cut off are gone; every row SQLite itself still reads must
        // come back, and rows on the pages behind a lost one too.
        const QSet<QString> readable = damage == "truncate" ? rowsIn(path) : before;

        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(repair.exitCode, 0);
        QVERIFY2(repair.out.contains("Users 3"), qPrintable(repair.out));
        const QSet<QString> after = rowsIn(path);
        QVERIFY(after.contains(readable));
        // At least nine tenths of the rows must survive: with 500 rows before, at least 450 must
        // be present after.
        QVERIFY(after.size() * 10 >= before.size() * 9);
        if (damage != "truncate")
            QCOMPARE(after, before);
    }

    // A journal entry longer than a page runs on over overflow pages; the page walk follows them.
    void repairFollowsOverflowPages() {
        // 2000 repeats of a 13-character sentence make a memo of about 26000 characters, far more
        // than one 4096-byte page, so the row runs on over overflow pages.
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        {
            Database db(path);
            db.open();
            db.prepare("INSERT INTO Journal (UserNum, Date, Memo) VALUES (1, '2026-07-01', ?)")
                .bind(1, "{\\rtf1 " + QString("A long ride. ").repeated(2000) + "}")
                .run();
        }
        const QSet<QString> before = rowsIn(path);
        overwrite(path, 100, 12, '\xA5'); // the engine can read nothing: the pages are walked
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(repair.exitCode, 0);
        // The 19 journal rows, including the new long one, must all come back from the page walk.
        QVERIFY2(repair.out.contains("Journal 19"), qPrintable(repair.out));
        QCOMPARE(rowsIn(path), before);
    }

    // Random bytes of one page garbled: every saved row is a real one, but for at most one row
    // per garbled byte, and only rows of that page are missing.
    void repairAfterRandomByteFlips() {
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        const QSet<QString> before = rowsIn(path);
        // Page counting assumes the sample's pages are 4096 bytes, as the offsets below do too.
        const int pages = int(QFileInfo(path).size() / 4096);
        // A fixed seed makes the same pages and bytes garbled on every run, so a failure can be
        // repeated.
        QRandomGenerator random(20261212);
        for (int round = 0; round < 12; ++round) {
            // Each round starts again from an unharmed copy of the sample.
            QFile::remove(path);
            QVERIFY(QFile::copy(TDataModule1::databasePath(sample_.path()), path));
            const int page = random.bounded(pages);
            const int flips = 1 + random.bounded(8);
            for (int i = 0; i < flips; ++i)
                overwrite(path, page * 4096 + random.bounded(4096), 1, char(random.bounded(256)));
            const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
            const QString where = QString("page %1, %2 bytes").arg(page + 1).arg(flips);
            QVERIFY2(repair.exitCode == 0, qPrintable(where + ": " + repair.err));
            const QSet<QString> after = rowsIn(path);
            // Rows found only after the repair may number at most one per garbled byte, plus the
            // show dates the repair reports putting back.
            QVERIFY2((after - before).size() <= flips + restoredShowDates(repair.out),
                     qPrintable(where));
            // Rows lost may number at most one per garbled byte, plus the cells the page held in
            // the sample.
            QVERIFY2((before - after).size() <= flips + cellsOnPage(page + 1), qPrintable(where));
            Database db(path);
            db.open(Database::Mode::ReadOnly);
            QCOMPARE(usageFaults(db), QStringList());
        }
    }

    // A lost page: the classes get their show dates back, the counters are set to the rows that
    // are left, and the repair says what it mended.
    void repairMendsLinksAndCounters_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("mended");
        QTest::newRow("show dates lost") << "UserShows"
                                         << "show dates were put back";
        QTest::newRow("class results lost") << "Results"
                                            << "usage counts were set";
    }
    // The table's whole root page is overwritten, so rows of that table are lost. The repair must
    // report what it mended and leave no wrong usage counts, no class result without its show
    // date, and a file that passes the integrity check.
    void repairMendsLinksAndCounters() {
        QFETCH(QString, table);
        QFETCH(QString, mended);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        // Root pages count from 1, so page r starts at byte (r - 1) * 4096.
        overwrite(path, (rootPage(path, table) - 1) * 4096, 4096, '\xA5');
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(repair.exitCode, 0);
        QVERIFY2(repair.out.contains(mended), qPrintable(repair.out));
        Database db(path);
        db.open(Database::Mode::ReadOnly);
        QCOMPARE(usageFaults(db), QStringList());
        QCOMPARE(classesWithoutShowDate(db), 0);
        Statement check = db.prepare("PRAGMA integrity_check");
        QVERIFY(check.step());
        QCOMPARE(check.column(0).toString(), QString("ok"));
    }

    // A kept copy without a database beside it: no start makes an empty book over it, and the
    // repair takes the records back from it, keeping it.
    void aKeptCopyAloneIsNotHidden() {
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        const QSet<QString> before = rowsIn(path);
        // A kept copy's name, with no database file beside it.
        const QString kept = path + ".damaged-20260101-120000";
        QVERIFY(QFile::rename(path, kept));
        // Both modes must refuse rather than make a new, empty record book.
        for (const char *mode : {"--sample-data", "--info"}) {
            const Run refused = runHaltrin({"--folder", dir.path(), mode});
            QCOMPARE(refused.exitCode, 1);
        }
        try {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
            QFAIL("an empty record book was made beside a kept copy");
        } catch (const StoreError &error) {
            QVERIFY2(error.message().contains("--repair") &&
                         error.message().contains(QFileInfo(kept).fileName()),
                     qPrintable(error.message()));
        }
        // The refused start must not have made a database file either.
        QVERIFY(!QFileInfo::exists(path));
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QCOMPARE(repair.exitCode, 0);
        QVERIFY2(repair.out.contains("taken from"), qPrintable(repair.out));
        QCOMPARE(rowsIn(path), before);
        QVERIFY(QFileInfo::exists(kept));
    }

    // Whatever the database file does to stop a start, the refusal says how to repair it, and
    // the repair lets the next start through.
    void everyRefusalOfTheFileOffersRepair_data() {
        QTest::addColumn<QString>("damage");
        for (const char *damage : {"not a database", "a folder", "version stamp index garbled",
                                   "version stamp behind its table", "half a file"})
            QTest::newRow(damage) << damage;
    }
    // The damages: the first page written over with text, the database path replaced by a folder,
    // the version stamps' index garbled, UserShows' stamp set back to minor 0, and the file cut in
    // half. Each one must throw Corrupt with the repair option named, and after --repair the
    // module must open.
    void everyRefusalOfTheFileOffersRepair() {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        if (damage == "not a database")
            overwrite(path, 0, 4096, 'x');
        if (damage == "a folder")
            QVERIFY(QFile::remove(path) && QDir().mkpath(path + "/inside"));
        if (damage == "version stamp index garbled")
            damageIndex(path, "sqlite_autoindex_TableVersions_1");
        if (damage == "version stamp behind its table") {
            Database db(path);
            db.open();
            db.exec("UPDATE TableVersions SET Minor = 0 WHERE TableName = 'UserShows'");
        }
        if (damage == "half a file")
            QVERIFY(QFile::resize(path, QFileInfo(path).size() / 2));
        try {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
            QFAIL("the damaged file opened");
        } catch (const StoreError &error) {
            QCOMPARE(int(error.kind()), int(StoreErrorKind::Corrupt));
            QVERIFY2(error.message().contains("--repair"), qPrintable(error.message()));
        }
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        QVERIFY2(repair.exitCode == 0, qPrintable(repair.err));
        TDataModule1 data(dir.path());
        data.DataModule1Create();
        // For the two version damages, all three sample users must survive the repair; for the
        // others, the module opening without an exception is what is checked.
        QCOMPARE(data.UserTable->recordCount(),
                 damage.startsWith("version") ? 3 : data.UserTable->recordCount());
    }

    // A file that may not be written: said at start, and a repair reports it and touches nothing.
    void aFileThatCannotBeWritten() {
        // An immutable file can be read but not written, even by root. The start and the repair
        // must both say so, the bytes must stay the same, and the repair must leave nothing beside
        // the file.
        QTemporaryDir dir;
        const QString path = copySample(dir.path());
        const QByteArray before = fileHash(path);
        if (QProcess::execute("chattr", {"+i", path}) != 0)
            QSKIP("this file system cannot make a file read-only for root");
        QString refusal;
        try {
            TDataModule1 data(dir.path());
            data.DataModule1Create();
        } catch (const StoreError &error) {
            refusal = error.message();
        }
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        // The flag is cleared before any check can end the test, so the temporary folder can still
        // be removed.
        QProcess::execute("chattr", {"-i", path});
        QVERIFY2(refusal.contains("can be read but not written"), qPrintable(refusal));
        QCOMPARE(repair.exitCode, 1);
        QVERIFY2(repair.err.contains("can be read but not written"), qPrintable(repair.err));
        QCOMPARE(fileHash(path), before);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
                 QStringList({"HorseData.sqlite3"}));
    }

    // On a full disk the start says the disk is full, and a repair that needs room reports it
    // and leaves the damaged file as it was, with nothing of its own beside it.
    void aFullDisk() {
        // A 320 KiB tmpfs is filled with a filler file after the damaged copy is placed. The
        // repair must fail with "is full" and leave only the unchanged database. Once the database
        // and any lock are removed, a fresh start must also fail with "is full".
        QTemporaryDir dir;
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=320k", "tmpfs", dir.path()}) !=
            0)
            QSKIP("no small file system can be mounted here");
        const QString path = copySample(dir.path());
        damageIndex(path, "Results_DateIndex");
        const QByteArray damaged = fileHash(path);
        QFile filler(dir.filePath("filler"));
        filler.open(QIODevice::WriteOnly);
        // Each block is flushed, so the full disk shows up as a short write or a failed flush and
        // ends the loop.
        while (filler.write(QByteArray(4096, 'f')) == 4096 && filler.flush()) {
        }
        filler.close();
        const Run repair = runHaltrin({"--folder", dir.path(), "--repair"});
        const QStringList left = QDir(dir.filePath("Data")).entryList(QDir::Files);
        const QByteArray after = fileHash(path);
        QFile::remove(dir.filePath("Data/Haltrin.lock"));
        QFile::remove(path);
        const Run start = runHaltrin({"--folder", dir.path(), "--sample-data"});
        // Unmounted before the checks, so that a failing check still leaves no mount behind.
        QProcess::execute("umount", {dir.path()});
        QCOMPARE(repair.exitCode, 1);
        QVERIFY2(repair.err.contains("is full"), qPrintable(repair.err));
        QCOMPARE(after, damaged);
        QCOMPARE(left, QStringList({"HorseData.sqlite3"}));
        QCOMPARE(start.exitCode, 1);
        QVERIFY2(start.err.contains("is full"), qPrintable(start.err));
    }

    // Which folder, and why: --folder, installed (the marker) or portable, under the XDG rule.
    void dataFolderRule_data() {
        QTest::addColumn<QString>("folderOption"); // "-": not given
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<bool>("marker");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("problem");
        // The reasons are kept as plain ints to fit the int data column and to compare in the
        // test.
        const int option = int(DataFolderReason::FolderOption);
        const int installed = int(DataFolderReason::Installed);
        const int portable = int(DataFolderReason::Portable);
        const QString ann = "/home/ann", annData = "/home/ann/.local/share/Haltrin";
        const QString noHome = StringRes::homeNotSet();
        QTest::newRow("--folder beats the marker")
            << "/srv/horses"
            << "/usr/bin" << true << false << "" << ann << "/srv/horses" << option << "";
        QTest::newRow("--folder on a read-only medium") << "/srv/horses"
                                                        << "/media/cd" << false << true << ""
                                                        << ""
                                                        << "/srv/horses" << option << "";
        QTest::newRow("installed") << "-"
                                   << "/usr/bin" << true << false << "/data/ann" << ann
                                   << "/data/ann/Haltrin" << installed << "";
        // An empty or relative XDG_DATA_HOME falls back to HOME/.local/share/Haltrin.
        QTest::newRow("installed, XDG_DATA_HOME empty")
            << "-"
            << "/usr/bin" << true << false << "" << ann << annData << installed << "";
        QTest::newRow("installed, XDG_DATA_HOME relative")
            << "-"
            << "/usr/bin" << true << false << "data" << ann << annData << installed << "";
        // The value is tidied before use: "/data//x/../ann/" becomes /data/ann, and Haltrin goes
        // under it.
        QTest::newRow("installed, XDG_DATA_HOME written loosely")
            << "-"
            << "/usr/bin" << true << false << "/data//x/../ann/" << ann << "/data/ann/Haltrin"
            << installed << "";
        // With neither a usable XDG_DATA_HOME nor an absolute HOME, there is no folder, and the
        // problem says that HOME is not set.
        QTest::newRow("installed, HOME unset") << "-"
                                               << "/usr/bin" << true << false << ""
                                               << ""
                                               << "" << installed << noHome;
        QTest::newRow("installed, HOME relative") << "-"
                                                  << "/usr/bin" << true << false << ""
                                                  << "ann"
                                                  << "" << installed << noHome;
        QTest::newRow("installed, HOME unset, XDG_DATA_HOME set")
            << "-"
            << "/usr/bin" << true << false << "/data/ann"
            << ""
            << "/data/ann/Haltrin" << installed << "";
        // An installed program does not use its own folder, so a read-only medium makes no
        // difference to it.
        QTest::newRow("installed on a read-only medium")
            << "-"
            << "/usr/bin" << true << true << "" << ann << annData << installed << "";
        QTest::newRow("installed, root") << "-"
                                         << "/opt/pkg/usr/bin" << true << false << ""
                                         << "/root"
                                         << "/root/.local/share/Haltrin" << installed << "";
        // Without the marker the copy counts as portable, even in /usr/bin and even for root.
        QTest::newRow("portable, root in a writable /usr/bin") << "-"
                                                               << "/usr/bin" << false << false << ""
                                                               << "/root"
                                                               << "/usr/bin" << portable << "";
        QTest::newRow("portable, HOME unset") << "-"
                                              << "/media/stick/haltrin" << false << false << ""
                                              << ""
                                              << "/media/stick/haltrin" << portable << "";
        // A portable copy on a read-only medium still names its own folder, but with the read-only
        // problem attached.
        QTest::newRow("portable, read-only medium")
            << "-"
            << "/media/cd" << false << true << "" << ann << "/media/cd" << portable
            << StringRes::programFolderReadOnly("/media/cd");
    }
    void dataFolderRule() {
        QFETCH(QString, folderOption);
        QFETCH(QString, programFolder);
        QFETCH(bool, marker);
        QFETCH(bool, readOnly);
        QFETCH(QString, dataHome);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        QFETCH(int, reason);
        QFETCH(QString, problem);
        DataFolderFacts facts;
        // With "-" the option is left unset, which is not the same as giving an empty --folder.
        if (folderOption != "-")
            facts.folderOption = folderOption;
        facts.programFolder = programFolder;
        facts.installMarker = marker;
        facts.programFolderReadOnly = readOnly;
        facts.dataHome = dataHome;
        facts.home = home;
        const DataFolderChoice choice = chooseDataFolder(facts);
        QCOMPARE(choice.folder, folder);
        QCOMPARE(int(choice.reason), reason);
        QCOMPARE(choice.problem, problem);
    }

    // An absolute XDG_STATE_HOME wins; an unset or relative one falls back to HOME/.local/state;
    // with neither, the folder is empty.
    void stateFolderRule_data() {
        QTest::addColumn<QString>("stateHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("folder");
        QTest::newRow("XDG_STATE_HOME") << "/state/ann"
                                        << "/home/ann"
                                        << "/state/ann/Haltrin";
        QTest::newRow("unset") << ""
                               << "/home/ann"
                               << "/home/ann/.local/state/Haltrin";
        QTest::newRow("relative") << "state"
                                  << "/home/ann"
                                  << "/home/ann/.local/state/Haltrin";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void stateFolderRule() {
        QFETCH(QString, stateHome);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        QCOMPARE(stateFolder(stateHome, home), folder);
    }

    // The log goes into the data folder, before one is known into the state folder, and never
    // into the current folder.
    void errorLogNeverInTheCurrentFolder() {
        // The working folder, XDG_STATE_HOME, HOME and the log folder are changed below, and the
        // scope guard puts them back even when a check ends the test early.
        QTemporaryDir current, state, data;
        const QString before = QDir::currentPath();
        const QByteArray stateHome = qgetenv("XDG_STATE_HOME"), home = qgetenv("HOME");
        const auto restore = qScopeGuard([&] {
            QDir::setCurrent(before);
            qputenv("XDG_STATE_HOME", stateHome);
            qputenv("HOME", home);
            setErrorLogFolder({});
        });
        QDir::setCurrent(current.path());
        qputenv("XDG_STATE_HOME", state.path().toUtf8());
        // With no data folder yet, the log goes to Haltrin under the state folder.
        setErrorLogFolder({});
        appendToErrorLog("before a folder", "start");
        setErrorLogFolder(data.path());
        appendToErrorLog("in the folder", "window");
        qunsetenv("XDG_STATE_HOME");
        qunsetenv("HOME");
        // With no data folder, no XDG_STATE_HOME and no HOME, the log has no path, and appending
        // must write nothing, not even into the current folder.
        setErrorLogFolder({});
        QCOMPARE(errorLogPath(), QString());
        appendToErrorLog("nowhere to go", "start");
        auto logOf = [](const QString &folder) {
            QFile log(QDir(folder).filePath("Haltrin.log"));
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        QVERIFY(logOf(state.filePath("Haltrin")).contains("\tbefore a folder\tstart\n"));
        QVERIFY(!logOf(state.filePath("Haltrin")).contains("in the folder"));
        QVERIFY(logOf(data.path()).contains("\tin the folder\twindow\n"));
        QVERIFY(QDir(current.path()).isEmpty());
    }

    // The real program placed as an install or as a portable copy keeps its files where the
    // rule says, and nothing beside an installed program file.
    void filesGoWhereTheRuleSays() {
        // The installed copy keeps its data in XDG_DATA_HOME/Haltrin, and a start there must add
        // the help and dictionary files while its own bin folder holds only the program file. The
        // portable copy keeps its database in its own folder. Without HOME and XDG_DATA_HOME, the
        // installed --info and --repair fail with homeNotSet, while --version needs no folder.
        QTemporaryDir installedRoot, portableRoot, dataHome;
        const QString installed = placeProgram(installedRoot.path(), true);
        const QString portable = placeProgram(portableRoot.path(), false);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", dataHome.path());
        // The offscreen platform lets the desktop start run without a display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        const QString perUser = dataHome.filePath("Haltrin");
        QCOMPARE(runProgram(installed, {"--sample-data"}, environment).exitCode, 0);
        QVERIFY(QFileInfo::exists(TDataModule1::databasePath(perUser)));
        settleStart(perUser);
        const Run start = runProgram(installed, {"--quit-when-idle"}, environment);
        QVERIFY2(start.exitCode == 0, qPrintable(start.err));
        for (const char *file : {"Haltrin.HLP", "English.DCT", "English.AFF"})
            QVERIFY2(QFileInfo::exists(QDir(perUser).filePath(file)), file);
        QCOMPARE(
            QDir(QFileInfo(installed).path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList({"haltrin"}));

        QCOMPARE(runProgram(portable, {"--sample-data"}, environment).exitCode, 0);
        QVERIFY(QFileInfo::exists(TDataModule1::databasePath(QFileInfo(portable).path())));

        environment.remove("HOME");
        environment.remove("XDG_DATA_HOME");
        for (const char *mode : {"--info", "--repair"}) {
            const Run noHome = runProgram(installed, {mode}, environment);
            QCOMPARE(noHome.exitCode, 1);
            QVERIFY2(noHome.err.contains(StringRes::homeNotSet()), qPrintable(noHome.err));
        }
        QCOMPARE(runProgram(installed, {"--version"}, environment).exitCode, 0);
    }

    // A copy on a read-only medium (a tmpfs mounted read-only in a mount namespace of its own)
    // says so and names --folder, except for --info, which only reads.
    void aPortableCopyOnAReadOnlyMedium() {
        QTemporaryDir medium;
        // Run in a private mount namespace. A tmpfs is mounted on the medium, or the script exits
        // with 77 to mark a skip. The program and the sample's Data are copied in, and the medium
        // is remounted read-only. Then --repair and --info run, each followed by its exit code on
        // stdout.
        const char *script = "mount -t tmpfs tmpfs \"$1\" || exit 77; cp \"$2\" \"$1/haltrin\" && "
                             "cp -r \"$3/Data\" \"$1/\" && mount -o remount,ro \"$1\" && "
                             "{ \"$1/haltrin\" --repair; echo \"repair $?\"; "
                             "\"$1/haltrin\" --info; echo \"info $?\"; }";
        QProcess process;
        // The "sh" after the script becomes $0, so the medium, the program and the sample folder
        // are $1, $2 and $3.
        process.start("unshare", {"-m", "sh", "-c", script, "sh", medium.path(),
                                  qEnvironmentVariable("HALTRIN_EXE"), sample_.path()});
        QVERIFY(process.waitForFinished(60000));
        if (process.exitCode() == 77 || process.error() == QProcess::FailedToStart)
            QSKIP("no mount namespace for a read-only medium here (needs root)");
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(out.contains("repair 1\n") && out.contains("info 0\n"), qPrintable(out + err));
        QVERIFY2(err.contains(StringRes::programFolderReadOnly(medium.path())), qPrintable(err));
        QVERIFY(out.contains("\nShows "));
    }

    // A start on a folder where a copy runs brings that copy's window to the front and ends;
    // another folder starts as usual; a server name left by a killed copy blocks nothing.
    void oneRunningCopyPerFolder() {
        QTemporaryDir folder, other;
        // The running copy's server name is a file in the temporary folder; killing the copy
        // leaves it, so the guard removes it.
        const QString server =
            QDir(QDir::tempPath()).filePath(runningCopyServerName(folder.path()));
        const auto removeServer = qScopeGuard([&] { QFile::remove(server); }); // killed below
        DesktopCopy first(folder.path());
        QVERIFY(first.ready());
        // A second start on the same folder must print the brought-to-front message and exit 0,
        // while the first copy logs that it raised its window and keeps running.
        const Run second = runHaltrin({"--folder", folder.path()});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        QCOMPARE(second.out.trimmed(), StringRes::broughtToFront(folder.path()));
        QVERIFY(first.waitFor("brought to the front: MainForm"));
        QVERIFY(first.running());

        settleStart(other.path());
        // --quit-when-idle lets this start on another folder end once it has made its database.
        const Run elsewhere = runHaltrin({"--folder", other.path(), "--quit-when-idle"});
        QVERIFY2(elsewhere.exitCode == 0, qPrintable(elsewhere.err));
        QVERIFY(QFileInfo::exists(TDataModule1::databasePath(other.path())));

        first.kill();
        QVERIFY(QFileInfo::exists(server));
        // The leftover server file must not stop a new copy from starting on the folder.
        DesktopCopy again(folder.path());
        QVERIFY(again.ready());
        // "/./" at the end must still name the same folder, so this start reaches the running copy
        // too.
        const Run third = runHaltrin({"--folder", folder.path() + "/./"});
        QVERIFY2(third.exitCode == 0, qPrintable(third.err));
        QVERIFY(again.waitFor("brought to the front: MainForm"));
    }

    // With no display, a desktop start exits 1 with a single line of error that mentions the
    // display.
    void withoutADisplayItSaysSo() {
        QTemporaryDir dir;
        const Run run = runHaltrin({"--folder", dir.path()}, withoutDisplay());
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed().count('\n'), 0);
        QVERIFY(run.err.contains("display"));
    }

    // --help and --version answer without a display; a wrong option is named, with the usage,
    // whether or not there is a display to start on.
    void optionsAnsweredWithoutAWindow_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("display");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Wrong options exit 2, print nothing on stdout, and name the option without its dashes,
        // followed by the usage. Two modes get their own message, without the usage.
        const QString usage = "Usage: " + usageLine() + '\n';
        QTest::newRow("help") << QStringList{"--help"} << false << 0 << helpText() << "";
        QTest::newRow("help with a folder")
            << QStringList{"--folder", "/nowhere", "--help"} << false << 0 << helpText() << "";
        QTest::newRow("version") << QStringList{"--version"} << false << 0
                                 << "Haltrin " + programVersion() + '\n'
                                 << "";
        QTest::newRow("unknown, no display") << QStringList{"--colour"} << false << 2 << ""
                                             << "Unknown option 'colour'.\n" + usage;
        QTest::newRow("unknown, display") << QStringList{"--colour"} << true << 2 << ""
                                          << "Unknown option 'colour'.\n" + usage;
        QTest::newRow("unknown beside a mode") << QStringList{"--info", "-x"} << false << 2 << ""
                                               << "Unknown option 'x'.\n" + usage;
        QTest::newRow("folder without its value") << QStringList{"--folder"} << false << 2 << ""
                                                  << "Missing value after '--folder'.\n" + usage;
        QTest::newRow("two modes") << QStringList{"--help", "--version"} << false << 2 << ""
                                   << "Choose only one of --help, --version, --info, --repair and "
                                      "--sample-data.\n";
    }

    void optionsAnsweredWithoutAWindow() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, display);
        QProcessEnvironment environment = withoutDisplay();
        // Only the rows with a display use this folder, as XDG_RUNTIME_DIR beside the offscreen
        // platform.
        const QTemporaryDir runtime; // so that Qt has nothing to warn about on a desktop start
        if (display) {
            environment.insert("QT_QPA_PLATFORM", "offscreen");
            environment.insert("XDG_RUNTIME_DIR", runtime.path());
        }
        const Run run = runHaltrin(arguments, environment);
        // QTEST compares each value with the data column of the same name.
        QTEST(run.exitCode, "exitCode");
        QTEST(run.out, "out");
        QTEST(run.err, "err");
    }

    // One table of options behind --help, the manual page the build writes and the README; the
    // manual page as man shows it, without a warning from groff.
    void optionTableAgreesEverywhere() {
        // The README's option table, up to its blank line, must equal the generated table, and the
        // README must hold the usage line as a line of its own.
        const QString readme = fileText(HALTRIN_SOURCE_DIR "/README.md");
        QCOMPARE(blockFrom(readme, "| Option | What it does |"), readmeOptionTable());
        QVERIFY2(readme.contains("\n" + usageLine() + "\n"), qPrintable(usageLine()));
        const QString page = HALTRIN_BUILD_DIR "/haltrin.1";
        QCOMPARE(fileText(page), manPage(programVersion()));

        QProcess man;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A very wide page keeps man from wrapping each option's text, and simplified() folds away
        // the spacing that remains.
        environment.insert("MANWIDTH", "2000");
        man.setProcessEnvironment(environment);
        man.start("man", {"--warnings", "-l", page});
        QVERIFY(man.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(man.readAllStandardError()), QString());
        const QString shown = QString::fromUtf8(man.readAllStandardOutput()).simplified();
        for (const ProgramOption &option : programOptions()) {
            // Backticks are markup in the option texts and are not part of what man or --help
            // shows.
            const QString text = QString(option.text).remove('`');
            // A hidden option must appear in neither the manual page nor --help; every other
            // option must appear in both.
            QCOMPARE(shown.contains(text), !option.hidden);
            QCOMPARE(helpText().simplified().contains(text), !option.hidden);
        }
    }

private:
    // A copy of the sample data in a fresh folder; returns its database file.
    QString copySample(const QString &folder) {
        const QString path = TDataModule1::databasePath(folder);
        QDir().mkpath(QFileInfo(path).path());
        // An empty path means that the copy failed.
        if (!QFile::copy(TDataModule1::databasePath(sample_.path()), path))
            return {};
        return path;
    }

    // How the table and its indexes are made, and its version stamp.
    static QStringList schemaOf(const QString &path, const QString &table) {
        Database db(path);
        db.open(Database::Mode::ReadOnly);
        Statement query = db.prepare("SELECT type || ' ' || name || ': ' || sql FROM sqlite_master "
                                     "WHERE tbl_name = ? ORDER BY name");
        query.bind(1, table);
        QStringList made;
        while (query.step())
            made << query.column(0).toString();
        // The version stamp is added last, so a remade table with the wrong stamp fails the
        // comparison too.
        const Database::Version stamp = db.version(table);
        return made << QStringLiteral("version %1.%2").arg(stamp.major).arg(stamp.minor);
    }

    // The first value of a query's first row, as text.
    static QString valueOf(const QString &path, const QString &sql) {
        Database db(path);
        db.open(Database::Mode::ReadOnly);
        Statement query = db.prepare(sql);
        return query.step() ? query.column(0).toString() : QString();
    }

    // The drop runs through the external sqlite3 shell, as another process would, and the shell
    // must exit with 0.
    static void dropTable(const QString &path, const QString &table) {
        QCOMPARE(QProcess::execute("sqlite3", {path, "DROP TABLE " + table}), 0);
    }

    // A report without the line counts as 0 show dates put back.
    static int restoredShowDates(const QString &report) {
        const QRegularExpressionMatch match =
            QRegularExpression("(\\d+) show dates were put back").match(report);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    // 0 when no table of that name exists.
    static int rootPage(const QString &path, const QString &table) {
        Database db(path);
        db.open(Database::Mode::ReadOnly);
        Statement root = db.prepare("SELECT rootpage FROM sqlite_master WHERE name = ?");
        root.bind(1, table);
        return root.step() ? int(root.columnInt64(0)) : 0;
    }

    // How many cells the page held in the sample: the rows it can take with it.
    int cellsOnPage(int page) {
        QFile file(TDataModule1::databasePath(sample_.path()));
        // Page 1's tree header follows the 100-byte file header, while other pages start with
        // their header.
        if (!file.open(QIODevice::ReadOnly) ||
            !file.seek((page - 1) * 4096 + (page == 1 ? 100 : 0)))
            return 0;
        const QByteArray header = file.read(5);
        // Bytes 3 and 4 of a SQLite tree page header hold its cell count, big-endian: 0x00 and
        // 0x2A give 42.
        return (uchar(header[3]) << 8) | uchar(header[4]);
    }

    // The sample folder shared by all the tests; most of them work on copies of its database file.
    QTemporaryDir sample_;
};

// No QApplication is made here, since the desktop program runs only as a child process.
QTEST_GUILESS_MAIN(CliTests)
#include "cli_tests.moc"
