#include "ui/NewDateDialog.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "store/Table.h"
#include "ui/DialogPlace.h"
#include "ui/Fonts.h"
#include "ui/Msg.h"

#include <QDateEdit>
#include <QLocale>

NewDateDialog::NewDateDialog(const char *name, const Layout &layout, Table *dates,
                             const QVariant &userNum, const QString &takenMessage, QWidget *parent)
    : SmallDialog(name, layout.size, parent), dates(dates), userNum(userNum),
      takenMessage(takenMessage), DateEdit(new QDateEdit(this)) {
    addHeading(layout.heading, 16, true, layout.headingPlace);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setAccessibleName(tr("Date"));
    DateEdit->setDisplayFormat(shortDateFormat());
    DateEdit->setCalendarPopup(true);
    DateEdit->setMinimumDate(QDate(1, 1, 1)); // so that a two-digit year can be typed
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    DateEdit->setGeometry(layout.datePlace);
    addButtons(132);
    centreOver(*this);
}

QDate NewDateDialog::date() const {
    return chosenDate;
}

// The date on screen, also with a year typed with two digits; invalid when the text is no date.
QDate NewDateDialog::shownDate() const {
    const QLocale locale = DateEdit->locale();
    const QString text = DateEdit->text();
    const QDate read = locale.toDate(text, DateEdit->displayFormat());
    if (read.isValid())
        return read;
    const QString twoDigitYears =
        QString(DateEdit->displayFormat()).replace(QLatin1String("yyyy"), QLatin1String("yy"));
    const QDate typedShort = locale.toDate(text, twoDigitYears);
    return typedShort.isValid()
               ? QDate(typedShort.year() % 100, typedShort.month(), typedShort.day())
               : QDate();
}

// The date checked is the one on screen; text that is no date is refused, so that the last good
// date never stands in for it. The look-up moves the table's cursor; it goes back where it was,
// also when it fails.
void NewDateDialog::OkBtnClick() {
    const QDate shown = shownDate();
    if (!shown.isValid()) {
        ShowMsg(StringRes::notADate(DateEdit->text()), MsgButton::Ok);
        DateEdit->setFocus();
        return;
    }
    chosenDate = inCenturyFrom1950(shown);
    const Table::Bookmark before = dates->bookmark();
    bool taken = false;
    try {
        taken = dates->findKey({userNum, chosenDate});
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
