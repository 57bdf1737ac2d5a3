#pragma once

#include "ui/SmallDialog.h"

#include <QDate>

class QDateEdit;
class TDataModule1;

// Asks for the date of a new show date, refusing a date the current user already has.
class TGetShowDateForm : public SmallDialog {
    Q_OBJECT

public:
    explicit TGetShowDateForm(TDataModule1 &data, QWidget *parent = nullptr);

    // The date shown when Ok was pressed, a two-digit year read in the hundred years from 1950.
    QDate date() const;

protected:
    void OkBtnClick() override;

private:
    QDate shownDate() const;

    TDataModule1 &data;
    QDate chosenDate; // the date on screen when Ok was pressed
    QDateEdit *DateEdit;
};

// The show-date dialog: true and the chosen date on Ok, false on Cancel.
bool ExecuteGetShowDate(TDataModule1 &data, QDate &date);
