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

    QDate date() const;

protected:
    void OkBtnClick() override;

private:
    TDataModule1 &data;
    QDateEdit *DateEdit;
};

// The show-date dialog: true and the chosen date on Ok, false on Cancel.
bool ExecuteGetShowDate(TDataModule1 &data, QDate &date);
