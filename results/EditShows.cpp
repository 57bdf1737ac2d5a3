/*
 * Runs the editor of one show date on top of a ShowDateEdit, which holds the transaction.
 * ExecuteShowEditor prepares either a new date, asking in turn for the date, show, judge and point
 * system, or the current date, and then runs the dialog modally. Adding, changing and deleting
 * classes go through the edit's class methods. Ok, Cancel and the close box end in finish, which
 * saves or abandons. Every handler runs through guarded, so an exception abandons the edit before
 * it travels on, and the Results table's signals keep the buttons in step with its state.
 */
#include "results/EditShows.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "lists/GetJudgeName.h"
#include "lists/GetPointSystem.h"
#include "lists/GetShowName.h"
#include "lists/Judges.h"
#include "lists/PointSystems.h"
#include "results/EditClassInShow.h"
#include "results/GetShowDate.h"
#include "results/ShowResults.h"
#include "store/DataMod.h"
#include "store/ShowDateEdit.h"
#include "ui/DataGrid.h"
#include "ui/DialogPlace.h"
#include "ui/Fonts.h"
#include "ui/LookupCombo.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

const QSize ClientSize(560, 410);
const QRect GridPlace(20, 158, 520, 190);
constexpr int CaptionLeft = 40;
constexpr int ListLeft = 144;
constexpr int ListWidth = 240;
constexpr int RowHeight = 24;
// The rows are 32 pixels apart: date, judge, then point system.
constexpr int DateTop = 56, JudgeTop = 88, PointSystemTop = 120;
constexpr int ButtonTop = 362;

struct ButtonSpec {
    const char *name;
    const char *caption;
    const char *hint;
    int width;
    int normal, disabled, underPointer;
};

// Each entry gives the object name, the caption, the tooltip, the width and the picture numbers
// for the normal, disabled and under-pointer states. createButtons assigns the entries by
// position, NewBtn through CancelBtn.
const ButtonSpec Buttons[] = {
    {"NewBtn", "      &Add", "Add Class", 84, 0, 6, 29},
    {"EditBtn", "      &Change", "Change Class", 108, 1, 7, 31},
    {"DelBtn", "      &Delete", "Delete Highlighted Class", 104, 2, 8, 27},
    {"OkBtn", "      &Ok", "Save Changes to this Show", 74, 4, 10, 33},
    {"CancelBtn", "      Canc&el", "Cancel Changes to this Show", 104, 3, 9, 32},
};
constexpr int ButtonGap = 10;

} // namespace

TEditShowForm::TEditShowForm(ShowDateEdit &edit, QWidget *parent)
    : SmallDialog("EditShowForm", ClientSize, parent), edit(edit), data(edit.data()) {
    setAccessibleName(tr("Edit Show"));
    createControls();
    createButtons();
    // The buttons are enabled again whenever Results enters or leaves browsing or rows come or go.
    connect(data.ResultsTable, &Table::stateChanged, this, &TEditShowForm::updateActions);
    connect(data.ResultsTable, &Table::rowsChanged, this, &TEditShowForm::updateActions);
    centreOver(*this);
}

void TEditShowForm::addCaption(const QString &text, const QRect &place) {
    auto *caption = new QLabel(text, this);
    caption->setFont(layoutFont(QStringLiteral("Arial"), 10));
    caption->setGeometry(place);
}

LookupCombo *TEditShowForm::addList(const char *name, const char *field, Table *list,
                                    const char *keyField, const char *nameField, int top) {
    auto *edit = new LookupCombo(data.UserShowTable, QLatin1String(field), list,
                                 QLatin1String(keyField), QLatin1String(nameField), this);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    edit->setGeometry(ListLeft, top, ListWidth, RowHeight);
    // Both lists in this form, judge and point system, can be cleared.
    edit->setClearable(true);
    return edit;
}

QPushButton *TEditShowForm::addNewButton(const char *name, const QString &hint, int top,
                                         void (TEditShowForm::*handler)()) {
    auto *button = new QPushButton(tr("New"), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAutoDefault(false);
    button->setGeometry(ListLeft + ListWidth + 8, top, 48, RowHeight);
    // Unlike in the class dialog, these New buttons go through connectGuarded, so a failure while
    // adding a judge or point system abandons the whole date.
    connectGuarded(button, handler);
    return button;
}

void TEditShowForm::createControls() {
    ShowTitle = new QLabel(this);
    ShowTitle->setObjectName(QStringLiteral("ShowTitle"));
    ShowTitle->setFont(layoutFont(QStringLiteral("Arial"), 16));
    ShowTitle->setAlignment(Qt::AlignCenter);
    // The title spans the width less two 10-pixel margins: 560 - 20 = 540.
    ShowTitle->setGeometry(10, 10, ClientSize.width() - 20, 36);

    const int captionWidth = ListLeft - CaptionLeft - 4;
    addCaption(tr("Show Date"), QRect(CaptionLeft, DateTop, captionWidth, RowHeight));
    DateLabel = new QLabel(this);
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    DateLabel->setFont(layoutFont(QStringLiteral("Arial"), 10));
    DateLabel->setGeometry(ListLeft, DateTop, ListWidth, RowHeight);

    addCaption(tr("Show Judge"), QRect(CaptionLeft, JudgeTop, captionWidth, RowHeight));
    JudgeEdit = addList("JudgeEdit", "JudgeNum", data.JudgesTable, "JudgeNum", "Judge", JudgeTop);
    NewJudgeBtn =
        addNewButton("NewJudgeBtn", tr("New Judge"), JudgeTop, &TEditShowForm::NewJudgeBtnClick);
    addCaption(tr("Point System"), QRect(CaptionLeft, PointSystemTop, captionWidth, RowHeight));
    PointSystemEdit = addList("PointSystemEdit", "PointSystemNum", data.PointSystemsTable,
                              "PointSystemNum", "PointSystem", PointSystemTop);
    NewPointSysBtn = addNewButton("NewPointSysBtn", tr("New Point System"), PointSystemTop,
                                  &TEditShowForm::NewPointSysBtnClick);

    ResultGrid = new DataGrid(this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8, false));
    ResultGrid->setGeometry(GridPlace);
    ResultGrid->setAccessibleName(tr("Classes"));
    ResultGrid->setModel(new TableModel(data.ResultsTable,
                                        {{"ClassName", tr("Class Name"), 30},
                                         {"HorseName", tr("Horse Name"), 30},
                                         {"Place", tr("Place"), 5, Qt::AlignCenter},
                                         {"NumRiders", tr("Riders"), 5, Qt::AlignCenter}},
                                        ResultGrid));
    ResultGrid->setTitlesVisible(true);
    fitColumns();
    ResultGrid->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: palette(button) }"));
    // A double-click on the grid goes through the same guard as the buttons.
    connectGuarded(ResultGrid, &TEditShowForm::ResultGridDblClick);

    NoDataLabel =
        new QLabel(tr("No Classes Entered Yet\n\nClick Add for each Class you want To add"), this);
    NoDataLabel->setObjectName(QStringLiteral("NoDataLabel"));
    NoDataLabel->setFont(layoutFont(QStringLiteral("Arial"), 16));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red"));
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setWordWrap(true);
    // The message takes the grid's place, and updateNoDataView shows exactly one of the two.
    NoDataLabel->setGeometry(GridPlace);
}

// Place and riders as wide as their titles, the class and horse names sharing the rest.
void TEditShowForm::fitColumns() {
    const QFontMetrics metrics(ResultGrid->font());
    // For example, if "Riders" measures 36 pixels, each number column is 52. With a 1-pixel frame
    // and a 16-pixel scroll bar, inside is 520 - 2 - 16 = 502, and each name column gets (502 -
    // 104) / 2 = 199, any odd pixel being dropped.
    const int numberWidth = metrics.horizontalAdvance(tr("Riders")) + 16;
    const int inside = GridPlace.width() - 2 * ResultGrid->frameWidth() -
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int nameWidth = (inside - 2 * numberWidth) / 2;
    for (int column = 0; column < 4; ++column)
        ResultGrid->setColumnWidth(column, column < 2 ? nameWidth : numberWidth);
}

void TEditShowForm::createButtons() {
    // Starting at minus one gap counts gaps only between buttons. The widths 84 + 108 + 104 + 74 +
    // 104 = 474 plus four gaps of 10 make 514, so the row starts at (560 - 514) / 2 = 23.
    int width = -ButtonGap;
    for (const ButtonSpec &entry : Buttons)
        width += entry.width + ButtonGap;
    int left = (ClientSize.width() - width) / 2;
    QList<PictureButton *> made;
    for (const ButtonSpec &entry : Buttons) {
        auto *button = new PictureButton(this);
        button->setObjectName(QLatin1String(entry.name));
        button->setText(tr(entry.caption));
        button->setToolTip(tr(entry.hint));
        button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 10));
        button->setPictures(entry.normal, entry.underPointer, entry.disabled);
        button->setGeometry(left, ButtonTop, entry.width, 34);
        left += entry.width + ButtonGap;
        made << button;
    }
    // These indexes follow the order of Buttons, so reordering that table means changing them too.
    NewBtn = made[0];
    EditBtn = made[1];
    DelBtn = made[2];
    OkBtn = made[3];
    CancelBtn = made[4];
    // Enter presses Ok.
    OkBtn->setDefault(true);
    connectGuarded(NewBtn, &TEditShowForm::NewBtnClick);
    connectGuarded(EditBtn, &TEditShowForm::EditBtnClick);
    connectGuarded(DelBtn, &TEditShowForm::DelBtnClick);
    connectGuarded(OkBtn, &TEditShowForm::OkBtnClick);
    connectGuarded(CancelBtn, &TEditShowForm::CancelBtnClick);
}

void TEditShowForm::connectGuarded(QObject *sender, void (TEditShowForm::*handler)()) {
    // Only buttons and DataGrid get a connection; any other sender is left unconnected.
    if (auto *button = qobject_cast<QAbstractButton *>(sender))
        connect(button, &QAbstractButton::clicked, this, [this, handler] { guarded(handler); });
    else if (auto *grid = qobject_cast<DataGrid *>(sender))
        connect(grid, &DataGrid::gridDoubleClicked, this, [this, handler] { guarded(handler); });
}

// An error escaping a handler rolls the whole show date back and closes the editor before it
// goes on to the general error handler, so that no transaction stays open behind it.
void TEditShowForm::guarded(void (TEditShowForm::*handler)()) {
    try {
        (this->*handler)();
    } catch (...) {
        abandon();
        // Rethrowing after abandon passes the same exception on to the caller.
        throw;
    }
}

bool TEditShowForm::prepareNewDate() {
    QDate date;
    // Giving up on the date or the show returns before anything begins. The judge and the point
    // system may be skipped.
    if (!ExecuteGetShowDate(data, date))
        return false;
    QString showName;
    int showNum = 0;
    if (!PickShowName(data, showName, showNum))
        return false;
    int judgeNum = 0;
    const bool judgePicked = PickJudge(data, judgeNum);
    int pointSystemNum = 1;
    const bool pointSystemPicked = PickPointSystem(data, pointSystemNum);

    // A skipped judge or point system reaches beginNew as nullopt, not as the starting value of
    // its number.
    edit.beginNew(date, showNum, judgePicked ? std::optional(judgeNum) : std::nullopt,
                  pointSystemPicked ? std::optional(pointSystemNum) : std::nullopt);
    ShowTitle->setText(showName);
    DateLabel->setText(dateText(date));
    // The buttons and the empty message are refreshed after beginNew, so they match the state it
    // leaves.
    updateActions();
    updateNoDataView();
    return true;
}

void TEditShowForm::prepareExistingDate() {
    ShowTitle->setText(data.ShowNameOfCurrentDate());
    // The title and the date are read from the current row before beginExisting starts the edit.
    DateLabel->setText(dateText(data.UserShowTable->asDate("Date")));
    edit.beginExisting();
    updateActions();
    updateNoDataView();
}

bool TEditShowForm::hasClasses() const {
    return !data.ResultsTable->isEmpty();
}

void TEditShowForm::updateActions() {
    // While a class is being entered, Results is not browsing, so the grid and all three class
    // buttons wait. Change and Delete also need a class to exist.
    const bool browsing = data.ResultsTable->browsing();
    NewBtn->setEnabled(browsing);
    EditBtn->setEnabled(browsing && hasClasses());
    DelBtn->setEnabled(browsing && hasClasses());
    ResultGrid->setEnabled(browsing);
}

void TEditShowForm::updateNoDataView() {
    const bool classesThere = hasClasses();
    ResultGrid->setVisible(classesThere);
    NoDataLabel->setVisible(!classesThere);
}

void TEditShowForm::NewBtnClick() {
    edit.beginNewClass();
    enterClass();
}

void TEditShowForm::EditBtnClick() {
    edit.beginClassChange();
    enterClass();
}

void TEditShowForm::enterClass() {
    // The class dialog only checks the row. Saving or cancelling the pending class happens here,
    // from the dialog's result.
    if (ExecuteClassEntry(data, this))
        edit.saveClass();
    else
        edit.cancelClass();
    // Only the empty message is refreshed here; the buttons follow the Results signals.
    updateNoDataView();
}

void TEditShowForm::DelBtnClick() {
    // Any answer but Yes leaves the class as it is.
    if (ShowMsg(StringRes::askDelete(), MsgButton::Yes | MsgButton::No) != MsgResult::Yes)
        return;
    edit.deleteClass();
    updateNoDataView();
}

void TEditShowForm::ResultGridDblClick() {
    // A double-click with no classes adds one instead of changing one.
    if (hasClasses())
        EditBtnClick();
    else
        NewBtnClick();
}

void TEditShowForm::NewJudgeBtnClick() {
    OpenJudgeList(data);
}

void TEditShowForm::NewPointSysBtnClick() {
    OpenPointSystemList(data);
}

void TEditShowForm::OkBtnClick() {
    // A date with no classes cannot be saved, and the editor stays open.
    if (!hasClasses()) {
        ShowMsg(StringRes::needOneClass(), MsgButton::Ok);
        return;
    }
    finish(true);
}

void TEditShowForm::CancelBtnClick() {
    finish(false);
}

void TEditShowForm::reject() {
    // The close box also runs through guarded, so a failure while asking abandons the edit.
    guarded(&TEditShowForm::FormCloseQuery);
}

void TEditShowForm::keyPressEvent(QKeyEvent *event) {
    // Only Esc without modifiers is swallowed; every other key, Esc with modifiers included, goes
    // on to the dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    SmallDialog::keyPressEvent(event);
}

void TEditShowForm::FormCloseQuery() {
    // With no edit active there is nothing to save or drop, so the editor closes without asking.
    if (!edit.active()) {
        done(Rejected);
        return;
    }
    finish(ShowMsg(StringRes::askSaveChanges(), MsgButton::Yes | MsgButton::No) == MsgResult::Yes);
}

// Saving posts a class still pending, counts the date's references and commits; not saving
// drops both rows and rolls everything back. The editor closes either way.
void TEditShowForm::finish(bool save) {
    if (!save) {
        abandon();
        return;
    }
    // A save also closes with Rejected, because the outcome is read from the edit and not from the
    // dialog's result.
    edit.save();
    done(Rejected);
}

void TEditShowForm::abandon() {
    edit.abandon();
    // abandon also runs from ExecuteShowEditor after exec, when the dialog is already hidden, so
    // it closes the dialog only while it is still visible.
    if (isVisible())
        done(Rejected);
}

bool ExecuteShowEditor(ShowDateEdit &edit, QWidget *owner, bool editing) {
    TEditShowForm editor(edit, owner);
    // An exception while preparing or inside the dialog abandons the edit and is rethrown.
    try {
        if (editing)
            editor.prepareExistingDate();
        else if (!editor.prepareNewDate())
            return false;
        editor.exec();
    } catch (...) {
        editor.abandon();
        throw;
    }
    editor.abandon(); // only what the editor's own ending left behind, which should be nothing
    return false;
}
