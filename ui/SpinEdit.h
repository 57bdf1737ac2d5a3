#pragma once

#include "ui/FieldLink.h"

#include <QSpinBox>

// A spin box on an integer field of a table, between two limits. An empty field shows no
// number. Any number of up to the given digits can be typed; one outside the limits is brought
// to the nearer limit when the editor loses the focus.
// Read-only unless the table is editing; every change is written to the field at once.
class SpinEdit : public QSpinBox {
    Q_OBJECT

public:
    SpinEdit(Table *table, const QString &field, int minimum, int maximum, int digits,
             QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;

protected:
    QString textFromValue(int value) const override;

private:
    void showValue(const QVariant &value, bool editing);
    void writeShownNumber();

    FieldLink *link_;
    bool empty_ = true; // the field is empty and the user has not typed a number yet
};
