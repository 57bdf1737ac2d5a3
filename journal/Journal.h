#pragma once

#include "journal/JournalRules.h"
#include "journal/TextFormat.h"

#include <QDialog>
#include <functional>

class DecoratedLabel;
class JournalEdit;
class PictureButton;
class QAction;
class QComboBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QToolButton;
class TDataModule1;
struct Hooks;

// The current user's journal: one formatted entry per date, browsed in date order, written with
// a small formatting toolbar, spell-checked and printed. Entries are kept as RTF in Memo.
class TJournalForm : public QDialog {
    Q_OBJECT
public:
    TJournalForm(TDataModule1 &data, const Hooks &hooks, QWidget *owner = nullptr);
    ~TJournalForm() override;

    // Puts the user's name in the heading and opens on the earliest entry.
    void openOnFirstEntry();

    QDate FirstEntry, LastEntry, CurrentEntry; // null: none

    JournalFacts facts() const;
    void UpdateEmptyView();
    void UpdateNavButtons();
    void UpdateEntryBounds();
    void UpdateToolbar();

    void PrevBtnClick(int tag); // 1 for Next
    void DateSelectorChange(int index);
    void DataSetInsert1Execute();
    void EditBtnClick();
    void DataSetPost1Execute();
    void DataSetCancel1Execute();
    void DataSetDelete1Execute();
    void SpellCheckExecute();
    void PrintJournalExecute();
    void ExitBtnClick() { close(); }

    void EditStyleExecute(TextFormat::Style style);
    void FontNameCombo1CloseUp(int index);
    void FontSizeComboCloseUp(int index);
    void EditColor1Execute();
    void fcColorCombo1Chosen(int index);
    void fcColorCombo1CloseUp();
    void EditRedo1Execute();

    // Runs the closing rule: pending changes are saved or dropped as the user answers; the
    // window stays open only when the user keeps an entry rather than lose what it holds.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createLabels();
    void createEditor();
    void createActions();
    void createButtons();
    void createToolbar();
    void createStyleButtons(int top);
    void createClipboardButtons(int top);
    void FormCreate();
    void ShowUserTitle();
    void DataSource1StateChange();
    void setEntryOpen(bool open);
    void DataSource1DataChange(const QString &field);
    void showEntry();
    void fillDateSelector();
    void showDate(const QDate &date);
    void applyToSelection(const std::function<void(QTextCursor &)> &change);

    TDataModule1 &data;
    const Hooks &hooks;
    bool keepEditorText = false; // the editor already shows the row being saved

    DecoratedLabel *JournalTitleLabel;
    QLabel *JournalLabel, *fcLabel1, *NoDataLabel;
    QFrame *LinePanel;
    QWidget *EditPanel;
    JournalEdit *RichEdit;
    PictureButton *PrevBtn, *NextBtn;
    QComboBox *DateSelector;
    PictureButton *NewBtn, *EditBtn, *SpellBtn, *DelBtn, *OkBtn, *CancelBtn, *PrintBtn, *ExitBtn;
    QFontComboBox *FontNameCombo1;
    QComboBox *FontSizeCombo;
    QToolButton *BoldButton, *ItalicButton, *UnderlineButton, *ColorButton;
    QToolButton *CutButton, *CopyButton, *PasteButton, *UndoButton, *RedoButton;
    QComboBox *fcColorCombo1;
    QAction *DataSetInsert1, *DataSetPost1, *DataSetCancel1, *DataSetDelete1;
    QAction *EditCut1, *EditCopy1, *EditPaste1, *EditSelectAll1, *EditUndo1, *EditRedo1;
    QAction *EditBold1, *EditItalic1, *EditUnderline1, *EditColor1, *SpellCheck, *PrintJournal;
};
