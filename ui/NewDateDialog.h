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
    Table *dates;
    QVariant userNum;
    QString takenMessage;
    QDateEdit *DateEdit;
};
