#pragma once

#include "ui/SmallDialog.h"

#include <QDate>

class QDateEdit;
class TDataModule1;

// Asks for the date of a new journal entry, refusing a date the current user already has.
class TGetJournalDateForm : public SmallDialog {
    Q_OBJECT

public:
    explicit TGetJournalDateForm(TDataModule1 &data, QWidget *parent = nullptr);

    QDate date() const;

protected:
    void OkBtnClick() override;

private:
    TDataModule1 &data;
    QDateEdit *DateEdit;
};

// The journal's date dialog: true and the chosen date on Ok, false on Cancel.
bool AskJournalDate(TDataModule1 &data, QDate &date, QWidget *parent = nullptr);
