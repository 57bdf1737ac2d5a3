/*
 * Keeps a typed password out of the QLineEdit's own text. HiddenPassword stores the characters as
 * code points, and the field is only ever rewritten from shown(). Each key press either goes to
 * type or backspace and then redraws the stars, or is ignored so the parent dialog handles it.
 */
#include "app/HiddenPassword.h"

#include <QKeyEvent>

bool HiddenPassword::type(const QString &keyText) {
    const QList<uint> typed = keyText.toUcs4();
    // toUcs4 counts a character outside the basic plane, stored as two QChars, as one. Empty text,
    // or text of two or more characters, is refused.
    if (typed.size() != 1 || !QChar::isPrint(typed.first()) || characters.size() >= MaxLength)
        return false;
    char32_t character = typed.first();
    // Only ASCII a to z are shifted by their fixed distance to the capitals, so 'q' becomes 'Q'
    // while 'é' stays as typed.
    if (character >= U'a' && character <= U'z')
        character -= U'a' - U'A';
    characters.append(character);
    return true;
}

void HiddenPassword::backspace() {
    if (!characters.isEmpty())
        characters.removeLast();
}

QString HiddenPassword::text() const {
    return QString::fromUcs4(characters.constData(), characters.size());
}

HiddenPasswordEdit::HiddenPasswordEdit(QWidget *parent) : QLineEdit(parent) {
    setMaxLength(HiddenPassword::MaxLength);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void HiddenPasswordEdit::clearPassword() {
    hidden.clear();
    showStars();
}

void HiddenPasswordEdit::showStars() {
    setText(hidden.shown());
}

// Shortcut keys (Ctrl, Alt) and keys that type nothing, Enter and Esc among them, go on to
// the dialog.
void HiddenPasswordEdit::keyPressEvent(QKeyEvent *event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    // Backspace is tested before type, since its event text is a control character that type would
    // refuse.
    if (event->key() == Qt::Key_Backspace) {
        hidden.backspace();
    } else if (!hidden.type(event->text())) {
        event->ignore();
        return;
    }
    showStars();
}

void HiddenPasswordEdit::inputMethodEvent(QInputMethodEvent *event) {
    event->ignore();
}

// The middle button would paste the selection into the field.
void HiddenPasswordEdit::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::MiddleButton)
        QLineEdit::mousePressEvent(event);
}

void HiddenPasswordEdit::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::MiddleButton)
        QLineEdit::mouseReleaseEvent(event);
}
