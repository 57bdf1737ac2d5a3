/*
 * Loads a journal entry's Memo into a rich text editor, hands it back as RTF, and reports what
 * saving a changed entry would lose. loadMemo and clearEntry rebuild the document with undo turned
 * off and record the loaded Memo and what the reader left out. memo() and unkeptOnSave() then use
 * the document's modified flag to choose between the stored Memo and a fresh write of the
 * document. The key handler keeps Tab in the text, and the font, bullet, paragraph and tabs
 * commands emit formatChanged so the window's toolbar can follow.
 */
#include "journal/JournalEdit.h"

#include "journal/FormatDialogs.h"
#include "journal/RtfReader.h"
#include "journal/RtfWriter.h"
#include "journal/TextFormat.h"

#include <QContextMenuEvent>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Set as the document default on every reset and load, so text with no font of its own shows in
// Arial 12.
const QFont DefaultFont(QStringLiteral("Arial"), 12);

// True for a key that would put text into the entry: a printable character, Tab or Return, with
// neither Ctrl nor Alt held. Ctrl+C, for example, carries text but counts as a command, so it
// never raises typingStarted.
bool typesCharacter(const QKeyEvent *event) {
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    return !command && !text.isEmpty() &&
           (text.at(0).isPrint() || text.at(0) == u'\t' || text.at(0) == u'\r');
}

} // namespace

JournalEdit::JournalEdit(QWidget *parent) : QTextEdit(parent) {
    setAcceptRichText(true);
    setTabChangesFocus(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resetDocument();
}

// Resetting the current character format drops any format left at the cursor, so new typing starts
// in the default font.
void JournalEdit::resetDocument() {
    document()->setDefaultFont(DefaultFont);
    setCurrentCharFormat(QTextCharFormat());
}

// The toolbar follows the editor's signals; it hears of the new entry once, when it is in.
void JournalEdit::loadMemo(const QString &memo) {
    {
        // The blocker keeps the document's change signals from reaching the window while it is
        // rebuilt; formatChanged goes out once, after the blocker ends.
        const QSignalBlocker quiet(this);
        // Turning undo off and on again empties the history, so Undo cannot take the editor back
        // past the loaded entry.
        setUndoRedoEnabled(false);
        leftOut = RtfReader::read(memo, *document());
        loadedMemo = memo;
        // Applied after the read, so the default is Arial 12 whatever the read left behind.
        document()->setDefaultFont(DefaultFont);
        // A freshly loaded entry counts as unchanged; memo() and unkeptOnSave() rely on this flag.
        document()->setModified(false);
        setUndoRedoEnabled(true);
        moveCursor(QTextCursor::Start);
    }
    emit formatChanged();
}

void JournalEdit::clearEntry() {
    setUndoRedoEnabled(false);
    clear();
    resetDocument();
    loadedMemo.clear();
    leftOut.clear();
    document()->setModified(false);
    setUndoRedoEnabled(true);
}

// Unchanged text returns the loaded Memo exactly, but only when it is RTF; a plain-text Memo is
// written out from the document even when unchanged.
QString JournalEdit::memo() const {
    if (!document()->isModified() && RtfReader::isRtf(loadedMemo))
        return loadedMemo;
    return RtfWriter::write(*document());
}

// Merges what reading left out with what the writer cannot hold, each item once, the reader's
// items first.
QStringList JournalEdit::unkeptOnSave() const {
    if (!document()->isModified())
        return {};
    QStringList lost = leftOut;
    for (const QString &what : RtfWriter::unkept(*document()))
        if (!lost.contains(what))
            lost << what;
    return lost;
}

void JournalEdit::keyPressEvent(QKeyEvent *event) {
    // Tab is typed into the entry; Ctrl+Tab leaves it, so the keyboard alone reaches every
    // control.
    const bool tabKey = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    // Calls QWidget's version rather than QTextEdit's, which keeps focus in an editable editor
    // while Tab does not change focus. Ctrl+Tab moves forward; with Shift, or as Backtab, it moves
    // back.
    if (tabKey && event->modifiers().testFlag(Qt::ControlModifier)) {
        QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab &&
                                    !event->modifiers().testFlag(Qt::ShiftModifier));
        return;
    }
    // Emitted before the key is handled, so a directly connected receiver that makes the editor
    // writable lets this same key reach the text.
    if (isReadOnly() && typesCharacter(event))
        emit typingStarted();
    QTextEdit::keyPressEvent(event);
}

void JournalEdit::contextMenuEvent(QContextMenuEvent *event) {
    // A local menu: exec blocks until it closes, and the actions added below live only for this
    // showing.
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("RichEditMenu"));
    menu.addActions(menuActions);
    menu.addSeparator();
    const bool changeable = !isReadOnly();
    // Commands that change the text are disabled while the editor is read-only; those passed
    // false, here Find and Replace, stay enabled.
    auto add = [&menu, changeable](const QString &caption, auto run, bool onlyWhenChangeable) {
        QAction *action = menu.addAction(caption);
        QObject::connect(action, &QAction::triggered, run);
        action->setEnabled(changeable || !onlyWhenChangeable);
    };
    add(
        tr("&Font..."), [this] { chooseFont(); }, true);
    add(
        tr("B&ullet"), [this] { toggleBullet(); }, true);
    add(
        tr("Pa&ragraph..."), [this] { editParagraph(); }, true);
    add(
        tr("&Tabs..."), [this] { editTabs(); }, true);
    add(
        tr("&Find and Replace..."), [this] { findAndReplace(); }, false);
    menu.exec(event->globalPos());
}

void JournalEdit::chooseFont() {
    QTextCursor cursor = textCursor();
    // The dialog opens on the cursor's font; the size is cut to whole points.
    QFont initial(TextFormat::fontName(cursor), int(TextFormat::fontSize(cursor)));
    initial.setBold(TextFormat::hasStyle(cursor, TextFormat::Style::Bold));
    initial.setItalic(TextFormat::hasStyle(cursor, TextFormat::Style::Italic));
    initial.setUnderline(TextFormat::hasStyle(cursor, TextFormat::Style::Underline));
    bool chosen = false;
    const QFont font = QFontDialog::getFont(&chosen, initial, this, tr("Font"));
    if (!chosen)
        return;
    // Only the properties set here are merged, so others, such as colour, stay on the selection.
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    format.setFontPointSize(font.pointSizeF());
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    mergeCurrentCharFormat(format);
    emit formatChanged();
}

void JournalEdit::toggleBullet() {
    QTextCursor cursor = textCursor();
    TextFormat::toggleBullet(cursor);
    emit formatChanged();
}

void JournalEdit::editParagraph() {
    ParagraphDialog dialog(*this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.apply();
    // Emitted even when the dialog is cancelled; the toolbar then simply shows the unchanged
    // format.
    emit formatChanged();
}

void JournalEdit::editTabs() {
    TabsDialog dialog(*this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.apply();
    emit formatChanged();
}

void JournalEdit::findAndReplace() {
    FindReplaceDialog dialog(*this);
    dialog.exec();
}
