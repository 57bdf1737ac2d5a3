/*
 * Tests the Table cursor and the data module's tables, each test over a fresh store: names kept
 * exactly as typed, each list's rule for unique names and letter case, one row per user and date,
 * checks on field values, numbers never reused, walks by index and range, change signals, cursors
 * sharing one database, rollback and looked-up names. Failures are compared by kind:
 * storeErrorKind runs the work and turns a StoreError into its kind as a number. Tests that call
 * reopen check what reached the file, not only what a cursor holds.
 */
#include "StoreFixture.h"
#include "store/Names.h"
#include "store_tests.h"

#include <QSignalSpy>

namespace {

// Returns -1 when the work ends without a StoreError, so a row that expects no refusal compares
// against -1. Any other exception is not caught and ends the test.
int storeErrorKind(const std::function<void()> &work) {
    try {
        work();
    } catch (const StoreError &error) {
        return int(error.kind());
    }
    return -1;
}

} // namespace

// Names that would break a query built by pasting text in, or match more than themselves as a LIKE
// pattern, must be stored and found back unchanged.
void TableTests::namesAreStoredAndFoundAsTyped_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("quote") << "Tom O'Reilly";
    QTest::newRow("double quote") << "The \"Big\" Show";
    QTest::newRow("percent") << "100% Pony";
    QTest::newRow("sql") << "x'); DROP TABLE Shows; --";
    QTest::newRow("like pattern") << "_%_";
    QTest::newRow("accents") << QString::fromUtf8("Zoë Ærøskøbing");
}

void TableTests::namesAreStoredAndFoundAsTyped() {
    QFETCH(QString, name);
    StoreFixture store;
    Table *shows = store.data().ShowTable;
    // An empty index name sorts by name, so findKey below looks the show up by its name.
    shows->setIndexName(QString());
    // A second show makes findKey choose between rows, and the count of 2 after reopening shows
    // that no name, the SQL-like one included, changed any other row.
    store.add(shows, {{"Show", "Another"}});
    const int number = store.add(shows, {{"Show", name}});
    // Reopening reads back from the file; the table pointer is fetched again from the reopened
    // data module.
    store.reopen();
    shows = store.data().ShowTable;
    shows->setIndexName(QString());
    QVERIFY(shows->findKey({name}));
    QCOMPARE(shows->asString("Show"), name);
    QCOMPARE(shows->asInt("ShowNum"), number);
    QCOMPARE(shows->recordCount(), 2);
}

// Every list refuses the same name twice; only users and shows also refuse it in another letter
// case.
void TableTests::uniqueNamesFollowEachListsCaseRule_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("otherCaseRefused");
    QTest::newRow("users") << "Users"
                           << "User" << true;
    QTest::newRow("shows") << "Shows"
                           << "Show" << true;
    QTest::newRow("classes") << "Classes"
                             << "Class" << false;
    QTest::newRow("horses") << "Horses"
                            << "Horse" << false;
    QTest::newRow("judges") << "Judges"
                            << "Judge" << false;
    QTest::newRow("point systems") << "PointSystems"
                                   << "PointSystem" << false;
}

void TableTests::uniqueNamesFollowEachListsCaseRule() {
    QFETCH(QString, table);
    QFETCH(QString, field);
    QFETCH(bool, otherCaseRefused);
    StoreFixture store;
    // A cursor of its own on the named table, so every list is driven the same way.
    Table cursor(store.data().database(), table);
    cursor.open();
    store.add(&cursor, {{field, "Blue Ribbon"}});
    QCOMPARE(storeErrorKind([&] {
                 store.add(&cursor, {{field, "Blue Ribbon"}});
             }),
             int(StoreErrorKind::KeyViolation));
    // The refused insert is still pending and is cancelled before the next add.
    cursor.cancel();
    // -1 here means the name in other letters' case was accepted.
    const int otherCase = storeErrorKind([&] { store.add(&cursor, {{field, "BLUE ribbon"}}); });
    QCOMPARE(otherCase, otherCaseRefused ? int(StoreErrorKind::KeyViolation) : -1);
}

// The lists that ignore letter case fold every letter as Qt folds it, without the rules of any
// language; the other lists keep every spelling apart.
void TableTests::caseBlindNamesFoldEveryLetter_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("accented user") << "Users" << u"Renée"_qs << u"RENÉE"_qs << true;
    QTest::newRow("accented show")
        << "Shows" << u"Coupe de Genève"_qs << u"COUPE DE GENÈVE"_qs << true;
    QTest::newRow("capital sharp s") << "Users" << u"Straße"_qs << u"STRAẞE"_qs << true;
    QTest::newRow("sharp s is not ss") << "Users" << u"Straße"_qs << u"STRASSE"_qs << false;
    QTest::newRow("greek") << "Shows" << u"Σοφία"_qs << u"ΣΟΦΊΑ"_qs << true;
    QTest::newRow("greek final sigma") << "Users" << u"Σοφίας"_qs << u"ΣΟΦΊΑΣ"_qs << true;
    QTest::newRow("dotted capital i") << "Users" << u"istanbul"_qs << u"İstanbul"_qs << false;
    QTest::newRow("dotless small i") << "Users" << u"ıstanbul"_qs << u"ISTANBUL"_qs << false;
    QTest::newRow("plain i") << "Users" << u"Istanbul"_qs << u"ISTANBUL"_qs << true;
    QTest::newRow("classes keep spellings") << "Classes" << u"Renée"_qs << u"RENÉE"_qs << false;
}

void TableTests::caseBlindNamesFoldEveryLetter() {
    QFETCH(QString, table);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    StoreFixture store;
    Table cursor(store.data().database(), table);
    cursor.open();
    // The name field is the table name without its last letter, e.g. Users gives User; Classes is
    // the exception, whose field is Class and not Classe.
    const QString field = table == "Classes" ? "Class" : table.chopped(1);
    store.add(&cursor, {{field, first}});
    const int kind = storeErrorKind([&] { store.add(&cursor, {{field, second}}); });
    QCOMPARE(kind, refused ? int(StoreErrorKind::KeyViolation) : -1);
    cursor.cancel();
    if (refused) // what a rename is checked against
        QVERIFY(cursor.rowWithSameName(second) != 0);
}

// A book written before every letter was folded keeps both names; each row can still be changed,
// and renaming one of them ends the clash.
void TableTests::olderNamesDifferingInCaseStay() {
    StoreFixture store;
    store.closeData();
    // Written straight into the file while the data is closed, so the store's check on new names
    // never sees the pair.
    execOn(store.databasePath(), "INSERT INTO Users (User) VALUES ('Renée'), ('RENÉE')");
    store.reopen();
    Database &db = store.data().database();
    // namesDifferingInCase lists each group of names in the list that differ only in letter case.
    QCOMPARE(namesDifferingInCase(db, "Users", "User"),
             QList<QStringList>({{u"Renée"_qs, u"RENÉE"_qs}}));
    Table *users = store.data().UserTable;
    QVERIFY(users->findKey({u"RENÉE"_qs}));
    // Changing another field still posts although the row's name clashes with another.
    users->edit();
    users->setValue("WantPassword", false);
    users->post();
    users->edit();
    users->setValue("User", u"Renée B"_qs);
    users->post();
    // After the rename no pair is left to report.
    QVERIFY(namesDifferingInCase(db, "Users", "User").isEmpty());
}

void TableTests::oneRowPerUserAndDate() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    const int anna = store.addUser("Anna");
    const int bob = store.addUser("Bob");
    const QDate day(2026, 5, 2);
    // Lifts the ranges the data module keeps on these tables so rows for both users can be added.
    data.JournalTable->cancelRange();
    data.UserShowTable->cancelRange();
    store.add(data.JournalTable, {{"UserNum", anna}, {"Date", day}, {"Memo", "{\\rtf1 a}"}});
    store.add(data.JournalTable, {{"UserNum", bob}, {"Date", day}, {"Memo", "{\\rtf1 b}"}});
    // The key is user and date: another user may share the date but the same user may not, for
    // journal entries and for show dates alike.
    QCOMPARE(storeErrorKind([&] {
                 store.add(data.JournalTable, {{"UserNum", anna}, {"Date", day}});
             }),
             int(StoreErrorKind::KeyViolation));
    data.JournalTable->cancel();
    store.addShowDate(anna, day, 1);
    store.addShowDate(bob, day, 1);
    QCOMPARE(storeErrorKind([&] { store.addShowDate(anna, day, 2); }),
             int(StoreErrorKind::KeyViolation));
}

void TableTests::fieldValuesAreCheckedNotCut() {
    StoreFixture store;
    Table *users = store.data().UserTable;
    users->insert();
    // The user name holds at most 30 characters: 31 are refused with FieldTooLong rather than cut,
    // and 30 are kept whole.
    QCOMPARE(storeErrorKind([&] { users->setValue("User", QString(31, 'x')); }),
             int(StoreErrorKind::FieldTooLong));
    // A NUL, a tab or a newline inside a name is refused by the database engine.
    for (const QString &control :
         {QString::fromUtf8("An\0na", 5), QString("An\tna"), QString("Anna\n")})
        QCOMPARE(storeErrorKind([&] { users->setValue("User", control); }),
                 int(StoreErrorKind::Engine));
    users->setValue("User", QString(30, 'x'));
    QCOMPARE(users->asString("User").size(), 30);
    users->clearValue("User");
    // An empty required field is refused only when the row is posted, not when it is cleared.
    QCOMPARE(storeErrorKind([&] { users->post(); }), int(StoreErrorKind::FieldRequired));
    users->setValue("User", "   ");
    users->post(); // blanks are a value; the dialogs refuse them
    QCOMPARE(users->recordCount(), 1);
    // After post the cursor is browsing, so setting a value without edit or insert first is
    // refused.
    QCOMPARE(storeErrorKind([&] { users->setValue("User", "Anna"); }),
             int(StoreErrorKind::NotEditing));

    Table *results = store.data().ResultsTable;
    results->insert();
    // The engine refuses 40000 for Place, while 3 is accepted.
    QCOMPARE(storeErrorKind([&] { results->setValue("Place", 40000); }),
             int(StoreErrorKind::Engine));
    results->setValue("Place", 3);
    QVERIFY(results->isNull("NumRiders"));
    QCOMPARE(results->asInt("NumRiders"), 0); // an empty integer reads as 0
    results->cancel();
}

void TableTests::autoNumbersAreNeverReused() {
    StoreFixture store;
    Table *horses = store.data().HorsesTable;
    store.add(horses, {{"Horse", "Dusty"}});
    const int second = store.add(horses, {{"Horse", "Pepper"}});
    // The last row, the second horse, is deleted and the store reopened; the next horse still gets
    // the number one past it, not the deleted one's.
    horses->last();
    horses->deleteRecord();
    store.reopen();
    QCOMPARE(store.add(store.data().HorsesTable, {{"Horse", "Biscuit"}}), second + 1);
}

void TableTests::walksFollowTheIndexAndRange() {
    StoreFixture store;
    Table *classes = store.data().ClassTable;
    // Classes are numbered in the order added, so the ClassNum range 2 to 3 holds the second and
    // third added.
    for (const char *name : {"Trail", "Hunter", "Walk-Trot", "Equitation"})
        store.add(classes, {{"Class", name}});
    classes->setIndexName(QString()); // by name, keeping the current row
    QCOMPARE(classes->asString("Class"), QString("Equitation"));
    QCOMPARE(columnOf(classes, "Class"),
             QVariantList({"Equitation", "Hunter", "Trail", "Walk-Trot"}));
    QStringList walked;
    // Walking by name ends with eof on the last row, record number 4; prior from there moves to
    // the third name.
    for (classes->first(); !classes->eof(); classes->next())
        walked << classes->asString("Class");
    QCOMPARE(walked, QStringList({"Equitation", "Hunter", "Trail", "Walk-Trot"}));
    QCOMPARE(classes->recordNumber(), 4);
    classes->prior();
    QCOMPARE(classes->asString("Class"), QString("Trail"));
    const Table::Bookmark trail = classes->bookmark();
    // Switching the index keeps the current row.
    classes->setIndexName("ClassNum");
    QCOMPARE(classes->asString("Class"), QString("Trail"));
    classes->setRange({2}, {3});
    QCOMPARE(columnOf(classes, "Class"), QVariantList({"Hunter", "Walk-Trot"}));
    QCOMPARE(classes->columnValues("Class"), QVariantList({"Hunter", "Walk-Trot"}));
    // A bookmark outside the current range cannot be gone to; once the range is lifted it can.
    QVERIFY(!classes->gotoBookmark(trail)); // outside the range
    classes->cancelRange();
    QVERIFY(classes->gotoBookmark(trail));
    QCOMPARE(classes->recordCount(), 4);
}

void TableTests::partialKeyRanges() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    const int anna = store.addUser("Anna");
    const int bob = store.addUser("Bob");
    data.JournalTable->cancelRange();
    for (const QDate &day : {QDate(2025, 1, 1), QDate(2026, 7, 4), QDate(9999, 12, 31)})
        for (int user : {anna, bob})
            store.add(data.JournalTable, {{"UserNum", user}, {"Date", day}});
    Table *journal = data.JournalTable;
    // A start key of the user number alone and an end key of user plus date take that user's rows
    // up to the date: two of the three.
    journal->setRange({bob}, {bob, QDate(2026, 12, 31)});
    QCOMPARE(columnOf(journal, "Date"), QVariantList({QDate(2025, 1, 1), QDate(2026, 7, 4)}));
    // With both keys just the user number, all three of that user's rows are in range.
    journal->setRange({anna}, {anna});
    QCOMPARE(journal->recordCount(), 3);
    QVERIFY(journal->findKey({anna, QDate(2026, 7, 4)}));
    QVERIFY(!journal->findKey({bob, QDate(2026, 7, 4)})); // Bob's row is outside the range
    // Null keys match no row, leaving the table empty with eof and bof both true.
    journal->setRange({QVariant()}, {QVariant()});
    QVERIFY(journal->isEmpty());
    QVERIFY(journal->eof() && journal->bof());
    // A closed table takes a range for when it opens, and reads only the rows inside it.
    journal->close();
    journal->setRange({bob}, {bob, QDate(2026, 12, 31)});
    journal->open();
    QCOMPARE(journal->columnValues("Date"), QVariantList({QDate(2025, 1, 1), QDate(2026, 7, 4)}));
    QCOMPARE(journal->asDate("Date"), QDate(2025, 1, 1));
}

void TableTests::signalsTellRowAndFieldChanges() {
    StoreFixture store;
    Table *horses = store.data().HorsesTable;
    store.add(horses, {{"Horse", "Dusty"}});
    store.add(horses, {{"Horse", "Pepper"}});
    // dataChanged carries a field name for a one-field change and an empty name for a whole-row
    // change.
    QSignalSpy changes(horses, &Table::dataChanged);
    QSignalSpy states(horses, &Table::stateChanged);
    horses->first();
    horses->prior(); // already on the first row: nothing moves
    // first() signals one change; prior() on the first row adds none.
    QCOMPARE(changes.count(), 1);
    horses->edit();
    horses->setValue("Horse", "Dusty Rose");
    QCOMPARE(changes.last().first().toString(), QString("Horse"));
    horses->post();
    QCOMPARE(changes.last().first().toString(), QString());
    // edit() and post() each change the state once.
    QCOMPARE(states.count(), 2);

    changes.clear();
    // While controls are disabled no change is signalled; enabling them sends exactly one, for
    // wherever the cursor ended.
    horses->disableControls();
    horses->next();
    horses->first();
    QCOMPARE(changes.count(), 0);
    horses->enableControls();
    QCOMPARE(changes.count(), 1);
    QCOMPARE(horses->asString("Horse"), QString("Dusty Rose"));
}

void TableTests::cursorsSeeEachOthersWrites() {
    StoreFixture store;
    Table *users = store.data().UserTable;
    store.addUser("Bob");
    // A second cursor on Users adds a name; the data module's own cursor counts it at once and,
    // sorting by name, shows it first.
    Table second(store.data().database(), "Users");
    second.open();
    store.add(&second, {{"User", "Anna"}});
    QCOMPARE(users->recordCount(), 2);
    users->first();
    QCOMPARE(users->asString("User"), QString("Anna"));
}

void TableTests::rollbackLeavesNoTrace() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    data.ShowTable->cancelRange();
    store.add(data.ShowTable, {{"Show", "County Fair"}, {"UsedNum", 0}});
    Database &db = data.database();
    // Inside the transaction a show is added, the first show's counter moved and an insert left
    // half typed; rollback undoes all three, ends the insert so the cursor is browsing, and
    // reopening confirms nothing reached the file.
    db.startTransaction();
    QVERIFY(db.inTransaction());
    store.add(data.ShowTable, {{"Show", "Maple Leaf"}, {"UsedNum", 0}});
    data.ShowTable->first();
    data.AdjustShowUsed(1);
    data.ShowTable->insert();
    data.ShowTable->setValue("Show", "Half typed");
    db.rollback();
    QVERIFY(!db.inTransaction());
    QVERIFY(data.ShowTable->browsing());
    QCOMPARE(data.ShowTable->recordCount(), 1);
    QCOMPARE(data.ShowTable->asString("Show"), QString("County Fair"));
    QCOMPARE(data.ShowTable->asInt("UsedNum"), 0);
    store.reopen();
    store.data().ShowTable->cancelRange();
    QCOMPARE(store.data().ShowTable->recordCount(), 1);
}

void TableTests::lookedUpNamesFollowTheirLists() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    const int trail = store.add(data.ClassTable, {{"Class", "Trail"}});
    const int dusty = store.add(data.HorsesTable, {{"Horse", "Dusty"}});
    const int anna = store.addUser("Anna");
    store.add(
        data.ResultsTable,
        {{"UserNum", anna}, {"Date", QDate(2026, 5, 1)}, {"ClassNum", trail}, {"HorseNum", dusty}});
    // The second result names class 99, which no row has, so its looked-up class name is null.
    store.add(data.ResultsTable,
              {{"UserNum", anna}, {"Date", QDate(2026, 5, 1)}, {"ClassNum", 99}});
    data.ResultsTable->first();
    QCOMPARE(data.ResultsTable->asString("ClassName"), QString("Trail"));
    QCOMPARE(data.ResultsTable->asString("HorseName"), QString("Dusty"));
    QVERIFY(data.ResultsTable->valueAt(1, "ClassName").isNull()); // no class 99
    // Renaming the class shows in the results' looked-up name without moving or reopening the
    // results table.
    data.ClassTable->first();
    data.ClassTable->edit();
    data.ClassTable->setValue("Class", "Trail Class");
    data.ClassTable->post();
    QCOMPARE(data.ResultsTable->valueAt(0, "ClassName").toString(), QString("Trail Class"));
}
