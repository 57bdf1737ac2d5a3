/*
 * Builds a modal dialog that edits one shared name list directly on a data-module table. The
 * constructor lays out the title, grid, empty-list label, prompt and name edit, creates five
 * actions driven by picture buttons, and ties the table's state, data and row signals to
 * refreshing the view and the enabling rules, which apply the ListRules functions to facts() read
 * from the table. New, Change, Save and Cancel move the table between browsing and a pending row;
 * DataSource1StateChange snapshots the edited fields when editing begins, so closing can ask about
 * real changes. Subclasses extend it through virtual hooks for protection, new-row defaults,
 * validation and extra editors.
 */
#include "lists/ListEditor.h"

#include "base/StringRes.h"
#include "store/Busy.h"
#include "store/StoreError.h"
#include "ui/DataGrid.h"
#include "ui/DecoratedLabel.h"
#include "ui/FieldEdit.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"
#include "ui/ShapedWindow.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QKeyEvent>

namespace {

// Shown in the grid's place by UpdateEmptyView while the table has no rows.
const QRect EmptyLabelBox(54, 210, 134, 190);
// All six buttons share this left edge; their tops come from the layout in createButtons.
constexpr int ButtonLeft = 235;
constexpr int ButtonHeight = 32;

// Return and keypad Enter both count; the keypad modifier is masked out, so keypad Enter alone
// qualifies while Shift or Ctrl with Enter does not.
bool isEnterKey(const QKeyEvent *event) {
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

// Used as is by the class, show and judge editors; the point-system editor gives its own smaller
// layout to make room for its place editors.
const ListEditorLayout NameListLayout{.title = {136, 113, 190, 30},
                                      .grid = {19, 153, 205, 242},
                                      .firstButtonTop = 150,
                                      .buttonStep = 45,
                                      .prompt = {28, 411, 200, 21},
                                      .nameEdit = {28, 434, 200, 19},
                                      .scrollBarRows = 14};

TListEditorForm::TListEditorForm(const ListEditorMember &member, QWidget *parent)
    : QDialog(parent), member(member) {
    setObjectName(QLatin1String(member.formName));
    const ListEditorLayout &layout = member.layout;

    TitleLabel =
        makeDecoratedLabel(this, "TitleLabel", member.title, layout.title, 21, Qt::yellow, 4);
    TitleLabel->setAlignment(layout.titleAlignment);
    Grid = new DataGrid(this);
    Grid->setObjectName(QLatin1String(member.gridName));
    Grid->setGeometry(layout.grid);
    Grid->setFrameShape(QFrame::NoFrame);
    Grid->setAccessibleName(member.title);
    // The model is built on table() itself, with one column for the name field titled like the
    // editor.
    Grid->setModel(new TableModel(table(), {GridColumn{member.nameField, member.title, 30}}, Grid));
    styleNameList(Grid);
    Grid->setScrollBarThreshold(layout.scrollBarRows);
    connect(Grid, &DataGrid::gridDoubleClicked, this, &TListEditorForm::GridDblClick);

    NoDataLabel = makeDecoratedLabel(this, "NoDataLabel", QString(), EmptyLabelBox, 21, Qt::red, 2);
    NoDataLabel->hide();

    PromptLabel = makeDecoratedLabel(this, member.promptName, member.prompt, layout.prompt,
                                     layout.promptPixels, Qt::darkGray, 3);
    PromptLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PromptLabel->setWordWrap(false);
    NameEdit = new FieldEdit(table(), member.nameField, this);
    NameEdit->setObjectName(QLatin1String(member.editName));
    NameEdit->setGeometry(layout.nameEdit);
    NameEdit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; }"
                                           "QLineEdit:focus { border: 2px inset gray; }"));

    // Buttons and actions must exist before the table signals are connected, since every handler
    // below touches them.
    createButtons();
    // A state change first updates the grid, Exit and editors and takes the edit-start snapshot,
    // then re-evaluates the enabling rules against the new state.
    connect(table(), &Table::stateChanged, this, [this] {
        DataSource1StateChange();
        updateActions();
    });
    connect(table(), &Table::dataChanged, this, &TListEditorForm::updateActions);
    // Adding or deleting rows can empty or refill the list, so the empty view is checked again.
    connect(table(), &Table::rowsChanged, this, [this] {
        UpdateEmptyView();
        updateActions();
    });
    // The enabling rules are also evaluated whenever the program waits for input.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &TListEditorForm::updateActions);
    // Runs last because it relies on every widget, action and connection already being in place.
    FormCreate();
}

// FormDestroy puts the table back into its number order, so the order this editor set does not
// outlive it.
TListEditorForm::~TListEditorForm() {
    FormDestroy();
}

void TListEditorForm::createButtons() {
    DataSetInsert1 = makeAction("DataSetInsert1");
    DataSetEdit1 = makeAction("DataSetEdit1");
    DataSetDelete1 = makeAction("DataSetDelete1");
    DataSetPost1 = makeAction("DataSetPost1");
    DataSetCancel1 = makeAction("DataSetCancel1");
    connect(DataSetInsert1, &QAction::triggered, this, &TListEditorForm::DataSetInsert1Execute);
    connect(DataSetEdit1, &QAction::triggered, this, &TListEditorForm::DataSetEdit1Execute);
    connect(DataSetDelete1, &QAction::triggered, this, &TListEditorForm::DataSetDelete1Execute);
    connect(DataSetPost1, &QAction::triggered, this, &TListEditorForm::DataSetPost1Execute);
    connect(DataSetCancel1, &QAction::triggered, this, &TListEditorForm::DataSetCancel1Execute);

    const ListEditorLayout &layout = member.layout;
    // Button i sits at firstButtonTop + i * buttonStep; with NameListLayout, Exit at position 5 is
    // at 150 + 5 * 45 = 375.
    const auto box = [&layout](int position, int width) {
        return QRect(ButtonLeft, layout.firstButtonTop + position * layout.buttonStep, width,
                     ButtonHeight);
    };
    const QColor red(Qt::red);
    NewBtn = makeListButton(this, "NewBtn", tr("    &New"), box(0, 73), {0, 6, 29}, red);
    EditBtn = makeListButton(this, "EditBtn", tr("    &Change"), box(1, 94), {1, 7, 31}, red);
    DelBtn = makeListButton(this, "DelBtn", tr("    &Delete"), box(2, 91), {2, 8, 27}, red);
    // Ok takes position 3 and Cancel 4, so the confirm button sits above Cancel.
    OkBtn = makeListButton(this, "OkBtn", member.saveCaption, box(3, 62), {4, 10, 33}, red);
    CancelBtn = makeListButton(this, "CancelBtn", tr("    C&ancel"), box(4, 88), {3, 9, 32}, red);
    ExitBtn = makeListButton(this, "ExitBtn", tr("    &Exit"), box(5, 71), {5, 11, 43}, red);
    NewBtn->bindAction(DataSetInsert1);
    EditBtn->bindAction(DataSetEdit1);
    DelBtn->bindAction(DataSetDelete1);
    OkBtn->bindAction(DataSetPost1);
    CancelBtn->bindAction(DataSetCancel1);
    // Exit has no action; DataSource1StateChange enables it only while the table is browsing.
    connect(ExitBtn, &QAbstractButton::clicked, this, &TListEditorForm::ExitBtnClick);
}

// Each action is parented to the form, so Qt deletes it with the form.
QAction *TListEditorForm::makeAction(const char *name) {
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    return action;
}

void TListEditorForm::FormCreate() {
    LoadFormPicture(QStringLiteral("CLIPBOARD"), this);
    centreOver(*this);
    NoDataLabel->setText(QStringLiteral("No Info\rEntered Yet\r\rClick New\rTo Add"));
    UpdateEmptyView();
    // The empty index name selects the order this editor lists in; FormDestroy restores the number
    // index later.
    table()->setIndexName(QString());
    // Called directly because setting up need not change the table's state, yet the grid, Exit and
    // editors must match that state from the start.
    DataSource1StateChange();
    updateActions();
}

// The rest of the program finds the lists' rows by number.
void TListEditorForm::FormDestroy() {
    restoreNumberOrder(table(), member.numberIndex, member.formName);
}

// With zero rows the grid is hidden, which also keeps DataSource1StateChange from handing it the
// focus.
void TListEditorForm::UpdateEmptyView() {
    const bool hasRows = table()->recordCount() > 0;
    Grid->setVisible(hasRows);
    NoDataLabel->setVisible(!hasRows);
}

// An inactive table yields the default facts, state Inactive, for which every rule below is false,
// so all five actions are disabled.
ListFacts TListEditorForm::facts() const {
    if (!table()->active())
        return {};
    return {table()->state(), !table()->isNull(member.numberField), rowProtected(),
            table()->database().inTransaction()};
}

// Runs on every table signal, on each key press and whenever the event loop is about to wait; Save
// and Cancel share one rule.
void TListEditorForm::updateActions() {
    const ListFacts now = facts();
    DataSetInsert1->setEnabled(canInsert(now));
    DataSetEdit1->setEnabled(canChange(now));
    DataSetDelete1->setEnabled(canDelete(now));
    DataSetPost1->setEnabled(canSaveOrCancel(now));
    DataSetCancel1->setEnabled(canSaveOrCancel(now));
}

void TListEditorForm::DataSource1StateChange() {
    const bool editing = table()->editing();
    // The grid is locked while a row is pending, so the pending row cannot be left by choosing
    // another one in the list.
    Grid->setEnabled(!editing);
    ExitBtn->setEnabled(table()->browsing());
    showEditors(editing);
    // The snapshot is taken only on the change from not editing to editing, not on later state
    // signals while editing, so it keeps the values the row had when editing began, in
    // editedFields() order.
    if (editing && !wasEditing) {
        valuesAtEditStart.clear();
        for (const QString &field : editedFields())
            valuesAtEditStart << table()->value(field);
    }
    wasEditing = editing;
    // Focus goes to the name edit for typing, or back to the grid only when it is shown, since a
    // hidden grid cannot take focus.
    if (editing)
        NameEdit->setFocus();
    else if (Grid->isVisible())
        Grid->setFocus();
}

void TListEditorForm::showEditors(bool editing) {
    PromptLabel->setVisible(editing);
    NameEdit->setVisible(editing);
}

void TListEditorForm::GridDblClick() {
    // Enabling is refreshed first because the double click may arrive before the next idle update;
    // the click then acts as Change only where Change is allowed.
    updateActions();
    if (DataSetEdit1->isEnabled())
        DataSetEdit1->trigger();
}

void TListEditorForm::initNewRow() {
    // New rows start with UsedNum 0, so they stay deletable until something raises it.
    table()->setValue(QStringLiteral("UsedNum"), 0);
}

void TListEditorForm::DataSetInsert1Execute() {
    table()->append();
    initNewRow();
}

// Two checks: the row's name field must be non-empty, and unless allowBlanks is set the typed text
// must hold more than blanks. For example "   " passes with allowBlanks but fails without it.
bool TListEditorForm::nameGiven(bool allowBlanks) {
    const bool missing = table()->asString(member.nameField).isEmpty() ||
                         (!allowBlanks && isBlankName(NameEdit->text()));
    if (missing) {
        ShowMsg(StringRes::mustHaveName(), MsgButton::Ok);
        NameEdit->setFocus();
    }
    return !missing;
}

bool TListEditorForm::DataSetPost1Execute() {
    // Typed values are taken first so rowReady checks what is on screen.
    takeTypedValues();
    if (!rowReady())
        return false;
    // On a failed post the row stays pending; a key violation gets the duplicate-record message,
    // any other store error its own message, and false tells FormCloseQuery the row was not saved.
    try {
        table()->post();
    } catch (const StoreError &error) {
        ShowMsg(error.isKeyViolation() ? StringRes::duplicateRecord() : error.message(),
                MsgButton::Ok);
        NameEdit->setFocus(); // where the correction is typed
        return false;
    }
    return true;
}

bool TListEditorForm::deleteRefused() const {
    // A row with UsedNum above 0 counts as in use and its delete is refused.
    return table()->asInt(QStringLiteral("UsedNum")) > 0;
}

void TListEditorForm::DataSetDelete1Execute() {
    // Checks run in order: an in-use row gets a message, an open transaction quietly does nothing,
    // then the user must answer Yes.
    if (deleteRefused()) {
        ShowMsg(StringRes::cannotDeleteInUse(), MsgButton::Ok);
        return;
    }
    if (table()->database().inTransaction())
        return;
    if (ShowMsg(StringRes::askDelete(), MsgButton::Yes | MsgButton::No) != MsgResult::Yes)
        return;
    // Any exception from deleting is caught and reported; the empty view is rechecked only after a
    // delete that succeeded.
    try {
        BusyGuard busy;
        table()->deleteRecord();
        UpdateEmptyView();
    } catch (...) {
        ShowMsg(StringRes::deleteFailed(), MsgButton::Ok);
    }
}

// Compares field i with snapshot entry i; QList::value returns an invalid QVariant past the
// snapshot's end, so an extra field counts as changed unless its value is invalid too.
bool TListEditorForm::changedSinceEditBegan() const {
    const QStringList fields = editedFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (table()->value(fields[i]) != valuesAtEditStart.value(i))
            return true;
    return false;
}

// Saves on Yes; whatever stays pending after that is dropped, so the table never stays editing.
void TListEditorForm::FormCloseQuery() {
    // Nothing needs settling while the table is not editing.
    if (!table()->editing())
        return;
    takeTypedValues();
    // Cancel is reached when nothing changed, the user answers No, or saving fails; the && chain
    // stops at the first of these.
    if (changedSinceEditBegan() &&
        ShowMsg(StringRes::askSaveChanges(), MsgButton::Yes | MsgButton::No) == MsgResult::Yes &&
        DataSetPost1Execute())
        return;
    table()->cancel();
}

// Exit and the window's close button reach this through close(), so a pending row is settled
// before the dialog goes.
void TListEditorForm::reject() {
    FormCloseQuery();
    QDialog::reject();
}

// Returns false when none of the buttons is enabled, letting the caller fall through.
bool TListEditorForm::clickFirstEnabled(const QList<PictureButton *> &buttons) {
    for (PictureButton *button : buttons)
        if (button->isEnabled()) {
            button->setFocus(); // an edit losing the focus hands over what was typed
            button->click();
            return true;
        }
    return false;
}

// Enter clicks the first enabled default button, Escape the first enabled cancel button; only
// the buttons that fit the table's state are enabled.
void TListEditorForm::keyPressEvent(QKeyEvent *event) {
    // Enabling is refreshed first so the buttons checked below match the current state even
    // between idle updates.
    updateActions();
    // When no listed button is enabled, Enter goes on to QDialog's own handling.
    if (isEnterKey(event) && clickFirstEnabled({NewBtn, EditBtn, DelBtn, OkBtn}))
        return;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Escape without modifiers is consumed here even when neither Cancel nor Exit is enabled,
        // so QDialog's own Escape handling, which would reject the dialog, never runs.
        clickFirstEnabled({CancelBtn, ExitBtn});
        return;
    }
    QDialog::keyPressEvent(event);
}
