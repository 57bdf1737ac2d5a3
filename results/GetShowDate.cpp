#include "results/GetShowDate.h"

#include "app/Dates.h"
#include "app/Msg.h"
#include "app/StringRes.h"
#include "lists/ListWindow.h"
#include "store/DataMod.h"
#include "ui/Fonts.h"

#include <QDateEdit>

TGetShowDateForm::TGetShowDateForm(QWidget *parent)
    : SmallDialog("GetShowDateForm", QSize(285, 178), parent), DateEdit(new QDateEdit(this)) {
    addHeading(tr("Select the Date for this New Show"), 16, true, QRect(8, 4, 269, 62));
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setDisplayFormat(shortDateFormat());
    DateEdit->setCalendarPopup(true);
    DateEdit->setMinimumDate(QDate(1, 1, 1)); // so that a two-digit year can be typed
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    DateEdit->setGeometry(72, 82, 141, 28);
    addButtons(132);
    centreOnMainWindow(this);
}

QDate TGetShowDateForm::date() const {
    return inCenturyFrom1950(DateEdit->date());
}

// The look-up moves the show dates' cursor; it goes back where it was, also when it fails.
void TGetShowDateForm::OkBtnClick() {
    DateEdit->interpretText();
    Table *dates = DataModule1->UserShowTable;
    const Table::Bookmark before = dates->bookmark();
    bool taken = false;
    try {
        taken = dates->findKey({DataModule1->UserTable->value("UserNum"), date()});
    } catch (...) {
        dates->gotoBookmark(before);
        throw;
    }
    dates->gotoBookmark(before);
    if (taken) {
        ShowMsg(StringRes::showOnThisDate(), MsgButton::Ok);
        return;
    }
    accept();
}

bool ExecuteGetShowDate(QDate &date) {
    TGetShowDateForm form(callingWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.date();
    return true;
}
