/*
 * Checks the data module's point lookups against a fresh StoreFixture per test: PointsForPlace and
 * PointsText read the point system that findKey has made current on PointSystemsTable, and the
 * point query opened by OpenPointQuery lists a user's classes of one show in the year of a date.
 * TotalPoints then sums that query into PointTotal and puts the cursor back on its first row, and
 * ClosePointQuery shuts the query.
 */
#include "StoreFixture.h"
#include "store_tests.h"

namespace {

// Positions the point systems on a system and asks the data module for a place's points.
int pointsUnder(TDataModule1 &data, int system, int place) {
    // -1 keeps an unknown system apart from a place worth 0 points, so a bad row number fails the
    // comparison instead of passing as "no points".
    if (!data.PointSystemsTable->findKey({system}))
        return -1;
    return data.PointsForPlace(place);
}

// One row of the point query as the test compares it; points stay a QVariant so that a row listed
// without points (null) differs from a row worth 0.
struct QueryRow {
    QDate date;
    int classNum;
    QVariant points;
    bool operator==(const QueryRow &) const = default;
};

// Walks the query from first to end, so it leaves the cursor past the last row; TotalPoints is
// expected to bring it back.
QList<QueryRow> rowsOf(TDataModule1 &data) {
    QList<QueryRow> rows;
    for (data.PointQuery->first(); !data.PointQuery->eof(); data.PointQuery->next())
        rows << QueryRow{data.PointQuery->value("Date").toDate(),
                         data.PointQuery->value("ClassNum").toInt(),
                         data.PointQuery->value("Points")};
    return rows;
}

// QTest finds this overload by argument lookup to print QueryRow values in a failed QCOMPARE, and
// frees the string with delete[], hence qstrdup.
char *toString(const QueryRow &row) {
    return qstrdup(qPrintable(QStringLiteral("(%1, class %2, %3)")
                                  .arg(row.date.toString(Qt::ISODate))
                                  .arg(row.classNum)
                                  .arg(row.points.isNull() ? "empty" : row.points.toString())));
}

} // namespace

void PointsTests::pointsForPlace_data() {
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("points");
    // Under system 3, 1st place is worth 8 and 8th is worth 1; under system 2, 1st is worth 6 and
    // 7th is worth 0.
    QTest::newRow("8-point system, 1st") << 3 << 1 << 8;
    QTest::newRow("8-point system, 8th") << 3 << 8 << 1;
    QTest::newRow("6-point system, 1st") << 2 << 1 << 6;
    QTest::newRow("6-point system, 7th is empty") << 2 << 7 << 0;
    QTest::newRow("did not place") << 3 << 0 << 0;
    QTest::newRow("beyond 8th") << 3 << 9 << 0;
    QTest::newRow("points are not used") << 1 << 1 << 0;
}

void PointsTests::pointsForPlace() {
    QFETCH(int, system);
    QFETCH(int, place);
    QFETCH(int, points);
    StoreFixture store;
    QCOMPARE(pointsUnder(store.data(), system, place), points);
}

void PointsTests::pointsText_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 6 << "1 Point";
    QTest::newRow("two") << 5 << "2 Points";
    QTest::newRow("none") << 0 << "0 Points";
}

void PointsTests::pointsText() {
    QFETCH(int, place);
    QFETCH(QString, text);
    StoreFixture store;
    QVERIFY(store.data().PointSystemsTable->findKey({2}));
    QCOMPARE(store.data().PointsText(place), text);
}

// Anna's rows in March 2026 at show 1: class 2 placed 1st under system 3 for 8 points; class 1 did
// not place and is listed with no points; class 4 is listed with no points because system 99 does
// not exist. In June, class 1 placed 3rd under system 2 for 4 points. Classes under system 1 or
// with no system, the other show, last year and Bob stay out. The rows come in order of class and
// then date, and total 8 + 4 = 12.
void PointsTests::queryListsTheShowsClassesOfTheYear() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    for (const char *name : {"Trail", "Hunter", "Walk-Trot", "Crossrails"})
        store.add(data.ClassTable, {{"Class", name}});
    const int anna = store.addUser("Anna");
    const int bob = store.addUser("Bob");
    const QDate march(2026, 3, 1), june(2026, 6, 1), lastYear(2025, 6, 1);
    store.addResult(anna, march, 1, 2, 1, 3);
    store.addResult(anna, march, 1, 1, 0, 3);          // did not place: listed, no points
    store.addResult(anna, march, 1, 1, 2, 1);          // points are not used
    store.addResult(anna, march, 1, 3, 2, QVariant()); // no point system
    store.addResult(anna, march, 1, 4, 1, 99);         // a system that is gone: no points
    store.addResult(anna, june, 1, 1, 3, 2);
    store.addResult(anna, lastYear, 1, 1, 1, 3);
    store.addResult(anna, QDate(2026, 4, 1), 2, 1, 1, 3); // another show
    store.addResult(bob, march, 1, 1, 1, 3);              // another user
    QVERIFY(store.chooseUser("Anna"));
    data.OpenPointQuery(1, QDate(2026, 8, 15));
    QCOMPARE(rowsOf(data),
             QList<QueryRow>(
                 {{march, 1, QVariant()}, {june, 1, 4}, {march, 2, 8}, {march, 4, QVariant()}}));
    data.TotalPoints();
    QCOMPARE(data.PointTotal, 12);
    QCOMPARE(data.PointQuery->recordNumber(), 1); // back on the first row
    QCOMPARE(data.PointQuery->value("ClassName").toString(), QString("Trail"));
    // The date only picks the year: in 2025 the one row is class 1, 1st under system 3, so the
    // total is 8.
    data.OpenPointQuery(1, lastYear);
    data.TotalPoints();
    QCOMPARE(data.PointTotal, 8);
    data.ClosePointQuery();
    QVERIFY(!data.PointQuery->active());
}

// Rows under system 1, under no system and under system 0 all stay out, so the query has no rows
// and the total is 0.
void PointsTests::queryWithoutPointSystemsIsEmpty() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    const int anna = store.addUser("Anna");
    store.addResult(anna, QDate(2026, 3, 1), 1, 1, 1, 1);
    store.addResult(anna, QDate(2026, 3, 1), 1, 2, 1, QVariant());
    store.addResult(anna, QDate(2026, 3, 1), 1, 3, 1, 0);
    data.OpenPointQuery(1, QDate(2026, 3, 1));
    QCOMPARE(data.PointQuery->recordCount(), 0);
    data.TotalPoints();
    QCOMPARE(data.PointTotal, 0);
}
