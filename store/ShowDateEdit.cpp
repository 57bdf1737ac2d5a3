/*
 * Runs the entry of one show date and its classes inside a single transaction, keeping the date's
 * and the current class's references from before each change. Each save or delete passes old and
 * new references to the usage counting from Usage.h before posting. A begin must come first, since
 * save and abandon use the transaction it opens.
 */
#include "store/ShowDateEdit.h"

#include "store/DataMod.h"

namespace {

const char *const CopiedToClass[] = {"UserNum", "Date", "ShowNum", "JudgeNum", "PointSystemNum"};

} // namespace

ShowDateEdit::ShowDateEdit(TDataModule1 &data) : data_(data) {}

void ShowDateEdit::begin() {
    // A new begin replaces any earlier transaction and clears the rolled-back mark.
    rolledBack_ = false;
    transaction_.emplace(data_.database());
}

void ShowDateEdit::beginNew(const QDate &date, int showNum, std::optional<int> judgeNum,
                            std::optional<int> pointSystemNum) {
    const QVariant userNum = data_.UserTable->value("UserNum");
    // Set before the transaction opens, from the user row current in UserTable.
    data_.ResultsTable->setRange({userNum, date}, {userNum, date});
    begin();
    // References of a new row, so saving counts everything the new date refers to as gained.
    oldDate_ = newShowReferences();
    Table &dates = *data_.UserShowTable;
    dates.insert();
    dates.setValue("UserNum", userNum);
    dates.setValue("Date", date);
    dates.setValue("ShowNum", showNum);
    // Without a point system given, 1 is stored, while the judge stays empty.
    dates.setValue("PointSystemNum", pointSystemNum.value_or(1));
    if (judgeNum)
        dates.setValue("JudgeNum", *judgeNum);
}

void ShowDateEdit::beginExisting() {
    // Read before edit, so these are the stored values the changes are compared against.
    oldDate_ = showReferences(*data_.UserShowTable);
    begin();
    data_.UserShowTable->edit();
}

void ShowDateEdit::beginNewClass() {
    Table &row = *data_.ResultsTable;
    row.insert();
    for (const char *field : CopiedToClass)
        row.setValue(QLatin1String(field), data_.UserShowTable->value(QLatin1String(field)));
    row.setValue("Place", 1);
    row.setValue("NumRiders", 1);
    oldClass_ = newClassReferences();
}

void ShowDateEdit::beginClassChange() {
    Table &row = *data_.ResultsTable;
    row.edit();
    // Taken before the 0 fields are filled in, so the filled-in judge and point system count as
    // gained.
    oldClass_ = classReferences(row);
    for (const char *field : {"JudgeNum", "PointSystemNum"})
        if (row.asInt(QLatin1String(field)) == 0)
            row.setValue(QLatin1String(field), data_.UserShowTable->value(QLatin1String(field)));
}

void ShowDateEdit::saveClass() {
    countChanges(data_, oldClass_, classReferences(*data_.ResultsTable));
    data_.ResultsTable->post();
}

void ShowDateEdit::cancelClass() {
    data_.ResultsTable->cancel();
}

void ShowDateEdit::deleteClass() {
    // Counted down while the row's values can still be read, before it is deleted.
    countDown(data_, classReferences(*data_.ResultsTable));
    data_.ResultsTable->deleteRecord();
}

void ShowDateEdit::save() {
    // A pending class is saved first, so its counts and post fall within the same commit.
    if (data_.ResultsTable->editing())
        saveClass();
    Table &dates = *data_.UserShowTable;
    countChanges(data_, oldDate_, showReferences(dates));
    dates.post();
    transaction_->commit();
}

void ShowDateEdit::abandon() {
    data_.ResultsTable->cancel();
    data_.UserShowTable->cancel();
    // Rollback runs only while a transaction is active, so a call without a begin, or after
    // saving, only cancels the tables.
    if (active()) {
        transaction_->rollback();
        rolledBack_ = true;
    }
}
