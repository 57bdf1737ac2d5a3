// Crash tests: each workload is killed just before its N-th write to the data folder (by the
// preload library in fault/), and the folder must then hold up: the file is sound, the usage
// counters match the rows, the built-in point systems are all there, --info answers, and the
// next start neither refuses for ever nor comes up empty. CI runs a spread of N; with
// HALTRIN_FAULT_EVERY_WRITE=1 (tools/crash-check.sh) every N is run.
#include "StoreFixture.h"
#include "UsageOracle.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int SampledKills = 8;

struct Workload {
    QString name;
    QString program;       // the executable run under the killer
    QStringList arguments; // FOLDER stands for the program folder
    bool onSample = false; // starts from a copy of the sample data

    QStringList argumentsFor(const QString &folder) const {
        QStringList filled = arguments;
        filled.replaceInStrings("FOLDER", folder);
        return filled;
    }
};

QProcessEnvironment killerEnvironment(const QString &folder, int killAt, const QString &count) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", qEnvironmentVariable("HALTRIN_WRITE_KILLER"));
    environment.insert("HALTRIN_KILL_FOLDER", QDir(folder).filePath("Data"));
    environment.insert("HALTRIN_KILL_AT", QString::number(killAt));
    if (!count.isEmpty())
        environment.insert("HALTRIN_KILL_COUNT", count);
    // An address-sanitized program does not mind a library loaded before its own runtime.
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
    return environment;
}

// Runs the program; true when it ended by itself (false when it was killed).
bool run(const QString &program, const QStringList &arguments,
         const QProcessEnvironment &environment, int *exitCode = nullptr, QString *err = nullptr) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        process.kill();
    if (exitCode)
        *exitCode = process.exitCode();
    if (err)
        *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit;
}

QString haltrin() {
    return qEnvironmentVariable("HALTRIN_EXE");
}

// The kills to try out of the writes the workload makes: every one, or a spread.
QList<int> killPoints(int writes) {
    QList<int> points;
    if (qEnvironmentVariableIntValue("HALTRIN_FAULT_EVERY_WRITE") == 1) {
        for (int n = 1; n <= writes; ++n)
            points << n;
        return points;
    }
    for (int i = 0; i < SampledKills; ++i)
        points << 1 + i * (writes - 1) / (SampledKills - 1);
    return points;
}

qint64 countOf(Database &db, const QString &sql) {
    Statement query = db.prepare(sql);
    return query.step() ? query.columnInt64(0) : -1;
}

} // namespace

class FaultTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QFileInfo(haltrin()).isExecutable());
        QVERIFY(QFileInfo::exists(qEnvironmentVariable("HALTRIN_WRITE_KILLER")));
        int exitCode = -1;
        QVERIFY(run(haltrin(), {"--folder", sample_.path(), "--sample-data"},
                    QProcessEnvironment::systemEnvironment(), &exitCode));
        QCOMPARE(exitCode, 0);
    }

    void killedBeforeAWrite_data() {
        QTest::addColumn<QString>("workload");
        QTest::newRow("sample data") << "sample data";
        QTest::newRow("show editor") << "show editor";
        QTest::newRow("repair") << "repair";
    }

    void killedBeforeAWrite() {
        QFETCH(QString, workload);
        const Workload work = workloadNamed(workload);
        QTemporaryDir counting;
        prepare(work, counting.path());
        const QString countFile = counting.filePath("writes");
        int exitCode = -1;
        QVERIFY(run(work.program, work.argumentsFor(counting.path()),
                    killerEnvironment(counting.path(), 0, countFile), &exitCode));
        QCOMPARE(exitCode, 0);
        QFile count(countFile);
        QVERIFY(count.open(QIODevice::ReadOnly));
        const int writes = count.readAll().trimmed().toInt();
        QVERIFY(writes > 0);
        for (const int killAt : killPoints(writes)) {
            QTemporaryDir dir;
            prepare(work, dir.path());
            const bool ended = run(work.program, work.argumentsFor(dir.path()),
                                   killerEnvironment(dir.path(), killAt, {}));
            QVERIFY2(!ended, qPrintable(QString("write %1 of %2 came no more").arg(killAt)));
            checkAfterKill(
                work, dir.path(),
                QString("%1, killed before write %2 of %3").arg(workload).arg(killAt).arg(writes));
            if (QTest::currentTestFailed())
                return;
        }
    }

private:
    Workload workloadNamed(const QString &name) const {
        if (name == "sample data")
            return {name, haltrin(), {"--folder", "FOLDER", "--sample-data"}};
        if (name == "repair")
            return {name, haltrin(), {"--folder", "FOLDER", "--repair"}, true};
        return {name, qEnvironmentVariable("HALTRIN_WORKER"), {"FOLDER", "show-date"}, true};
    }

    // A fresh folder, with the sample data (its index damaged, for the repair) when the
    // workload starts from it.
    void prepare(const Workload &work, const QString &folder) {
        if (!work.onSample)
            return;
        const QString path = TDataModule1::databasePath(folder);
        QDir().mkpath(QFileInfo(path).path());
        QVERIFY(QFile::copy(TDataModule1::databasePath(sample_.path()), path));
        if (work.name == "repair") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(30 * 4096)); // the last page: an index of the class results
            file.write(QByteArray(4096, '\xA5'));
        }
    }

    void checkAfterKill(const Workload &work, const QString &folder, const QString &where) {
        const QString path = TDataModule1::databasePath(folder);
        int exitCode = -1;
        QString err;
        if (QFileInfo::exists(path)) {
            run(haltrin(), {"--folder", folder, "--info"}, QProcessEnvironment::systemEnvironment(),
                &exitCode, &err);
            // A file left damaged on purpose may say so; anything else must be listed.
            QVERIFY2(exitCode == 0 || (work.name == "repair" && err.contains("--repair")),
                     qPrintable(where + ": --info: " + err));
        }
        if (work.name == "sample data") { // the filling is done again, or was complete
            run(haltrin(), {"--folder", folder, "--sample-data"},
                QProcessEnvironment::systemEnvironment(), &exitCode, &err);
            QVERIFY2(exitCode == 0 || err.contains("already holds"),
                     qPrintable(where + ": " + err));
        }
        startAndCheck(folder, where);
    }

    // The next start goes through (after a repair when it offers one) and finds the records.
    void startAndCheck(const QString &folder, const QString &where) {
        try {
            TDataModule1 data(folder);
            data.DataModule1Create();
        } catch (const StoreError &error) {
            QVERIFY2(error.kind() == StoreErrorKind::Corrupt,
                     qPrintable(where + ": " + error.message()));
            int exitCode = -1;
            QString err;
            run(haltrin(), {"--folder", folder, "--repair"},
                QProcessEnvironment::systemEnvironment(), &exitCode, &err);
            QVERIFY2(exitCode == 0, qPrintable(where + ": --repair: " + err));
        }
        try {
            TDataModule1 data(folder);
            data.DataModule1Create();
            Database &db = data.database();
            Statement check = db.prepare("PRAGMA integrity_check");
            QVERIFY(check.step());
            QVERIFY2(check.column(0).toString() == "ok", qPrintable(where));
            QVERIFY2(usageFaults(db).isEmpty(),
                     qPrintable(where + ": counters of " + usageFaults(db).join(", ")));
            QVERIFY2(countOf(db, "SELECT count(*) FROM PointSystems WHERE PointSystemNum <= 3") ==
                         3,
                     qPrintable(where + ": built-in point systems missing"));
            QVERIFY2(countOf(db, "SELECT count(*) FROM Users") == 3 &&
                         countOf(db, "SELECT count(*) FROM Results") >= 119,
                     qPrintable(where + ": the records are not all there"));
        } catch (const StoreError &error) {
            QFAIL(qPrintable(where + ": the start after a repair: " + error.message()));
        }
    }

    QTemporaryDir sample_;
};

QTEST_GUILESS_MAIN(FaultTests)
#include "fault_tests.moc"
