/*
 * Drives the journal window drawn as an open book, with a date row and buttons on the left page
 * and the entry editor on the right. The constructor builds labels, editor, actions, buttons and
 * toolbar in that order, then FormCreate connects the journal table's state, data and row signals.
 * The handlers rebuild every enabled state from a JournalFacts snapshot passed to JournalRules.
 * CurrentEntry, FirstEntry and LastEntry hold the dates the arrow buttons are judged by. The first
 * and last dates are kept up to date by hand after a save of a new entry and after a delete.
 */
#include "journal/Journal.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "journal/GetJournalDate.h"
#include "journal/JournalEdit.h"
#include "journal/SpellCheck.h"
#include "journal/SpellDialog.h"
#include "store/Busy.h"
#include "store/DataMod.h"
#include "ui/BookParts.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/Hooks.h"
#include "ui/Msg.h"
#include "ui/ShapedWindow.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>

namespace {

// Places on the open book: the heading runs across both pages; the left page holds the dates,
// the toolbar and the buttons, the right page the entry.
const QRect TitlePlace(200, 24, 200, 40);
// Spine is the x of the fold; each heading half and the one-pixel line are placed against it.
constexpr int HeadingTop = 66, HeadingHeight = 28, Spine = 300;
const QRect DateRow(36, 104, 256, 34);
const QRect EditorPlace(312, 104, 258, 300);
const QRect NoDataPlace(34, 150, 532, 80);
constexpr int LeftColumn = 36, RightColumn = 166, ButtonWidth = 124, ButtonHeight = 32;
// Top edges of the four button rows, 38 pixels apart. For example, buttonPlace(RightColumn, 2)
// gives QRect(166, 324, 124, 32).
constexpr int ButtonRows[] = {248, 286, 324, 362};

QRect buttonPlace(int column, int row) {
    return QRect(column, ButtonRows[row], ButtonWidth, ButtonHeight);
}

bool askYesNo(const QString &question) {
    // Any answer but Yes, including closing the message, counts as No.
    return ShowMsg(question, MsgButton::Yes | MsgButton::No) == MsgResult::Yes;
}

} // namespace

TJournalForm::TJournalForm(TDataModule1 &data, const Hooks &hooks, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), data(data), hooks(hooks) {
    setObjectName(QStringLiteral("JournalForm"));
    // The order matters: the actions drive RichEdit's menu, so the editor comes first. The buttons
    // are bound to action pointers that must already exist. FontNameCombo1 is only ordered once
    // the toolbar is built.
    createLabels();
    createEditor();
    createActions();
    createButtons();
    createToolbar();
    // The toolbar's lists stand above the buttons, so Tab reaches them first.
    setTabOrder(NextBtn, FontNameCombo1);
    setTabOrder(FontNameCombo1, FontSizeCombo);
    // Runs last, so the handlers it calls find every widget and action in place.
    FormCreate();
}

// A window destroyed without closing (its owner went) leaves no entry half made.
TJournalForm::~TJournalForm() {
    if (data.JournalTable->editing())
        data.JournalTable->cancel();
}

void TJournalForm::createLabels() {
    JournalTitleLabel = makeBookTitle(this, "JournalTitleLabel", tr("Journal"), TitlePlace);

    const QFont headingFont = bookHeadingFont();
    // JournalLabel spans x 34 to 297 and is right-aligned, while fcLabel1 starts at 304 and is
    // left-aligned, so the two halves meet at the spine.
    JournalLabel = makeLabel(this, "JournalLabel", QString(),
                             QRect(34, HeadingTop, Spine - 36, HeadingHeight), headingFont);
    JournalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fcLabel1 = makeLabel(this, "fcLabel1", tr("Journal "),
                         QRect(Spine + 4, HeadingTop, Spine - 36, HeadingHeight), headingFont);
    fcLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LinePanel = new QFrame(this);
    LinePanel->setObjectName(QStringLiteral("LinePanel"));
    // A one-pixel black line on the spine, reaching two pixels above and below the heading.
    LinePanel->setGeometry(Spine, HeadingTop - 2, 1, HeadingHeight + 4);
    LinePanel->setStyleSheet(QStringLiteral("background: black"));

    // The runs of spaces set the two halves of the message apart as two columns on the two pages.
    NoDataLabel = makeLabel(this, "NoDataLabel",
                            tr("No Journal Entries           Click New\n"
                               "Entered Yet                      To Add an Entry"),
                            NoDataPlace, layoutFont(QStringLiteral("Arial"), 16));
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setStyleSheet(QStringLiteral("color: red"));
}

void TJournalForm::createEditor() {
    RichEdit = new JournalEdit(this);
    RichEdit->setObjectName(QStringLiteral("RichEdit"));
    RichEdit->setAccessibleName(tr("Journal Entry"));
    RichEdit->setGeometry(EditorPlace);
    // Typing into a browsed entry opens it for changing, just as the Change button does.
    connect(RichEdit, &JournalEdit::typingStarted, this, &TJournalForm::EditBtnClick);
    // Every change of format, selection, cursor or undo state refreshes the toolbar.
    connect(RichEdit, &JournalEdit::formatChanged, this, &TJournalForm::UpdateToolbar);
    connect(RichEdit, &QTextEdit::currentCharFormatChanged, this, &TJournalForm::UpdateToolbar);
    connect(RichEdit, &QTextEdit::selectionChanged, this, &TJournalForm::UpdateToolbar);
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, &TJournalForm::UpdateToolbar);
    connect(RichEdit, &QTextEdit::undoAvailable, this, &TJournalForm::UpdateToolbar);
    connect(RichEdit, &QTextEdit::redoAvailable, this, &TJournalForm::UpdateToolbar);

    DateSelector = new QComboBox(this);
    DateSelector->setObjectName(QStringLiteral("DateSelector"));
    DateSelector->setToolTip(tr("Go to another of your Entries"));
    DateSelector->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    // Leaves 42 pixels at each end of the date row for the arrow buttons, so the list is 172
    // pixels wide.
    DateSelector->setGeometry(DateRow.left() + 42, DateRow.top() + 5, DateRow.width() - 84, 24);
    // activated fires only on a choice by the user, so filling or moving the list from code does
    // not move the table.
    connect(DateSelector, &QComboBox::activated, this, &TJournalForm::DateSelectorChange);
}

void TJournalForm::createActions() {
    // Each entry names the member that receives the action, its object name, caption, shortcut and
    // command. A member function and a lambda both fit the std::function.
    struct ActionEntry {
        QAction *TJournalForm::*action;
        const char *name, *caption;
        QKeySequence shortcut;
        std::function<void(TJournalForm *)> run;
    };
    const ActionEntry entries[] = {
        {&TJournalForm::DataSetInsert1,
         "DataSetInsert1",
         "&New",
         {},
         &TJournalForm::DataSetInsert1Execute},
        {&TJournalForm::DataSetPost1,
         "DataSetPost1",
         "&Save",
         {},
         &TJournalForm::DataSetPost1Execute},
        {&TJournalForm::DataSetCancel1,
         "DataSetCancel1",
         "C&ancel",
         {},
         &TJournalForm::DataSetCancel1Execute},
        {&TJournalForm::DataSetDelete1,
         "DataSetDelete1",
         "&Delete",
         {},
         &TJournalForm::DataSetDelete1Execute},
        {&TJournalForm::EditCut1, "EditCut1", "Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X),
         [](TJournalForm *form) { form->RichEdit->cut(); }},
        {&TJournalForm::EditCopy1, "EditCopy1", "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C),
         [](TJournalForm *form) { form->RichEdit->copy(); }},
        {&TJournalForm::EditPaste1, "EditPaste1", "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V),
         [](TJournalForm *form) { form->RichEdit->paste(); }},
        {&TJournalForm::EditSelectAll1, "EditSelectAll1", "Select &All",
         QKeySequence(Qt::CTRL | Qt::Key_A),
         [](TJournalForm *form) { form->RichEdit->selectAll(); }},
        {&TJournalForm::EditUndo1, "EditUndo1", "&Undo", QKeySequence(Qt::ALT | Qt::Key_Backspace),
         [](TJournalForm *form) { form->RichEdit->undo(); }},
        {&TJournalForm::EditRedo1, "EditRedo1", "&Redo",
         QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace), &TJournalForm::EditRedo1Execute},
        {&TJournalForm::EditBold1, "EditBold1", "&Bold", QKeySequence(Qt::CTRL | Qt::Key_B),
         [](TJournalForm *form) { form->EditStyleExecute(TextFormat::Style::Bold); }},
        {&TJournalForm::EditItalic1, "EditItalic1", "&Italic", QKeySequence(Qt::CTRL | Qt::Key_I),
         [](TJournalForm *form) { form->EditStyleExecute(TextFormat::Style::Italic); }},
        {&TJournalForm::EditUnderline1, "EditUnderline1", "&Underline",
         QKeySequence(Qt::CTRL | Qt::Key_U),
         [](TJournalForm *form) { form->EditStyleExecute(TextFormat::Style::Underline); }},
        {&TJournalForm::EditColor1, "EditColor1", "&Color", {}, &TJournalForm::EditColor1Execute},
        {&TJournalForm::SpellCheck, "SpellCheck", "S&pell", {}, &TJournalForm::SpellCheckExecute},
        {&TJournalForm::PrintJournal,
         "PrintJournal",
         "&Print",
         {},
         &TJournalForm::PrintJournalExecute},
    };
    for (const ActionEntry &entry : entries) {
        auto *action = new QAction(tr(entry.caption), this);
        action->setObjectName(QLatin1String(entry.name));
        action->setShortcut(entry.shortcut);
        // Window-wide shortcuts work from any widget in the journal, with no menu bar holding the
        // actions.
        action->setShortcutContext(Qt::WindowShortcut);
        // The command is copied into the connection, so it outlives the local table.
        connect(action, &QAction::triggered, this, [this, run = entry.run] { run(this); });
        QDialog::addAction(action);
        this->*entry.action = action;
    }
    // The editor's context menu offers the clipboard and style actions; their enabled state
    // follows the actions.
    RichEdit->setMenuActions(
        {EditCut1, EditCopy1, EditPaste1, EditBold1, EditItalic1, EditUnderline1});
}

void TJournalForm::createButtons() {
    // Change and Exit have no action and are connected by hand below. The other buttons follow the
    // enabled state of their actions.
    const BookButton<TJournalForm> entries[] = {
        {&TJournalForm::NewBtn, "NewBtn", "      &New", buttonPlace(LeftColumn, 0), 0, 6, 29,
         DataSetInsert1},
        {&TJournalForm::EditBtn, "EditBtn", "      &Change", buttonPlace(RightColumn, 0), 1, 7, 31,
         nullptr},
        {&TJournalForm::OkBtn, "OkBtn", "      &Save", buttonPlace(LeftColumn, 1), 4, 10, 33,
         DataSetPost1},
        {&TJournalForm::CancelBtn, "CancelBtn", "      C&ancel", buttonPlace(RightColumn, 1), 3, 9,
         32, DataSetCancel1},
        {&TJournalForm::SpellBtn, "SpellBtn", "      S&pell", buttonPlace(LeftColumn, 2), 25, 28,
         35, SpellCheck},
        {&TJournalForm::DelBtn, "DelBtn", "      &Delete", buttonPlace(RightColumn, 2), 2, 8, 27,
         DataSetDelete1},
        {&TJournalForm::PrintBtn, "PrintBtn", "      &Print", buttonPlace(LeftColumn, 3), 53, 55,
         54, PrintJournal},
        {&TJournalForm::ExitBtn, "ExitBtn", "      &Exit", buttonPlace(RightColumn, 3), 5, 11, 43,
         nullptr},
    };
    makeBookButtons(this, entries);
    connect(EditBtn, &QAbstractButton::clicked, this, &TJournalForm::EditBtnClick);
    connect(ExitBtn, &QAbstractButton::clicked, this, &TJournalForm::ExitBtnClick);
    // The cancel button is what Escape presses, while it is enabled.
    ExitBtn->setCancel(true);

    PrevBtn = makeArrowButton(this, false, DateRow.topLeft(), tr("Previous Entry"));
    // The tag tells PrevBtnClick which way to move: 0 goes back and 1 goes forward.
    PrevBtn->setProperty("tag", 0);
    NextBtn =
        makeArrowButton(this, true, QPoint(DateRow.right() - 33, DateRow.top()), tr("Next Entry"));
    NextBtn->setProperty("tag", 1);
    for (PictureButton *button : {PrevBtn, NextBtn})
        connect(button, &QAbstractButton::clicked, this,
                [this, button] { PrevBtnClick(button->property("tag").toInt()); });
    // Tab follows the pages: the entry, then the date row with its arrows and the buttons below.
    setTabOrder(RichEdit, PrevBtn);
    setTabOrder(PrevBtn, DateSelector);
    setTabOrder(DateSelector, NextBtn);
    setTabOrder(NextBtn, NewBtn);
}

// The table's signals run the state rule and the record-change rule once while the window is
// being made.
void TJournalForm::FormCreate() {
    Table *journal = data.JournalTable;
    connect(journal, &Table::stateChanged, this, &TJournalForm::DataSource1StateChange);
    connect(journal, &Table::dataChanged, this, &TJournalForm::DataSource1DataChange);
    connect(journal, &Table::rowsChanged, this, &TJournalForm::fillDateSelector);
    // The table moved and changed state before these connections existed, so the list and both
    // handlers are run by hand once.
    fillDateSelector();
    DataSource1StateChange();
    DataSource1DataChange(QString());
    LoadFormPicture(QStringLiteral("OPENBOOK"), this);
    // Runs after the handlers, once the table state and the current row are known.
    UpdateEmptyView();
}

// The heading reads "<user>'s | Journal" across the spine, both halves in one size, small enough
// for the name to show whole on its page.
void TJournalForm::ShowUserTitle() {
    const QString owner = data.UserTable->asString("User") + QStringLiteral("'s ");
    // The font is the size at which the owner's name fits JournalLabel's width; fcLabel1 takes the
    // same font so both halves match.
    const QFont font = bookHeadingFont(owner, JournalLabel->contentsRect().width());
    for (QLabel *half : {JournalLabel, fcLabel1})
        half->setFont(font);
    JournalLabel->setText(owner);
}

void TJournalForm::openOnFirstEntry() {
    ShowUserTitle();
    Table *journal = data.JournalTable;
    // Reading the last and then the first row records both end dates and leaves the table on the
    // first entry.
    journal->last();
    LastEntry = journal->asDate("Date");
    journal->first();
    FirstEntry = journal->asDate("Date");
    UpdateNavButtons();
}

JournalFacts TJournalForm::facts() const {
    Table *journal = data.JournalTable;
    // A snapshot of the table state and the three dates, for the rules that decide every enabled
    // state.
    return {journal->state(), !journal->isEmpty(), CurrentEntry, FirstEntry, LastEntry};
}

void TJournalForm::UpdateEmptyView() {
    // Shows either the editor or the no-entries message, never both.
    const bool editor = JournalRules::showsEditor(facts());
    RichEdit->setVisible(editor);
    NoDataLabel->setVisible(!editor);
}

void TJournalForm::DataSource1StateChange() {
    const JournalFacts now = facts();
    DataSetInsert1->setEnabled(JournalRules::canInsert(now));
    EditBtn->setEnabled(JournalRules::canChange(now));
    for (QAction *action : {SpellCheck, DataSetCancel1, DataSetPost1})
        action->setEnabled(JournalRules::canSaveOrCancel(now));
    // Delete follows Change, and Print also needs the print hook to be set.
    DataSetDelete1->setEnabled(EditBtn->isEnabled());
    PrintJournal->setEnabled(EditBtn->isEnabled() && bool(hooks.PrintJournal));
    ExitBtn->setEnabled(JournalRules::canExit(now));
    // The date list follows Exit, so no other entry can be chosen while one is open.
    DateSelector->setEnabled(JournalRules::canExit(now));
    UpdateNavButtons();
    // Runs last, so that the toolbar refresh inside it sees the new state.
    setEntryOpen(JournalRules::editing(now));
}

// An open entry may be changed: the editor takes typing, the toolbar shows and the formatting
// commands work; the clipboard buttons follow.
void TJournalForm::setEntryOpen(bool open) {
    EditPanel->setVisible(open);
    // A closed entry is still selectable by mouse and keyboard, so it can be copied.
    RichEdit->setReadOnly(!open);
    RichEdit->setTextInteractionFlags(open ? Qt::TextEditorInteraction
                                           : Qt::TextSelectableByMouse |
                                                 Qt::TextSelectableByKeyboard);
    for (QAction *action : {EditBold1, EditItalic1, EditUnderline1, EditColor1})
        action->setEnabled(open);
    UpdateToolbar();
}

void TJournalForm::UpdateNavButtons() {
    PrevBtn->setEnabled(JournalRules::canGoPrevious(facts()));
    NextBtn->setEnabled(JournalRules::canGoNext(facts()));
}

void TJournalForm::DataSource1DataChange(const QString &field) {
    Table *journal = data.JournalTable;
    // A change to Date alone, such as a new entry being given its date, only updates the date
    // shown. An empty field name means the row itself changed, so the date, the arrows and the
    // text all follow it. Other fields are ignored.
    if (field == QLatin1String("Date")) {
        showDate(journal->asDate("Date"));
    } else if (field.isEmpty()) {
        CurrentEntry = journal->asDate("Date");
        UpdateNavButtons();
        showDate(CurrentEntry);
        showEntry();
    }
}

// The editor follows the row: a new entry starts empty, an entry opened for changing keeps
// what the editor shows, and a saved entry is already there.
void TJournalForm::showEntry() {
    Table *journal = data.JournalTable;
    if (journal->state() == Table::State::Insert)
        RichEdit->clearEntry();
    else if (journal->browsing() && !keepEditorText)
        RichEdit->loadMemo(journal->asString("Memo"));
}

void TJournalForm::fillDateSelector() {
    Table *journal = data.JournalTable;
    // The signal blocker stops the clearing and refilling from reaching anything connected to the
    // list.
    const QSignalBlocker quiet(DateSelector);
    DateSelector->clear();
    QStringList dates;
    // Items are added in the table's row order, so item i stands for record i + 1.
    for (const QVariant &date : journal->columnValues(QStringLiteral("Date")))
        dates << dateText(date.toDate());
    DateSelector->addItems(dates);
    showDate(journal->asDate("Date"));
}

// A saved entry's date is chosen in the list; a new entry's date is shown until it is saved.
void TJournalForm::showDate(const QDate &date) {
    Table *journal = data.JournalTable;
    const QSignalBlocker quiet(DateSelector);
    if (journal->browsing()) {
        // recordNumber counts from 1: record 3 selects item 2.
        DateSelector->setCurrentIndex(journal->recordNumber() - 1);
        return;
    }
    // While an entry is being inserted or changed, nothing is selected and the placeholder shows
    // the date.
    DateSelector->setCurrentIndex(-1);
    DateSelector->setPlaceholderText(date.isValid() ? dateText(date) : QString());
}

void TJournalForm::PrevBtnClick(int tag) {
    const BusyGuard busy;
    // Any tag other than 1 moves back.
    if (tag == 1)
        data.JournalTable->next();
    else
        data.JournalTable->prior();
}

void TJournalForm::DateSelectorChange(int index) {
    const BusyGuard busy;
    // The list index counts from 0 and the table's record number from 1.
    data.JournalTable->moveToRecord(index + 1);
}

void TJournalForm::DataSetInsert1Execute() {
    QDate date;
    // A cancelled date leaves the table untouched.
    if (!AskJournalDate(data, date, this))
        return;
    const int userNum = data.UserTable->asInt("UserNum");
    Table *journal = data.JournalTable;
    journal->insert();
    // Setting Date triggers the date-only branch of DataSource1DataChange, which shows the new
    // date as the list's placeholder.
    journal->setValue("Date", date);
    journal->setValue("UserNum", userNum);
    // The table is now inserting, so the editor takes the place of the no-entries message.
    UpdateEmptyView();
    RichEdit->setFocus();
}

void TJournalForm::EditBtnClick() {
    Table *journal = data.JournalTable;
    // Also reached from the first keystroke, when the entry may already be open; edit is called
    // only once.
    if (!journal->editing())
        journal->edit();
    RichEdit->setFocus();
}

// An entry that would lose what the journal cannot keep is saved only when the rider agrees;
// otherwise it stays open.
void TJournalForm::DataSetPost1Execute() {
    // Checks what the editor cannot store before anything is written. A No leaves the table still
    // editing.
    if (const QStringList lost = RichEdit->unkeptOnSave();
        !lost.isEmpty() && !askYesNo(StringRes::askSaveLosingObjects(lost)))
        return;
    Table *journal = data.JournalTable;
    // Read before post, which ends the insert state.
    const bool inserting = journal->state() == Table::State::Insert;
    {
        const BusyGuard busy;
        journal->setValue("Memo", RichEdit->memo());
        keepEditorText = true;
        // The guard clears the flag even if post leaves by an exception.
        const auto restore = qScopeGuard([this] { keepEditorText = false; });
        journal->post();
    }
    // A new entry can move the first or last date and ends any empty view; a changed entry does
    // neither.
    if (inserting) {
        UpdateEntryBounds();
        UpdateNavButtons();
        UpdateEmptyView();
    }
    NewBtn->setFocus();
}

void TJournalForm::UpdateEntryBounds() {
    // Folds the date of the now-current row into the bounds through JournalRules.
    CurrentEntry = data.JournalTable->asDate("Date");
    const EntryBounds bounds = JournalRules::boundsAfterSave({FirstEntry, LastEntry}, CurrentEntry);
    FirstEntry = bounds.first;
    LastEntry = bounds.last;
}

void TJournalForm::DataSetCancel1Execute() {
    data.JournalTable->cancel();
    // Refreshes the buttons at once instead of waiting for a state signal.
    DataSource1StateChange();
    NewBtn->setFocus();
    UpdateEmptyView();
}

void TJournalForm::DataSetDelete1Execute() {
    if (!askYesNo(StringRes::askDelete()))
        return;
    const QDate deleted = CurrentEntry;
    {
        const BusyGuard busy;
        data.JournalTable->deleteRecord();
    }
    // The bounds are first adjusted for the deleted date, then UpdateEntryBounds folds in the row
    // the table has moved to.
    const EntryBounds bounds =
        JournalRules::boundsAfterDelete({FirstEntry, LastEntry}, deleted, CurrentEntry);
    FirstEntry = bounds.first;
    LastEntry = bounds.last;
    UpdateEntryBounds();
    UpdateEmptyView();
    DataSource1StateChange();
}

void TJournalForm::SpellCheckExecute() {
    const QString folder = data.programFolder();
    // A missing dictionary and one that fails to load give the same message.
    if (!SpellDictionary::isAvailable(folder)) {
        ShowMsg(StringRes::dictionaryNotFound(), MsgButton::Ok);
        return;
    }
    SpellChecker checker(folder);
    if (!checker.isValid()) {
        ShowMsg(StringRes::dictionaryNotFound(), MsgButton::Ok);
        return;
    }
    // The spelling window asks its questions through the same Yes/No message as the journal.
    TSpellForm spell(*RichEdit, checker, askYesNo);
    spell.checkWholeText();
    // Corrections may change the text's format, so the toolbar is refreshed afterwards.
    UpdateToolbar();
}

void TJournalForm::PrintJournalExecute() {
    // The action is disabled without a hook; the check covers a call made anyway.
    if (hooks.PrintJournal)
        hooks.PrintJournal();
}

void TJournalForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Brings the toolbar and buttons up to date each time the window appears.
    UpdateToolbar();
    DataSource1StateChange();
}

// Escape reaches the window only when Exit is disabled (Exit is its cancel button): an open
// entry is then left with Save or Cancel, not by closing.
void TJournalForm::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape) {
        // Swallowing Escape keeps QDialog from rejecting the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TJournalForm::done(int result) {
    // Every way of closing passes through done. An open entry must be saved or cancelled first.
    if (data.JournalTable->editing()) {
        if (askYesNo(StringRes::askSaveChanges()))
            DataSetPost1Execute();
        else
            DataSetCancel1Execute();
        if (data.JournalTable->editing())
            return; // the entry was kept open rather than lose what it holds
    }
    QDialog::done(result);
}
