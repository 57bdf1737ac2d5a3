#include "ui/FieldEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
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
    if (event->matches(QKeySequence::Paste))
        sayWhenPasteIsCut(QGuiApplication::clipboard()->text());
    QLineEdit::keyPressEvent(event);
}

namespace {

// The Paste of a line edit's standard menu: Qt 6.4 gives its actions no names, so it is known
// by its caption, the line edit's own translated word.
QAction *pasteActionOf(const QMenu &menu) {
    for (QAction *action : menu.actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
            return action;
    return nullptr;
}

} // namespace

// The menu's Paste pastes as the keys do, with the same word when the text is cut.
void FieldEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction *paste = pasteActionOf(*menu)) {
        paste->disconnect(this);
        connect(paste, &QAction::triggered, this, [this] {
            sayWhenPasteIsCut(QGuiApplication::clipboard()->text());
            QLineEdit::paste();
        });
    }
    menu->popup(event->globalPos());
}

void FieldEdit::mouseReleaseEvent(QMouseEvent *event) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection())
        sayWhenPasteIsCut(clipboard->text(QClipboard::Selection));
    QLineEdit::mouseReleaseEvent(event);
}

// Text moved within the edit keeps its length.
void FieldEdit::dropEvent(QDropEvent *event) {
    if (event->source() != this && event->mimeData()->hasText())
        sayWhenPasteIsCut(event->mimeData()->text());
    QLineEdit::dropEvent(event);
}

void FieldEdit::sayWhenPasteIsCut(const QString &pasted) {
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    if (isReadOnly() || pasted.size() <= room)
        return;
    QToolTip::showText(mapToGlobal(rect().bottomLeft()),
                       tr("The pasted text was cut to fit: this field holds at most %1 characters.")
                           .arg(maxLength()),
                       this);
}
