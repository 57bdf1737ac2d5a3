#include "ui/FieldEdit.h"

FieldEdit::FieldEdit(Table *table, const QString &field, QWidget *parent) : QLineEdit(parent) {
    const FieldDef *def = table->def().field(field);
    if (def && def->type == FieldType::Text)
        setMaxLength(def->size);
    link_ = new FieldLink(table, field, this, [this](const QVariant &value, bool editing) {
        showValue(value, editing);
    });
    connect(this, &QLineEdit::textEdited, link_, &FieldLink::write);
}

void FieldEdit::showValue(const QVariant &value, bool editing) {
    setReadOnly(!editing);
    const QString shown = value.toString();
    if (shown != text())
        setText(shown);
}
