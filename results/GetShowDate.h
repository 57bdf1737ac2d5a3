#pragma once

#include "ui/SmallDialog.h"

#include <QDate>

class QDateEdit;

// Asks for the date of a new show date, refusing a date the current user already has.
class TGetShowDateForm : public SmallDialog {
    Q_OBJECT

public:
    explicit TGetShowDateForm(QWidget *parent = nullptr);

    QDate date() const;

protected:
    void OkBtnClick() override;

private:
    QDateEdit *DateEdit;
};

// The show-date dialog: true and the chosen date on Ok, false on Cancel.
bool ExecuteGetShowDate(QDate &date);
