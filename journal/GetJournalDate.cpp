/*
 * Shows a date dialog for a new journal entry, checked against the journal table, the current
 * user's number and the message for a date already taken.
 */
#include "journal/GetJournalDate.h"

#include "base/StringRes.h"
#include "store/DataMod.h"

TGetJournalDateForm::TGetJournalDateForm(TDataModule1 &data, QWidget *parent)
    : NewDateDialog("GetJournalDateForm",
                    {QSize(269, 178), tr("Select the date for this Journal entry"),
                     QRect(8, 4, 253, 62), QRect(64, 82, 141, 28)},
                    data.JournalTable, data.UserTable->value("UserNum"),
                    StringRes::journalDateTaken(), parent) {}

// On Cancel the caller's date is left untouched.
bool AskJournalDate(TDataModule1 &data, QDate &date, QWidget *parent) {
    TGetJournalDateForm form(data, parent);
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.date();
    return true;
}
