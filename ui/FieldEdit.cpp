#include "ui/FieldEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QToolTip>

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

void FieldEdit::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste) && !isReadOnly())
        sayWhenPasteIsCut();
    QLineEdit::keyPressEvent(event);
}

void FieldEdit::sayWhenPasteIsCut() {
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    if (QGuiApplication::clipboard()->text().size() <= room)
        return;
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       tr("The pasted text was cut to fit: this field holds at most %1 characters.")
                           .arg(maxLength()),
                       this);
}
