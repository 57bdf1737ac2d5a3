/*
 * Tests the data module that narrows the per-user tables to the current user and fills the user
 * menu. StoreFixture gives each test a fresh store, and TwoRiders seeds two users with their rows.
 * RecordingLink stands in for the main window: it keeps an object for every menu entry the module
 * adds and counts calls that ask for user windows to be reopened. A link's data pointer must be
 * set before DataModule1Create, because adding an entry reads the module's current user.
 */
#include "StoreFixture.h"
#include "store_tests.h"

#include <QSignalSpy>

namespace {

// Stands in for the main window: records what the data module asks of it.
class RecordingLink : public MainFormLink {
public:
    // Names the object after the user row the module is on when it calls. The object stays owned
    // by entries, so the pointer returned lives as long as the link.
    QObject *AddUserItem() override {
        entries.push_back(std::make_unique<QObject>());
        entries.back()->setObjectName(data->UserTable->asString("User"));
        return entries.back().get();
    }
    // Only calls with reopen set to true are counted; calls with false leave closes as it is.
    void CloseUserWindows(bool reopen) override { closes += reopen ? 1 : 0; }

    TDataModule1 *data = nullptr; // the module this link is given to
    // Kept in call order, which is the menu order the tests compare.
    std::vector<std::unique_ptr<QObject>> entries;
    int closes = 0;
};

QStringList entryNames(const RecordingLink &link) {
    QStringList names;
    for (const auto &entry : link.entries)
        names << entry->objectName();
    return names;
}

// Two users with a journal entry, a photo and two show dates each; Bob's second date has no
// classes.
struct TwoRiders {
    // The show range is cancelled first so the three shows are added unfiltered.
    explicit TwoRiders(StoreFixture &store) {
        TDataModule1 &data = store.data();
        data.ShowTable->cancelRange();
        for (const char *show : {"Spring Show", "Summer Show", "Autumn Show"})
            store.add(data.ShowTable, {{"Show", show}, {"UsedNum", 0}});
        anna = store.addUser("Anna");
        bob = store.addUser("Bob");
        for (int user : {anna, bob}) {
            // The user number is used as the day of the date, so it must stay between 1 and 28.
            store.add(data.JournalTable, {{"UserNum", user}, {"Date", QDate(2026, 2, user)}});
            store.add(data.PhotoTable, {{"UserNum", user}, {"Photo", QString("/p/%1").arg(user)}});
        }
        store.addShowDate(anna, QDate(2026, 3, 1), 1);
        store.addResult(anna, QDate(2026, 3, 1), 1, 1, 1, 2);
        store.addShowDate(bob, QDate(2026, 4, 1), 2);
        store.addResult(bob, QDate(2026, 4, 1), 2, 1, 2, 2);
        // Bob's first date gets two classes, numbered 1 and 2, so a correct narrowing reads
        // exactly two result rows there.
        store.addResult(bob, QDate(2026, 4, 1), 2, 2, 3, 2);
        store.addShowDate(bob, QDate(2026, 5, 1), 3);
        // Reopening makes the module read the seeded rows afresh, with the first user, Anna,
        // current.
        store.reopen();
    }
    int anna = 0, bob = 0;
};

} // namespace

void DataModuleTests::rangesFollowTheCurrentUser() {
    StoreFixture store;
    const TwoRiders riders(store);
    TDataModule1 &data = store.data();
    QCOMPARE(data.UserTable->asString("User"), QString("Anna"));
    QCOMPARE(columnOf(data.UserShowTable, "UserNum"), QVariantList({riders.anna}));
    // Choosing Bob narrows the journal, photo and show-date tables to Bob's rows alone; the
    // current date is his earliest, 2026-04-01.
    QVERIFY(store.chooseUser("Bob"));
    QCOMPARE(columnOf(data.JournalTable, "UserNum"), QVariantList({riders.bob}));
    QCOMPARE(columnOf(data.PhotoTable, "UserNum"), QVariantList({riders.bob}));
    QCOMPARE(columnOf(data.UserShowTable, "UserNum"), QVariantList({riders.bob, riders.bob}));
    QCOMPARE(data.UserShowTable->asDate("Date"), QDate(2026, 4, 1));
    // Right after a change of user the classes of the user's first date are there, and its show
    QCOMPARE(data.ResultsTable->recordCount(), 2);
    // The show table is narrowed to the one show of the current date.
    QCOMPARE(columnOf(data.ShowTable, "Show"), QVariantList({"Summer Show"}));
    // Moving back to the same date reads its classes again and gives the same two rows.
    data.UserShowTable->first();
    QCOMPARE(columnOf(data.ResultsTable, "ClassNum"), QVariantList({1, 2}));
}

// Changing the user reads the classes of the user's first show date, not every class of the
// user: the later dates' classes stay unread until their date is chosen.
void DataModuleTests::changingTheUserReadsTheFirstDatesClasses() {
    StoreFixture store;
    const TwoRiders riders(store);
    // With a class on Bob's later date, reading all of Bob's classes would give three rows, not
    // the two expected below.
    store.addResult(riders.bob, QDate(2026, 5, 1), 3, 3, 1, 2);
    TDataModule1 &data = store.data();
    QVERIFY(store.chooseUser("Bob"));
    QCOMPARE(data.UserShowTable->asDate("Date"), QDate(2026, 4, 1));
    QCOMPARE(columnOf(data.ResultsTable, "Date"), QVariantList(2, QDate(2026, 4, 1)));
    // Only on reaching the later date is its single class read.
    data.UserShowTable->last();
    QCOMPARE(columnOf(data.ResultsTable, "ClassNum"), QVariantList({3}));
}

// Opening reads the per-user rows of the first user alone, once, however many users the menu
// lists: not every row before a user is chosen, nor every user's rows in turn.
void DataModuleTests::openingNarrowsToTheFirstUserOnce() {
    StoreFixture store;
    TwoRiders riders(store);
    store.addUser("Chloe");
    // The fixture's module closes the data so a second module can open the same folder.
    store.closeData();
    RecordingLink link;
    TDataModule1 linked(store.folder(), &link);
    link.data = &linked;
    QList<std::shared_ptr<QSignalSpy>> reads;
    // Spies are attached before DataModule1Create so every read during opening is counted.
    for (Table *table : linked.perUserTables())
        reads << std::make_shared<QSignalSpy>(table, &Table::rowsChanged);
    linked.DataModule1Create();
    // Chloe has no rows, yet she still gets a menu entry.
    QCOMPARE(entryNames(link), QStringList({"Anna", "Bob", "Chloe"}));
    for (const auto &read : reads)
        QVERIFY2(read->count() <= 2, "read at opening and for the first user, at most");
    QCOMPARE(columnOf(linked.UserShowTable, "UserNum"), QVariantList({riders.anna}));
    QCOMPARE(columnOf(linked.ResultsTable, "UserNum"), QVariantList({riders.anna}));
}

void DataModuleTests::aShowDateWithoutClasses() {
    StoreFixture store;
    TwoRiders riders(store);
    TDataModule1 &data = store.data();
    QVERIFY(store.chooseUser("Bob"));
    data.UserShowTable->last();
    QCOMPARE(data.UserShowTable->asDate("Date"), QDate(2026, 5, 1));
    QVERIFY(data.ResultsTable->isEmpty());
    // An empty class list also empties the show table.
    QVERIFY(data.ShowTable->isEmpty());
    // Going back to a date with classes fills both tables again, so the empty state does not
    // stick.
    data.UserShowTable->prior();
    QCOMPARE(columnOf(data.ShowTable, "Show"), QVariantList({"Summer Show"}));
}

void DataModuleTests::onlyAWholeRowChangeReappliesRanges() {
    // Runs on an empty temporary folder without the fixture, so the module makes its own tables.
    QTemporaryDir dir;
    RecordingLink link;
    TDataModule1 linked(dir.path(), &link);
    link.data = &linked;
    linked.DataModule1Create();
    linked.UserTable->insert();
    linked.UserTable->setValue("User", "Anna");
    QVERIFY(linked.UserTable->asBool("WantPassword")); // every new user is asked for one
    linked.UserTable->post();
    linked.UserTable->edit();
    // Counted from here, so the insert and post of Anna do not count.
    const int before = link.closes;
    linked.UserTable->setValue("Password", "SECRET");
    // Setting a field alone reopens nothing; only the post, a change to the whole row, reopens the
    // windows once.
    QCOMPARE(link.closes, before);
    linked.UserTable->post();
    QCOMPARE(link.closes, before + 1);
}

void DataModuleTests::fillUserMenuAddsOneEntryPerUser() {
    StoreFixture store;
    for (const char *name : {"Chloe", "anna", "Bob"})
        store.addUser(name);
    store.closeData();
    RecordingLink link;
    TDataModule1 linked(store.folder(), &link);
    link.data = &linked;
    linked.DataModule1Create();
    // Added as Chloe, anna, Bob but listed without regard to case; plain byte order would put anna
    // last.
    QCOMPARE(entryNames(link), QStringList({"anna", "Bob", "Chloe"}));
    // LastUserItem holds the object returned for the last entry.
    QCOMPARE(linked.LastUserItem.data(), link.entries.back().get());
    QCOMPARE(linked.UserTable->asString("User"), QString("anna"));
}

void DataModuleTests::countersMoveByDeltaAndMayFallBelowZero() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    data.ShowTable->cancelRange();
    store.add(data.ShowTable, {{"Show", "County Fair"}});
    QVERIFY(data.ShowTable->isNull("UsedNum"));
    data.AdjustShowUsed(-1);
    // A null counter is taken as 0, so 0 - 1 gives -1 rather than being clamped.
    QCOMPARE(data.ShowTable->value("UsedNum"), QVariant(-1));
    data.AdjustShowUsed(1);
    data.AdjustShowUsed(1);
    // Starting from -1, two steps of +1 give 1, and reopening shows the value was saved.
    store.reopen();
    // The range comes back after reopening, so it is cancelled again to reach the show.
    store.data().ShowTable->cancelRange();
    QCOMPARE(store.data().ShowTable->asInt("UsedNum"), 1);
}

void DataModuleTests::allTablesBrowsing() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    QVERIFY(data.AllTablesBrowsing());
    data.HorsesTable->insert();
    // A table being inserted into, or a closed table, is enough to make this false.
    QVERIFY(!data.AllTablesBrowsing());
    data.HorsesTable->cancel();
    QVERIFY(data.AllTablesBrowsing());
    data.JudgesTable->close();
    QVERIFY(!data.AllTablesBrowsing());
}

void DataModuleTests::repairKeepsTheCurrentUser() {
    StoreFixture store;
    const TwoRiders riders(store);
    TDataModule1 &data = store.data();
    QVERIFY(store.chooseUser("Bob"));
    // On a sound store, repair succeeds and reports no damage.
    QVERIFY(data.RepairTables());
    QVERIFY(!data.lastRepair().damaged);
    // Repair keeps Bob current, and his tables stay narrowed to him.
    QCOMPARE(data.UserTable->asString("User"), QString("Bob"));
    QCOMPARE(columnOf(data.JournalTable, "UserNum"), QVariantList({riders.bob}));
    QVERIFY(data.AllTablesBrowsing());
}

void DataModuleTests::noUsersShowNoRows() {
    StoreFixture store;
    store.closeData();
    // The rows are written by SQL straight into the database, so they name user 1 while no user
    // row exists.
    execOn(store.databasePath(), "INSERT INTO Journal VALUES (1, '2026-01-01', NULL);"
                                 "INSERT INTO Photos (UserNum, Photo) VALUES (1, '/p');"
                                 "INSERT INTO UserShows VALUES (1, '2026-01-01', 1, 0, 1);"
                                 "INSERT INTO Results (UserNum, Date) VALUES (1, '2026-01-01');");
    store.reopen();
    TDataModule1 &data = store.data();
    // Without a current user, no per-user table shows a row, even though rows are stored.
    for (Table *table : {data.JournalTable, data.PhotoTable, data.UserShowTable, data.ResultsTable})
        QVERIFY2(table->isEmpty(), qPrintable(table->tableName()));
}
