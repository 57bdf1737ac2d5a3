#pragma once

#include "ui/NewDateDialog.h"

class TDataModule1;

// Asks for the date of a new show date, refusing a date the current user already has.
class TGetShowDateForm : public NewDateDialog {
    Q_OBJECT

public:
    explicit TGetShowDateForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// The show-date dialog: true and the chosen date on Ok, false on Cancel.
bool ExecuteGetShowDate(TDataModule1 &data, QDate &date);
