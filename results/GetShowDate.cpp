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
    DateEdit->setDate(QDate::currentDate());
    DateEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    DateEdit->setGeometry(72, 82, 141, 28);
    addButtons(132);
    centreOnMainWindow(this);
}

QDate TGetShowDateForm::date() const {
    return chosenDate;
}

// The date on screen, also with a year typed with two digits; invalid when the text is no date.
QDate TGetShowDateForm::shownDate() const {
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
// date never stands in for it. The look-up moves the show dates' cursor; it goes back where it
// was, also when it fails.
void TGetShowDateForm::OkBtnClick() {
    const QDate shown = shownDate();
    if (!shown.isValid()) {
        ShowMsg(StringRes::notADate(DateEdit->text()), MsgButton::Ok);
        DateEdit->setFocus();
        return;
    }
    chosenDate = inCenturyFrom1950(shown);
    Table *dates = data.UserShowTable;
    const Table::Bookmark before = dates->bookmark();
    bool taken = false;
    try {
        taken = dates->findKey({data.UserTable->value("UserNum"), chosenDate});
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
