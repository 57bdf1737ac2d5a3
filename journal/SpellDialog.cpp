/*
 * Runs the spell dialog over a QTextEdit, stepping through its document with a SpellChecker.
 * checkWholeText looks for the first unknown word before the dialog opens. After that, each button
 * acts through the checker and calls continueFrom with the position after the word or its
 * replacement. continueFrom either shows the next word or accepts the dialog at the end. The
 * Misspelling in current is the state that every button reads, and showNextFrom sets it before the
 * dialog can be used.
 */
#include "journal/SpellDialog.h"

#include "base/StringRes.h"
#include "ui/DialogPlace.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TSpellForm::TSpellForm(QTextEdit &editor, SpellChecker &checker,
                       std::function<bool(const QString &)> askYesNo)
    : QDialog(&editor), editor(editor), checker(checker), askYesNo(std::move(askYesNo)) {
    setObjectName(QStringLiteral("SpellForm"));
    setWindowTitle(tr("Spelling"));
    ContextView = new QLabel(this);
    ContextView->setObjectName(QStringLiteral("ContextView"));
    ContextView->setWordWrap(true);
    ContextView->setTextFormat(Qt::RichText);
    ContextView->setMinimumSize(320, 48);
    ContextView->setFrameShape(QFrame::StyledPanel);
    ChangeToEdit = new QLineEdit(this);
    ChangeToEdit->setObjectName(QStringLiteral("ChangeToEdit"));
    SuggestionList = new QListWidget(this);
    SuggestionList->setObjectName(QStringLiteral("SuggestionList"));
    // Tall enough for the longest suggestion list plus one line.
    SuggestionList->setMaximumHeight(SuggestionList->fontMetrics().height() *
                                     (SpellChecker::MaxSuggestions + 1));
    // Picking a suggestion copies it into the Change To box, and a double-click changes the word
    // at once.
    connect(SuggestionList, &QListWidget::currentTextChanged, ChangeToEdit, &QLineEdit::setText);
    connect(SuggestionList, &QListWidget::itemDoubleClicked, this, &TSpellForm::ChangeBtnClick);

    ChangeBtn = addButton("ChangeBtn", tr("&Change"));
    ChangeAllBtn = addButton("ChangeAllBtn", tr("Change A&ll"));
    IgnoreBtn = addButton("IgnoreBtn", tr("&Ignore"));
    IgnoreAllBtn = addButton("IgnoreAllBtn", tr("I&gnore All"));
    AddBtn = addButton("AddBtn", tr("&Add"));
    CancelBtn = addButton("CancelBtn", tr("Cancel"));
    // Because the other buttons are not auto-default, Enter presses Change.
    ChangeBtn->setDefault(true);
    connect(ChangeBtn, &QPushButton::clicked, this, &TSpellForm::ChangeBtnClick);
    connect(ChangeAllBtn, &QPushButton::clicked, this, &TSpellForm::ChangeAllBtnClick);
    connect(IgnoreBtn, &QPushButton::clicked, this, &TSpellForm::IgnoreBtnClick);
    connect(IgnoreAllBtn, &QPushButton::clicked, this, &TSpellForm::IgnoreAllBtnClick);
    connect(AddBtn, &QPushButton::clicked, this, &TSpellForm::AddBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Not in dictionary:"), this), 0, 0, 1, 2);
    grid->addWidget(ContextView, 1, 0, 1, 2);
    auto *changeTo = new QLabel(tr("Change &to:"), this);
    changeTo->setBuddy(ChangeToEdit);
    grid->addWidget(changeTo, 2, 0, 1, 2);
    grid->addWidget(ChangeToEdit, 3, 0);
    auto *suggestions = new QLabel(tr("&Suggestions:"), this);
    suggestions->setBuddy(SuggestionList);
    grid->addWidget(suggestions, 4, 0);
    // The buttons fill column 1 from row 3 down, beside the Change To box and the suggestion list,
    // which spans rows 5 to 10.
    grid->addWidget(SuggestionList, 5, 0, 6, 1);
    int row = 3;
    for (QPushButton *button :
         {ChangeBtn, ChangeAllBtn, IgnoreBtn, IgnoreAllBtn, AddBtn, CancelBtn})
        grid->addWidget(button, row++, 1);
}

QPushButton *TSpellForm::addButton(const char *name, const QString &caption) {
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

void TSpellForm::checkWholeText() {
    // When the text has no unknown word, the dialog is never shown.
    if (!showNextFrom(0))
        return;
    placeBeside(*this, editor);
    exec();
}

bool TSpellForm::showNextFrom(int position) {
    current = checker.findNext(*editor.document(), position);
    if (current.isNull())
        return false;
    showMisspelling();
    return true;
}

void TSpellForm::continueFrom(int position) {
    // At the end of the text the dialog closes with accept, which ends the exec started in
    // checkWholeText.
    if (!showNextFrom(position))
        accept();
}

void TSpellForm::showMisspelling() {
    // Selects the word in the editor and scrolls it into view, so the user sees it in place.
    QTextCursor selection(editor.document());
    selection.setPosition(current.position);
    selection.setPosition(current.end(), QTextCursor::KeepAnchor);
    editor.setTextCursor(selection);
    editor.ensureCursorVisible();
    showContext();
    const QStringList suggestions = checker.suggestions(current.word);
    SuggestionList->clear();
    SuggestionList->addItems(suggestions.mid(0, SpellChecker::MaxSuggestions));
    // Set after the list is filled; the box starts with the first suggestion, or with the word
    // itself when there is none, and is selected so that typing replaces it.
    ChangeToEdit->setText(suggestions.isEmpty() ? current.word : suggestions.first());
    if (!suggestions.isEmpty())
        SuggestionList->setCurrentRow(0);
    ChangeToEdit->setFocus();
    ChangeToEdit->selectAll();
}

// The word in red within the text around it.
void TSpellForm::showContext() {
    const QString &context = current.context;
    const int start = current.contextStart;
    // Each part is HTML-escaped because the label shows rich text and the entry may hold < or &.
    ContextView->setText(
        context.left(start).toHtmlEscaped() + QStringLiteral("<b><font color=\"#c00000\">") +
        context.mid(start, current.length).toHtmlEscaped() + QStringLiteral("</font></b>") +
        context.mid(start + current.length).toHtmlEscaped());
}

void TSpellForm::IgnoreBtnClick() {
    // Only this occurrence is skipped; the same word stops the check again further on.
    continueFrom(current.end());
}

void TSpellForm::IgnoreAllBtnClick() {
    checker.ignoreAll(current.word);
    continueFrom(current.end());
}

void TSpellForm::ChangeBtnClick() {
    continueFrom(checker.change(*editor.document(), current, ChangeToEdit->text()));
}

void TSpellForm::ChangeAllBtnClick() {
    continueFrom(checker.changeAll(*editor.document(), current, ChangeToEdit->text()));
}

// A word the dictionary file does not take is ignored for the rest of this check.
void TSpellForm::AddBtnClick() {
    if (!askYesNo(StringRes::askAddWord(current.word)))
        return;
    // When the user file cannot be written, the word is ignored for the rest of this check
    // instead.
    if (!checker.addWord(current.word))
        checker.ignoreAll(current.word);
    continueFrom(current.end());
}
