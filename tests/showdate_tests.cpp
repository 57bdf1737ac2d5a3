/*
 * Tests for ShowDateEdit that drive a show date edit through beginNew or beginExisting, class
 * adds, changes and deletes, and then save, abandon or destruction. After each run they check the
 * rows left behind and the UsedNum counters on shows, classes, horses, judges and point systems.
 * Each test builds a fresh StoreFixture, fills it through Lists, reads counters with used(), and
 * expects usageFaults from the usage oracle to report nothing. The tests also check that no
 * database transaction is left open once an edit ends. deleteCurrentShowDate and deleteCurrentUser
 * are checked against the same counters.
 */
#include "StoreFixture.h"
#include "UsageOracle.h"
#include "store/Deletes.h"
#include "store/ShowDateEdit.h"
#include "store_tests.h"

namespace {

// Two shows, two classes, two horses, two judges and a user with nothing entered yet; every
// usage counter starts at 0.
struct Lists {
    explicit Lists(StoreFixture &store) : data(store.data()) {
        data.ShowTable->cancelRange();
        for (const char *name : {"Maple Leaf Classic", "Spruce Meadows"})
            store.add(data.ShowTable, {{"Show", name}, {"UsedNum", 0}});
        for (const char *name : {"Trail", "Hunter"})
            store.add(data.ClassTable, {{"Class", name}, {"UsedNum", 0}});
        for (const char *name : {"Dusty", "Pepper"})
            store.add(data.HorsesTable, {{"Horse", name}, {"UsedNum", 0}});
        for (const char *name : {"Susan Park", "Tom O'Reilly"})
            store.add(data.JudgesTable, {{"Judge", name}, {"UsedNum", 0}});
        // The edits are made for the chosen user, and deleteCurrentUser later removes this same
        // user.
        store.addUser("Anna");
        store.chooseUser("Anna");
    }
    // Enters a class in the edit: class, horse and place.
    void addClass(ShowDateEdit &edit, int classNum, int horseNum) {
        // beginNewClass opens a pending Results row, the values are written straight into
        // ResultsTable, and saveClass adds that row to the edit.
        edit.beginNewClass();
        data.ResultsTable->setValue("ClassNum", classNum);
        data.ResultsTable->setValue("HorseNum", horseNum);
        edit.saveClass();
    }
    int rows(const char *table) {
        Statement count =
            data.database().prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        count.step();
        return count.column(0).toInt();
    }
    int used(const char *table, int number) {
        Statement query = data.database().prepare(
            QStringLiteral("SELECT IFNULL(UsedNum, 0) FROM %1 WHERE rowid = ?").arg(table));
        query.bind(1, number);
        // A missing row gives -1, which no counter can be, so a wrong rowid fails loudly instead
        // of reading as 0.
        return query.step() ? query.column(0).toInt() : -1;
    }

    TDataModule1 &data;
    const QDate day{2026, 5, 9};
};

} // namespace

void ShowDateEditTests::savingCountsTheDateAndItsClasses() {
    StoreFixture store;
    Lists lists(store);
    ShowDateEdit edit(store.data());
    // The judge (1) and point system (3) count once for the date and once for each class that
    // copies them, so two classes give 3. Horse 2 is entered twice, giving 2.
    edit.beginNew(lists.day, 2, 1, 3);
    QVERIFY(edit.active());
    lists.addClass(edit, 1, 2);
    lists.addClass(edit, 2, 2);
    edit.save();
    QVERIFY(!edit.active() && !edit.rolledBack());
    QVERIFY(!store.data().database().inTransaction());
    QCOMPARE(lists.rows("UserShows"), 1);
    QCOMPARE(lists.rows("Results"), 2);
    // every class copied the date's judge and point system
    QCOMPARE(columnOf(store.data().ResultsTable, "JudgeNum"), QVariantList({1, 1}));
    QCOMPARE(lists.used("Judges", 1), 3);
    QCOMPARE(lists.used("PointSystems", 3), 3);
    QCOMPARE(lists.used("Horses", 2), 2);
    QCOMPARE(usageFaults(store.data().database()), QStringList());
}

void ShowDateEditTests::abandoningLeavesNoTrace() {
    StoreFixture store;
    Lists lists(store);
    ShowDateEdit edit(store.data());
    edit.beginNew(lists.day, 1, std::nullopt, std::nullopt);
    lists.addClass(edit, 1, 1);
    // The class left pending here must also be discarded by abandon.
    edit.beginNewClass(); // still pending when the edit is abandoned
    edit.abandon();
    QVERIFY(!edit.active() && edit.rolledBack());
    // After abandon, every table must be out of editing and back to browsing.
    QVERIFY(store.data().AllTablesBrowsing());
    QCOMPARE(lists.rows("UserShows"), 0);
    QCOMPARE(lists.rows("Results"), 0);
    QCOMPARE(lists.used("Shows", 1), 0);
    QCOMPARE(lists.used("Classes", 1), 0);
    QCOMPARE(usageFaults(store.data().database()), QStringList());
}

// Moving the date to another show and judge, and a class to another horse, moves one count
// each; deleting a class takes back all of its counts.
void ShowDateEditTests::changingCountsOnlyWhatChanged() {
    StoreFixture store;
    Lists lists(store);
    {
        ShowDateEdit edit(store.data());
        // After this save, show 1 has 1, judge 1 has 3, point system 2 has 3, horse 1 has 2, and
        // classes 1 and 2 have 1 each.
        edit.beginNew(lists.day, 1, 1, 2);
        lists.addClass(edit, 1, 1);
        lists.addClass(edit, 2, 1);
        edit.save();
    }
    TDataModule1 &data = store.data();
    ShowDateEdit edit(data);
    // beginExisting edits the current UserShows row, which is the one just saved.
    edit.beginExisting();
    data.UserShowTable->setValue("ShowNum", 2);
    data.UserShowTable->setValue("JudgeNum", 2);
    data.ResultsTable->first();
    edit.beginClassChange();
    data.ResultsTable->setValue("HorseNum", 2);
    edit.saveClass();
    // The last class is class 2. Deleting it takes back its class count and its horse 1 count; the
    // first class had already moved from horse 1 to horse 2, so horse 1 ends at 0.
    data.ResultsTable->last();
    edit.deleteClass();
    edit.save();
    QCOMPARE(lists.used("Shows", 1), 0);
    QCOMPARE(lists.used("Shows", 2), 1);
    QCOMPARE(lists.used("Judges", 2), 1);
    QCOMPARE(lists.used("Judges", 1), 1); // the remaining class keeps the judge it had
    QCOMPARE(lists.used("Horses", 1), 0);
    QCOMPARE(lists.used("Classes", 2), 0);
    QCOMPARE(usageFaults(data.database()), QStringList());
}

void ShowDateEditTests::anEditThatGoesAwayRollsBack() {
    StoreFixture store;
    Lists lists(store);
    {
        // This edit goes out of scope without save or abandon, so its destructor has to undo the
        // date and its class.
        ShowDateEdit edit(store.data());
        edit.beginNew(lists.day, 1, 1, 2);
        lists.addClass(edit, 1, 1);
    }
    QVERIFY(!store.data().database().inTransaction());
    QCOMPARE(lists.rows("Results"), 0);
    QCOMPARE(usageFaults(store.data().database()), QStringList());
}

void ShowDateEditTests::deletesTakeBackTheirCounts() {
    StoreFixture store;
    Lists lists(store);
    TDataModule1 &data = store.data();
    for (int month : {5, 6}) {
        ShowDateEdit edit(data);
        // month - 4 gives show 1 for May and show 2 for June, and both dates use judge 1 and point
        // system 2.
        edit.beginNew(QDate(2026, month, 1), month - 4, 1, 2);
        lists.addClass(edit, 1, 1);
        lists.addClass(edit, 2, 2);
        edit.save();
    }
    // The first row is the May date, so the June date is the one that must remain.
    data.UserShowTable->first();
    QVERIFY(deleteCurrentShowDate(data));
    QCOMPARE(lists.rows("UserShows"), 1);
    QCOMPARE(lists.rows("Results"), 2);
    QCOMPARE(data.UserShowTable->asDate("Date"), QDate(2026, 6, 1));
    QCOMPARE(usageFaults(data.database()), QStringList());

    // Deleting the user must remove the remaining date and its results too, returning every
    // counter they held.
    QVERIFY(deleteCurrentUser(data));
    QCOMPARE(lists.rows("Users") + lists.rows("UserShows") + lists.rows("Results"), 0);
    QCOMPARE(usageFaults(data.database()), QStringList());
    QVERIFY(!data.database().inTransaction());
}
