/*
 * Sets up the new-date dialog with the user show table, the current user's number and the message
 * for a date already taken. ExecuteGetShowDate runs it modally and hands back the date only on Ok.
 */
#include "results/GetShowDate.h"

#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/DialogPlace.h"

TGetShowDateForm::TGetShowDateForm(TDataModule1 &data, QWidget *parent)
    : NewDateDialog("GetShowDateForm",
                    {QSize(285, 178), tr("Select the Date for this New Show"), QRect(8, 4, 269, 62),
                     QRect(72, 82, 141, 28)},
                    data.UserShowTable, data.UserTable->value("UserNum"),
                    StringRes::showOnThisDate(), parent) {}

bool ExecuteGetShowDate(TDataModule1 &data, QDate &date) {
    TGetShowDateForm form(data, dialogOwner());
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.date();
    return true;
}
