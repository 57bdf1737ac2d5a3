#pragma once

#include "ui/FieldLink.h"

#include <QLineEdit>

// A one-line edit of a text field of a table: at most as many characters as the field holds,
// read-only unless the table is editing, every change written to the field at once.
class FieldEdit : public QLineEdit {
    Q_OBJECT

public:
    FieldEdit(Table *table, const QString &field, QWidget *parent = nullptr);

private:
    void showValue(const QVariant &value, bool editing);

    FieldLink *link_;
};
