#pragma once

#include "ui/SmallDialog.h"

#include <QDate>
#include <QVariant>

class QDateEdit;
class Table;

// Asks for the date of a new row of one of the current user's tables keyed on the user and a
// date, and refuses a date the user already has there, staying open for another date.
class NewDateDialog : public SmallDialog {
    Q_OBJECT

public:
    // The date shown when Ok was pressed, a two-digit year read in the hundred years from 1950.
    QDate date() const;

protected:
    struct Layout {
        QSize size;
        QString heading;
        QRect headingPlace, datePlace;
    };
    NewDateDialog(const char *name, const Layout &layout, Table *dates, const QVariant &userNum,
                  const QString &takenMessage, QWidget *parent);

    void OkBtnClick() override;

private:
    QDate shownDate() const;

    Table *dates;
    QVariant userNum;
    QString takenMessage;
    QDate chosenDate; // the date on screen when Ok was pressed
    QDateEdit *DateEdit;
};
