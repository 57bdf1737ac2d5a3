#include "ui/SpinEdit.h"

#include <QLineEdit>
#include <algorithm>

SpinEdit::SpinEdit(Table *table, const QString &field, int minimum, int maximum, int digits,
                   QWidget *parent)
    : QSpinBox(parent) {
    setRange(minimum, maximum);
    lineEdit()->setMaxLength(digits);
    link_ = new FieldLink(table, field, this, [this](const QVariant &value, bool editing) {
        showValue(value, editing);
    });
    connect(this, &QSpinBox::valueChanged, this, [this] {
        empty_ = false;
        writeShownNumber();
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { empty_ = false; });
    // A number typed over an empty field may be the one the spin box already held.
    connect(this, &QAbstractSpinBox::editingFinished, this, &SpinEdit::writeShownNumber);
}

// Numbers outside the limits are let through while typing, for fixup to bring them in.
QValidator::State SpinEdit::validate(QString &input, int &position) const {
    const QValidator::State state = QSpinBox::validate(input, position);
    bool isNumber = false;
    input.toInt(&isNumber);
    return state == QValidator::Invalid && isNumber ? QValidator::Intermediate : state;
}

void SpinEdit::fixup(QString &input) const {
    bool isNumber = false;
    const int number = input.toInt(&isNumber);
    if (isNumber)
        input = QString::number(std::clamp(number, minimum(), maximum()));
}

QString SpinEdit::textFromValue(int value) const {
    return empty_ ? QString() : QSpinBox::textFromValue(value);
}

void SpinEdit::showValue(const QVariant &value, bool editing) {
    setReadOnly(!editing);
    const int shown = value.isNull() ? minimum() : value.toInt();
    setValue(shown);
    empty_ = value.isNull();
    lineEdit()->setText(textFromValue(shown)); // setValue leaves the text when the number stays
}

void SpinEdit::writeShownNumber() {
    if (!empty_ && link_->value() != QVariant(value()))
        link_->write(value());
}
