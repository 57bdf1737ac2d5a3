#include "results/GetShowDate.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/Msg.h"

#include <QDateEdit>

TGetShowDateForm::TGetShowDateForm(TDataModule1 &data, QWidget *parent)
    : SmallDialog("GetShowDateForm", QSize(285, 178), parent), data(data),
      DateEdit(new QDateEdit(this)) {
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
    Table *dates = data.UserShowTable;
    const Table::Bookmark before = dates->bookmark();
    bool taken = false;
    try {
        taken = dates->findKey({data.UserTable->value("UserNum"), date()});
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

bool ExecuteGetShowDate(TDataModule1 &data, QDate &date) {
    TGetShowDateForm form(data, callingWindow());
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.date();
    return true;
}
