#include "store/Deletes.h"

#include "store/Busy.h"
#include "store/DataMod.h"
#include "store/Transaction.h"
#include "store/Usage.h"

#include <functional>

namespace {

// Deletes the classes of the current show date, which are all that ResultsTable holds.
void deleteClassesOfDate(TDataModule1 &data) {
    Table &results = *data.ResultsTable;
    for (results.first(); !results.isEmpty();) {
        countDown(data, classReferences(results));
        results.deleteRecord();
    }
}

void deleteDateWithClasses(TDataModule1 &data) {
    deleteClassesOfDate(data);
    countDown(data, showReferences(*data.UserShowTable));
    data.UserShowTable->deleteRecord();
}

void deleteAllRows(Table &table) {
    for (table.first(); !table.isEmpty();)
        table.deleteRecord();
}

// Deleting a show date moves the cursor to the next, which narrows ResultsTable to its classes.
void deleteUserRows(TDataModule1 &data) {
    Table &dates = *data.UserShowTable;
    for (dates.first(); !dates.isEmpty();)
        deleteDateWithClasses(data);
    deleteAllRows(*data.JournalTable);
    deleteAllRows(*data.PhotoTable);
    data.UserTable->deleteRecord();
}

// Runs the work in a transaction of its own; on a failure rolls it back, puts the cursor back
// with restore and returns false.
bool allOrNothing(TDataModule1 &data, const std::function<void()> &work,
                  const std::function<void()> &restore) {
    const BusyGuard busy;
    Transaction transaction(data.database());
    try {
        work();
        transaction.commit();
        return true;
    } catch (const std::exception &) {
        transaction.rollback();
        restore();
        return false;
    }
}

} // namespace

bool deleteCurrentShowDate(TDataModule1 &data) {
    const Table::Bookmark date = data.UserShowTable->bookmark();
    return allOrNothing(
        data, [&data] { deleteDateWithClasses(data); },
        [&data, date] { data.UserShowTable->gotoBookmark(date); });
}

bool deleteCurrentUser(TDataModule1 &data) {
    const QString name = data.UserTable->asString("User");
    return allOrNothing(
        data, [&data] { deleteUserRows(data); },
        [&data, name] { data.UserTable->findKey({name}); });
}
