#pragma once

#include "journal/SpellCheck.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

// The spell dialog over the journal's editor: each word the dictionary does not know, from the
// start of the text on, is selected in the editor and shown in its sentence with up to ten
// suggestions. The check ends by itself after the last word, without a message.
class TSpellForm : public QDialog {
    Q_OBJECT
public:
    // askYesNo confirms a word before it goes into the user's dictionary.
    TSpellForm(QTextEdit &editor, SpellChecker &checker,
               std::function<bool(const QString &question)> askYesNo);

    // Checks the whole text; the dialog is shown only when a word is not known.
    void checkWholeText();

    void IgnoreBtnClick();
    void IgnoreAllBtnClick();
    void ChangeBtnClick();
    void ChangeAllBtnClick();
    void AddBtnClick();

private:
    QPushButton *addButton(const char *name, const QString &caption);
    // Shows the next unknown word from the position on; false at the end of the text.
    bool showNextFrom(int position);
    void continueFrom(int position);
    void showMisspelling();
    void showContext();

    QTextEdit &editor;
    SpellChecker &checker;
    std::function<bool(const QString &)> askYesNo;
    Misspelling current;

    QLabel *ContextView;
    QLineEdit *ChangeToEdit;
    QListWidget *SuggestionList;
    QPushButton *IgnoreBtn, *IgnoreAllBtn, *ChangeBtn, *ChangeAllBtn, *AddBtn, *CancelBtn;
};
