/*
 * Checks how the data module builds and upgrades its SQLite file. Each test prepares a database
 * file, reads back table versions, column lists and row counts through infoOf, and compares them
 * with what it expects. Most tests edit the fixture's file directly: they close the data first,
 * change the file with raw SQL through execOn, then reopen it so that the schema code runs again
 * on the altered file. The helpers in the anonymous namespace collect one table's facts, format a
 * version as major.minor, and write a file in an older layout by hand.
 */
#include "StoreFixture.h"
#include "store/Schema.h"
#include "store_tests.h"

#include <QDir>
#include <QFile>

namespace {

// Snapshot of one table as the assertions need it: the version recorded for it, its column names
// in the order the database reports them, and its row count.
struct TableInfo {
    Database::Version version;
    QStringList columns;
    qint64 rows = 0;
};

// Builds a TableInfo from the database's version and column lists plus a count query. The table
// name is double-quoted so it is taken literally. One step is enough because count(*) always
// yields exactly one row.
TableInfo infoOf(TDataModule1 &data, const QString &table) {
    Database &db = data.database();
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    count.step();
    return {db.version(table), db.columnNames(table), count.columnInt64(0)};
}

// Formats a version so comparisons read as one string; major 3 and minor 1 give "3.1".
QString versionText(const Database::Version &version) {
    return QStringLiteral("%1.%2").arg(version.major).arg(version.minor);
}

// A hand-made file as an older release left it: Users, Results and UserShows at version 2.0,
// Results and UserShows without their judge and point system.
void writeOlderFile(const QString &path) {
    // The folder must exist before SQLite can create the file inside it.
    QDir().mkpath(QFileInfo(path).path());
    // The Results sequence is set to 10 although only AutoInc 1 and 2 are used. This lets the
    // upgrade test tell whether the rebuilt table keeps the highest number ever issued rather than
    // the highest number present.
    execOn(path, QStringLiteral(
                     "CREATE TABLE TableVersions (TableName TEXT PRIMARY KEY COLLATE NOCASE, "
                     "Major INTEGER NOT NULL, Minor INTEGER NOT NULL);"
                     "CREATE TABLE Users (User TEXT COLLATE NOCASE NOT NULL, UserNum INTEGER "
                     "PRIMARY KEY AUTOINCREMENT, Password TEXT, WantPassword INTEGER);"
                     "CREATE UNIQUE INDEX Users_Primary ON Users (User);"
                     "CREATE TABLE Results (UserNum INTEGER, Date TEXT, AutoInc INTEGER PRIMARY "
                     "KEY AUTOINCREMENT, ShowNum INTEGER, ClassNum INTEGER, HorseNum INTEGER, "
                     "Place INTEGER, NumRiders INTEGER);"
                     "CREATE UNIQUE INDEX Results_Primary ON Results (UserNum, Date, AutoInc);"
                     "CREATE INDEX Results_DateIndex ON Results (UserNum, Date);"
                     "CREATE TABLE UserShows (UserNum INTEGER, Date TEXT, ShowNum INTEGER);"
                     "CREATE UNIQUE INDEX UserShows_Primary ON UserShows (UserNum, Date);"
                     "INSERT INTO Users VALUES ('Anna', 1, NULL, 0);"
                     "INSERT INTO UserShows VALUES (1, '2001-05-06', 4);"
                     "INSERT INTO Results VALUES (1, '2001-05-06', 1, 4, 2, 3, 1, 9);"
                     "INSERT INTO Results VALUES (1, '2001-05-06', 2, 4, 5, 3, 0, 9);"
                     "UPDATE sqlite_sequence SET seq = 10 WHERE name = 'Results';"
                     "INSERT INTO TableVersions VALUES ('Users', 2, 0), ('Results', 2, 0), "
                     "('UserShows', 2, 0);"));
}

} // namespace

void SchemaTests::firstStartCreatesEverything() {
    StoreFixture store;
    QVERIFY(QFileInfo(store.databasePath()).isFile());
    for (const QString &name : Schema::openOrder()) {
        const TableInfo info = infoOf(store.data(), name);
        const bool newer = name == "Results" || name == "UserShows";
        QCOMPARE(versionText(info.version), QString(newer ? "3.1" : "3.0"));
        QCOMPARE(info.rows, name == "PointSystems" ? 3 : 0);
    }
    // Seeded point systems: row 1 uses no points and cannot be deleted, rows 2 and 3 give 6 and 8
    // points for first place, and only row 3 has a value for Seventh.
    Table *systems = store.data().PointSystemsTable;
    QCOMPARE(columnOf(systems, "PointSystemNum"), QVariantList({1, 2, 3}));
    QCOMPARE(columnOf(systems, "PointSystem"),
             QVariantList({"Points are Not Used", "First Place gets 6 Points",
                           "First Place gets 8 Points"}));
    QCOMPARE(columnOf(systems, "CanDelete"), QVariantList({false, true, true}));
    QCOMPARE(columnOf(systems, "Seventh"), QVariantList({QVariant(), QVariant(), 2}));
    QCOMPARE(columnOf(systems, "First"), QVariantList({QVariant(), 6, 8}));
    // UsedNum stays null on seeding, checked on the third row (index 2).
    QVERIFY(systems->valueAt(2, "UsedNum").isNull());
}

// An older file at 2.0 is raised to 3.0 for Users and to 3.1 for Results and UserShows. Results
// and UserShows gain JudgeNum and PointSystemNum as their last two columns, and existing rows keep
// their values with JudgeNum null.
void SchemaTests::olderTablesAreUpgraded() {
    QTemporaryDir dir;
    writeOlderFile(TDataModule1::databasePath(dir.path()));
    TDataModule1 data(dir.path());
    data.DataModule1Create();
    QCOMPARE(versionText(infoOf(data, "Users").version), QString("3.0"));
    for (const char *name : {"Results", "UserShows"}) {
        const TableInfo info = infoOf(data, name);
        QCOMPARE(versionText(info.version), QString("3.1"));
        QCOMPARE(info.columns.mid(info.columns.size() - 2),
                 QStringList({"JudgeNum", "PointSystemNum"}));
    }
    QCOMPARE(data.UserTable->asString("User"), QString("Anna"));
    QCOMPARE(columnOf(data.ResultsTable, "ClassNum"), QVariantList({2, 5}));
    QVERIFY(data.ResultsTable->isNull("JudgeNum"));
    // A new row posted here must get AutoInc 11, one past the sequence value 10 set in
    // writeOlderFile, not 3.
    data.ResultsTable->insert();
    data.ResultsTable->setValue("UserNum", 1);
    data.ResultsTable->setValue("Date", QDate(2001, 5, 6));
    data.ResultsTable->post();
    QCOMPARE(data.ResultsTable->asInt("AutoInc"), 11); // after the highest number ever issued
}

// Results is put back into its 3.0 shape and version while UserShows stays at 3.1. Reopening
// rebuilds Results to 10 columns and leaves UserShows with its 5.
void SchemaTests::onlyResultsAtThreeZeroIsRestructured() {
    StoreFixture store;
    store.closeData();
    execOn(store.databasePath(),
           "DROP TABLE Results; CREATE TABLE Results (UserNum INTEGER, Date TEXT, AutoInc INTEGER "
           "PRIMARY KEY AUTOINCREMENT, ShowNum INTEGER, ClassNum INTEGER, HorseNum INTEGER, Place "
           "INTEGER, NumRiders INTEGER); CREATE INDEX Results_DateIndex ON Results (UserNum, "
           "Date); UPDATE TableVersions SET Minor = 0 WHERE TableName = 'Results'");
    store.reopen();
    QCOMPARE(versionText(infoOf(store.data(), "Results").version), QString("3.1"));
    QCOMPARE(infoOf(store.data(), "Results").columns.size(), 10);
    QCOMPARE(versionText(infoOf(store.data(), "UserShows").version), QString("3.1"));
    QCOMPARE(infoOf(store.data(), "UserShows").columns.size(), 5);
}

// Emptying PointSystems makes the next open seed three rows, numbered 4 to 6 because the
// AUTOINCREMENT sequence still remembers 3. A table left holding only row 4 stays at one row.
void SchemaTests::pointSystemsAreSeededOnlyWhenEmpty() {
    StoreFixture store;
    store.closeData();
    execOn(store.databasePath(), "DELETE FROM PointSystems");
    store.reopen();
    QCOMPARE(columnOf(store.data().PointSystemsTable, "PointSystemNum"), QVariantList({4, 5, 6}));
    store.closeData();
    execOn(store.databasePath(), "DELETE FROM PointSystems WHERE PointSystemNum > 4");
    store.reopen();
    QCOMPARE(store.data().PointSystemsTable->recordCount(), 1);
}

// With only row 1 left and the sequence wound back to 1, reopening restores rows 2 and 3 with the
// same names as the first seeding.
void SchemaTests::aPartialSetOfPointSystemsIsCompleted() {
    StoreFixture store;
    const QVariantList names = columnOf(store.data().PointSystemsTable, "PointSystem");
    store.closeData();
    execOn(store.databasePath(), "DELETE FROM PointSystems WHERE PointSystemNum > 1; UPDATE "
                                 "sqlite_sequence SET seq = 1 WHERE name = 'PointSystems'");
    store.reopen();
    QCOMPARE(columnOf(store.data().PointSystemsTable, "PointSystem"), names);
    QCOMPARE(columnOf(store.data().PointSystemsTable, "PointSystemNum"), QVariantList({1, 2, 3}));
}

// Dropping Judges and its version row makes the next open create Judges alone at 3.0. Users keeps
// its row and Results its columns, which shows the other tables were not rebuilt.
void SchemaTests::aMissingTableAloneIsCreated() {
    StoreFixture store;
    store.addUser("Anna");
    const QStringList resultsColumns = infoOf(store.data(), "Results").columns;
    store.closeData();
    execOn(store.databasePath(),
           "DROP TABLE Judges; DELETE FROM TableVersions WHERE TableName = 'Judges'");
    store.reopen();
    QCOMPARE(versionText(infoOf(store.data(), "Judges").version), QString("3.0"));
    QCOMPARE(infoOf(store.data(), "Users").rows, 1);
    QCOMPARE(infoOf(store.data(), "Results").columns, resultsColumns);
}

// A plain file stands where a parent folder is needed, so the data folder cannot be made. Opening
// must throw a StoreError whose message names the folder.
void SchemaTests::aFolderThatCannotBeMadeLeavesNothing() {
    QTemporaryDir dir;
    QFile blocker(dir.filePath("plain-file"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = dir.filePath("plain-file/Haltrin");
    TDataModule1 data(folder);
    try {
        data.DataModule1Create();
        QFAIL("the data module opened in a folder that cannot exist");
    } catch (const StoreError &error) {
        QVERIFY2(error.message().contains(folder), qPrintable(error.message()));
    }
    // Nothing may be left behind: the temporary directory still holds only the blocking file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList({"plain-file"}));
}
