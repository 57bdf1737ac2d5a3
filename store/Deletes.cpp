#include "store/Deletes.h"

#include "store/Busy.h"
#include "store/DataMod.h"
#include "store/Transaction.h"
#include "store/Usage.h"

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

} // namespace

bool deleteCurrentShowDate(TDataModule1 &data) {
    const BusyGuard busy;
    Table &dates = *data.UserShowTable;
    const Table::Bookmark date = dates.bookmark();
    Transaction transaction(data.database());
    try {
        deleteDateWithClasses(data);
        transaction.commit();
        return true;
    } catch (const std::exception &) {
        transaction.rollback();
        dates.gotoBookmark(date);
        return false;
    }
}

bool deleteCurrentUser(TDataModule1 &data) {
    const BusyGuard busy;
    const QString name = data.UserTable->asString("User");
    Transaction transaction(data.database());
    try {
        deleteUserRows(data);
        transaction.commit();
        return true;
    } catch (const std::exception &) {
        transaction.rollback();
        data.UserTable->findKey({name});
        return false;
    }
}
