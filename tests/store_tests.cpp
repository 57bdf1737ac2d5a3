/*
 * Runs the five store test classes in one process and exits with 1 when any test failed, 0
 * otherwise. execOn runs SQL straight on a database file, outside the store, and fails the calling
 * test with SQLite's own error message.
 */
#include "store_tests.h"

#include "StoreFixture.h"

#include <QCoreApplication>
#include <sqlite3.h>

void execOn(const QString &path, const QString &sql) {
    sqlite3 *db = nullptr;
    QVERIFY(sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    TableTests table;
    SchemaTests schema;
    DataModuleTests dataModule;
    PointsTests points;
    ShowDateEditTests showDateEdit;
    int failed = 0;
    // Every class is run with the same arguments, and the failure counts QtTest returns are added
    // up.
    for (QObject *tests :
         std::initializer_list<QObject *>{&table, &schema, &dataModule, &points, &showDateEdit})
        failed += QTest::qExec(tests, argc, argv);
    return failed == 0 ? 0 : 1;
}
