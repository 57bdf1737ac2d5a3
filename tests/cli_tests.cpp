// The command line and the faults the record store must survive, run against the real program.
#include "StoreFixture.h"
#include "UsageOracle.h"
#include "store/PointsQuery.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <sqlite3.h>

namespace {

struct Run {
    int exitCode = -1;
    QString out, err;
};

Run runHaltrin(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(qEnvironmentVariable("HALTRIN_EXE"), arguments);
    if (!process.waitForFinished(60000))
        process.kill();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The worker opens the folder and waits, holding it (and in "transaction" mode with a
// transaction half done), until it is killed.
class Worker {
public:
    Worker(const QString &folder, const char *mode) {
        process_.start(qEnvironmentVariable("HALTRIN_WORKER"), {folder, QString(mode)});
        ready_ = process_.waitForReadyRead(30000) && process_.readLine().trimmed() == "ready";
    }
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

QByteArray fileHash(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Overwrites the first page of an index with garbage, as a failing disk would.
void damageIndex(const QString &path, const char *index) {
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
    file.write(QByteArray(int(size), '\xA5'));
}

// The table lines of --info, without the path.
QStringList infoTables(const QString &folder) {
    const Run info = runHaltrin({"--folder", folder, "--info"});
    return info.out.split('\n', Qt::SkipEmptyParts).mid(1);
}

} // namespace

class CliTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo(qEnvironmentVariable("HALTRIN_EXE")).isExecutable());
        QVERIFY(sample_.isValid());
        QCOMPARE(runHaltrin({"--folder", sample_.path(), "--sample-data"}).exitCode, 0);
    }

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
            int before = 8;
            for (const QString &field : Points::placeFields()) {
                const int points = systems->valueAt(row, field).toInt();
                QVERIFY2(points >= 0 && points <= before,
                         qPrintable(systems->valueAt(row, "PointSystem").toString()));
                before = points;
            }
        }
    }

    void sampleDataRefusesAFolderWithData() {
        const QByteArray before = fileHash(TDataModule1::databasePath(sample_.path()));
        const Run again = runHaltrin({"--folder", sample_.path(), "--sample-data"});
        QCOMPARE(again.exitCode, 1);
        QVERIFY(again.err.contains("already holds"));
        QCOMPARE(fileHash(TDataModule1::databasePath(sample_.path())), before);
    }

    void aFolderThatCannotBeMade() {
        QTemporaryDir dir;
        QFile(dir.filePath("file")).open(QIODevice::WriteOnly);
        for (const char *mode : {"--sample-data", "--repair"}) {
            const Run run = runHaltrin({"--folder", dir.filePath("file/Haltrin"), mode});
            QCOMPARE(run.exitCode, 1);
            QVERIFY2(run.err.contains(dir.filePath("file/Haltrin")), qPrintable(run.err));
        }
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
        QProcess::execute("chattr", {"-i", data});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("Cannot write in the data folder '" + data + "'"),
                 qPrintable(run.err));
        QVERIFY(QDir(data).isEmpty());
    }

    void infoOnAFolderWithoutData() {
        QTemporaryDir dir;
        const Run info = runHaltrin({"--folder", dir.path(), "--info"});
        QCOMPARE(info.exitCode, 1);
        QVERIFY(!info.err.isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void aKilledTransactionLeavesNothing() {
        QTemporaryDir dir;
        {
            Worker worker(dir.path(), "transaction");
            QVERIFY(worker.ready());
            QVERIFY(QFileInfo::exists(TDataModule1::databasePath(dir.path()) + "-journal"));
        }
        TDataModule1 data(dir.path());
        data.DataModule1Create();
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
        const QStringList kept = QDir(QFileInfo(path).path()).entryList({"*.damaged-*"});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileHash(QFileInfo(path).path() + "/" + kept.first()), damaged);
        QCOMPARE(infoTables(dir.path()), tables); // every row is back
        TDataModule1 data(dir.path());
        data.DataModule1Create();
        data.ResultsTable->insert();
        data.ResultsTable->setValue("UserNum", 1);
        data.ResultsTable->post();
        QVERIFY(data.ResultsTable->asInt("AutoInc") > 119); // numbers go on after the old ones
    }

    void withoutADisplayItSaysSo() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(variable);
        QTemporaryDir dir;
        const Run run = runHaltrin({"--folder", dir.path()}, environment);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.trimmed().count('\n'), 0);
        QVERIFY(run.err.contains("display"));
    }

private:
    QTemporaryDir sample_;
};

QTEST_GUILESS_MAIN(CliTests)
#include "cli_tests.moc"
