#pragma once

#include "ui/NewDateDialog.h"

class TDataModule1;

// Asks for the date of a new journal entry, refusing a date the current user already has.
class TGetJournalDateForm : public NewDateDialog {
    Q_OBJECT

public:
    explicit TGetJournalDateForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// The journal's date dialog: true and the chosen date on Ok, false on Cancel.
bool AskJournalDate(TDataModule1 &data, QDate &date, QWidget *parent = nullptr);
