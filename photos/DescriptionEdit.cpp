/*
 * Ties a plain-text editor to one table field through a FieldLink. The link's callback pushes the
 * field's value and the table's editing flag into the widget, and every textChanged writes the
 * text back, cut to the text field's size.
 */
#include "photos/DescriptionEdit.h"

#include "ui/FieldLink.h"

#include <QContextMenuEvent>
#include <QMenu>

DescriptionEdit::DescriptionEdit(Table *table, const QString &field, QWidget *parent)
    : QPlainTextEdit(parent) {
    const FieldDef *def = table->def().field(field);
    // maxLength_ stays 0 for an unknown or non-text field, and writeText then cuts nothing.
    if (def && def->type == FieldType::Text)
        maxLength_ = def->size;
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    link_ = new FieldLink(table, field, this, [this](const QVariant &value, bool editing) {
        showValue(value, editing);
    });
    connect(this, &QPlainTextEdit::textChanged, this, &DescriptionEdit::writeText);
}

void DescriptionEdit::showValue(const QVariant &value, bool editing) {
    setReadOnly(!editing);
    const QString shown = value.toString();
    // Comparing first means the value this widget just wrote back does not reset the text and its
    // cursor.
    if (shown != toPlainText())
        setPlainText(shown);
}

// Text typed or pasted beyond what the field holds is cut off at once.
void DescriptionEdit::writeText() {
    QString text = toPlainText();
    if (maxLength_ > 0 && text.size() > maxLength_) {
        text.truncate(maxLength_);
        // The blocker keeps setPlainText from calling writeText again. With a size of 10, pasting
        // 14 characters keeps the first 10 and puts the cursor at the end.
        const QSignalBlocker quiet(this);
        setPlainText(text);
        moveCursor(QTextCursor::End);
    }
    link_->write(text);
}

void DescriptionEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu menu(this);
    QAction *copy = menu.addAction(tr("&Copy"), this, &QPlainTextEdit::copy);
    // Copy stays in the menu but is disabled when nothing is selected.
    copy->setEnabled(textCursor().hasSelection());
    menu.exec(event->globalPos());
}
