#include "journal/GetJournalDate.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/Msg.h"

#include <QDateEdit>

TGetJournalDateForm::TGetJournalDateForm(TDataModule1 &data, QWidget *parent)
    : SmallDialog("GetJournalDateForm", QSize(269, 178), parent), data(data),
      DateEdit(new QDateEdit(this)) {
    addHeading(tr("Select the date for this Journal entry"), 16, true, QRect(8, 4, 253, 62));
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setDisplayFormat(shortDateFormat());
    DateEdit->setCalendarPopup(true);
    DateEdit->setMinimumDate(QDate(1, 1, 1)); // so that a two-digit year can be typed
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    DateEdit->setGeometry(64, 82, 141, 28);
    addButtons(132);
    centreOnMainWindow(this);
}

QDate TGetJournalDateForm::date() const {
    return inCenturyFrom1950(DateEdit->date());
}

// The look-up moves the journal's cursor; it goes back where it was, also when it fails.
void TGetJournalDateForm::OkBtnClick() {
    DateEdit->interpretText();
    Table *journal = data.JournalTable;
    const Table::Bookmark before = journal->bookmark();
    bool taken = false;
    try {
        taken = journal->findKey({data.UserTable->value("UserNum"), date()});
    } catch (...) {
        journal->gotoBookmark(before);
        throw;
    }
    journal->gotoBookmark(before);
    if (taken) {
        ShowMsg(StringRes::journalDateTaken(), MsgButton::Ok);
        return;
    }
    accept();
}

bool AskJournalDate(TDataModule1 &data, QDate &date, QWidget *parent) {
    TGetJournalDateForm form(data, parent ? parent : callingWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.date();
    return true;
}
