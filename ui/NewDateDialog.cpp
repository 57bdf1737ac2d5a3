#include "ui/NewDateDialog.h"

#include "base/Dates.h"
#include "store/Table.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/Msg.h"

#include <QDateEdit>

NewDateDialog::NewDateDialog(const char *name, const Layout &layout, Table *dates,
                             const QVariant &userNum, const QString &takenMessage, QWidget *parent)
    : SmallDialog(name, layout.size, parent), dates(dates), userNum(userNum),
      takenMessage(takenMessage), DateEdit(new QDateEdit(this)) {
    addHeading(layout.heading, 16, true, layout.headingPlace);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setDisplayFormat(shortDateFormat());
    DateEdit->setCalendarPopup(true);
    DateEdit->setMinimumDate(QDate(1, 1, 1)); // so that a two-digit year can be typed
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    DateEdit->setGeometry(layout.datePlace);
    addButtons(132);
    centreOnMainWindow(this);
}

QDate NewDateDialog::date() const {
    return inCenturyFrom1950(DateEdit->date());
}

// The look-up moves the table's cursor; it goes back where it was, also when it fails.
void NewDateDialog::OkBtnClick() {
    DateEdit->interpretText();
    const Table::Bookmark before = dates->bookmark();
    bool taken = false;
    try {
        taken = dates->findKey({userNum, date()});
    } catch (...) {
        dates->gotoBookmark(before);
        throw;
    }
    dates->gotoBookmark(before);
    if (taken) {
        ShowMsg(takenMessage, MsgButton::Ok);
        return;
    }
    accept();
}
