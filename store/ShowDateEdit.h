#pragma once

#include "store/Transaction.h"
#include "store/Usage.h"

#include <QDate>
#include <optional>

class TDataModule1;

// One show date being added or changed together with its classes. It owns the transaction all
// of that runs in and the references the date and the class being entered had before, so that
// saving counts exactly what changed and abandoning leaves the book as it was.
class ShowDateEdit {
public:
    explicit ShowDateEdit(TDataModule1 &data);

    TDataModule1 &data() const { return data_; }

    // Begins a new date of the current user; a judge or point system not given stays empty
    // (the point system then is 1, "Points are Not Used").
    void beginNew(const QDate &date, int showNum, std::optional<int> judgeNum,
                  std::optional<int> pointSystemNum);
    // Begins changing the current date of UserShowTable.
    void beginExisting();
    // True from a begin until the date is saved or abandoned.
    bool active() const { return transaction_.has_value() && transaction_->active(); }
    bool rolledBack() const { return rolledBack_; }

    // A new class copies the date's user, date and show, and its judge and point system as they
    // are now, changes not yet saved included.
    void beginNewClass();
    // A class stored before judges and point systems were kept takes the date's; its old
    // references keep the 0, so the class counts them up when it is saved.
    void beginClassChange();
    void saveClass();
    void cancelClass();
    void deleteClass();

    // Saves a class still pending, counts the date's references and posts it, and commits.
    void save();
    // Drops whatever is pending and rolls back everything since the begin.
    void abandon();

private:
    void begin();

    TDataModule1 &data_;
    std::optional<Transaction> transaction_;
    QList<Reference> oldDate_ = newShowReferences();
    QList<Reference> oldClass_ = newClassReferences();
    bool rolledBack_ = false;
};
