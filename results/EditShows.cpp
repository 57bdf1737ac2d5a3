#include "results/EditShows.h"

#include "app/Dates.h"
#include "app/Msg.h"
#include "app/StringRes.h"
#include "lists/GetJudgeName.h"
#include "lists/GetPointSystem.h"
#include "lists/GetShowName.h"
#include "lists/Judges.h"
#include "lists/ListWindow.h"
#include "lists/PointSystems.h"
#include "results/EditClassInShow.h"
#include "results/GetShowDate.h"
#include "results/ShowResults.h"
#include "store/DataMod.h"
#include "ui/DataGrid.h"
#include "ui/Fonts.h"
#include "ui/LookupCombo.h"
#include "ui/PictureButton.h"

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
constexpr int DateTop = 56, JudgeTop = 88, PointSystemTop = 120;
constexpr int ButtonTop = 362;

TDataModule1 &store() {
    return *DataModule1;
}

Table &dates() {
    return *store().UserShowTable;
}

Table &classes() {
    return *store().ResultsTable;
}

struct ButtonSpec {
    const char *name;
    const char *caption;
    const char *hint;
    int width;
    int normal, disabled, underPointer;
};

const ButtonSpec Buttons[] = {
    {"NewBtn", "      &Add", "Add Class", 84, 0, 6, 29},
    {"EditBtn", "      &Change", "Change Class", 108, 1, 7, 31},
    {"DelBtn", "      &Delete", "Delete Highlighted Class", 104, 2, 8, 27},
    {"OkBtn", "      &Ok", "Save Changes to this Show", 74, 4, 10, 33},
    {"CancelBtn", "      Canc&el", "Cancel Changes to this Show", 104, 3, 9, 32},
};
constexpr int ButtonGap = 10;

} // namespace

TEditShowForm::TEditShowForm(TShowResultsForm &results, QWidget *parent)
    : SmallDialog("EditShowForm", ClientSize, parent), results(results) {
    createControls();
    createButtons();
    connect(&classes(), &Table::stateChanged, this, &TEditShowForm::updateActions);
    connect(&classes(), &Table::rowsChanged, this, &TEditShowForm::updateActions);
    centreOnMainWindow(this);
}

void TEditShowForm::addCaption(const QString &text, const QRect &place) {
    auto *caption = new QLabel(text, this);
    caption->setFont(layoutFont(QStringLiteral("Arial"), 10));
    caption->setGeometry(place);
}

LookupCombo *TEditShowForm::addList(const char *name, const char *field, Table *list,
                                    const char *keyField, const char *nameField, int top) {
    auto *edit = new LookupCombo(&dates(), QLatin1String(field), list, QLatin1String(keyField),
                                 QLatin1String(nameField), this);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    edit->setGeometry(ListLeft, top, ListWidth, RowHeight);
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
    connectGuarded(button, handler);
    return button;
}

void TEditShowForm::createControls() {
    ShowTitle = new QLabel(this);
    ShowTitle->setObjectName(QStringLiteral("ShowTitle"));
    ShowTitle->setFont(layoutFont(QStringLiteral("Arial"), 16));
    ShowTitle->setAlignment(Qt::AlignCenter);
    ShowTitle->setGeometry(10, 10, ClientSize.width() - 20, 36);

    const int captionWidth = ListLeft - CaptionLeft - 4;
    addCaption(tr("Show Date"), QRect(CaptionLeft, DateTop, captionWidth, RowHeight));
    DateLabel = new QLabel(this);
    DateLabel->setObjectName(QStringLiteral("DateLabel"));
    DateLabel->setFont(layoutFont(QStringLiteral("Arial"), 10));
    DateLabel->setGeometry(ListLeft, DateTop, ListWidth, RowHeight);

    addCaption(tr("Show Judge"), QRect(CaptionLeft, JudgeTop, captionWidth, RowHeight));
    JudgeEdit =
        addList("JudgeEdit", "JudgeNum", store().JudgesTable, "JudgeNum", "Judge", JudgeTop);
    NewJudgeBtn =
        addNewButton("NewJudgeBtn", tr("New Judge"), JudgeTop, &TEditShowForm::NewJudgeBtnClick);
    addCaption(tr("Point System"), QRect(CaptionLeft, PointSystemTop, captionWidth, RowHeight));
    PointSystemEdit = addList("PointSystemEdit", "PointSystemNum", store().PointSystemsTable,
                              "PointSystemNum", "PointSystem", PointSystemTop);
    NewPointSysBtn = addNewButton("NewPointSysBtn", tr("New Point System"), PointSystemTop,
                                  &TEditShowForm::NewPointSysBtnClick);

    ResultGrid = new DataGrid(this);
    ResultGrid->setObjectName(QStringLiteral("ResultGrid"));
    ResultGrid->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8, false));
    ResultGrid->setGeometry(GridPlace);
    ResultGrid->setModel(new TableModel(&classes(),
                                        {{"ClassName", tr("Class Name"), 30},
                                         {"HorseName", tr("Horse Name"), 30},
                                         {"Place", tr("Place"), 5, Qt::AlignCenter},
                                         {"NumRiders", tr("Riders"), 5, Qt::AlignCenter}},
                                        ResultGrid));
    ResultGrid->setTitlesVisible(true);
    fitColumns();
    ResultGrid->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: palette(button) }"));
    connectGuarded(ResultGrid, &TEditShowForm::ResultGridDblClick);

    NoDataLabel =
        new QLabel(tr("No Classes Entered Yet\n\nClick Add for each Class you want To add"), this);
    NoDataLabel->setObjectName(QStringLiteral("NoDataLabel"));
    NoDataLabel->setFont(layoutFont(QStringLiteral("Arial"), 16));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red"));
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setWordWrap(true);
    NoDataLabel->setGeometry(GridPlace);
}

// Place and riders as wide as their titles, the class and horse names sharing the rest.
void TEditShowForm::fitColumns() {
    const QFontMetrics metrics(ResultGrid->font());
    const int numberWidth = metrics.horizontalAdvance(tr("Riders")) + 16;
    const int inside = GridPlace.width() - 2 * ResultGrid->frameWidth() -
                       style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int nameWidth = (inside - 2 * numberWidth) / 2;
    for (int column = 0; column < 4; ++column)
        ResultGrid->setColumnWidth(column, column < 2 ? nameWidth : numberWidth);
}

void TEditShowForm::createButtons() {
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
    NewBtn = made[0];
    EditBtn = made[1];
    DelBtn = made[2];
    OkBtn = made[3];
    CancelBtn = made[4];
    OkBtn->setDefault(true);
    connectGuarded(NewBtn, &TEditShowForm::NewBtnClick);
    connectGuarded(EditBtn, &TEditShowForm::EditBtnClick);
    connectGuarded(DelBtn, &TEditShowForm::DelBtnClick);
    connectGuarded(OkBtn, &TEditShowForm::OkBtnClick);
    connectGuarded(CancelBtn, &TEditShowForm::CancelBtnClick);
}

void TEditShowForm::connectGuarded(QObject *sender, void (TEditShowForm::*handler)()) {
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
        throw;
    }
}

bool TEditShowForm::prepareNewDate() {
    QDate date;
    if (!ExecuteGetShowDate(date))
        return false;
    QString showName;
    int showNum = 0;
    if (!PickShowName(showName, showNum))
        return false;
    int judgeNum = 0;
    const bool judgePicked = PickJudge(judgeNum);
    int pointSystemNum = 1;
    const bool pointSystemPicked = PickPointSystem(pointSystemNum);

    const QVariant userNum = store().UserTable->value("UserNum");
    classes().setRange({userNum, date}, {userNum, date});
    beginTransaction();
    dates().insert();
    dates().setValue("UserNum", userNum);
    dates().setValue("Date", date);
    dates().setValue("ShowNum", showNum);
    dates().setValue("PointSystemNum", 1);
    if (judgePicked)
        dates().setValue("JudgeNum", judgeNum);
    if (pointSystemPicked)
        dates().setValue("PointSystemNum", pointSystemNum);
    ShowTitle->setText(showName);
    DateLabel->setText(dateText(date));
    updateNoDataView();
    return true;
}

void TEditShowForm::prepareExistingDate() {
    ShowTitle->setText(showNameOfCurrentDate());
    DateLabel->setText(dateText(dates().asDate("Date")));
    beginTransaction();
    dates().edit();
    updateNoDataView();
}

void TEditShowForm::beginTransaction() {
    store().database().startTransaction();
    updateActions();
}

bool TEditShowForm::hasClasses() const {
    return !classes().isEmpty();
}

void TEditShowForm::updateActions() {
    const bool browsing = classes().browsing();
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

// A new class copies the date's user, date and show, and its judge and point system as they
// are now, changes not yet saved included.
void TEditShowForm::NewBtnClick() {
    Table &row = classes();
    row.insert();
    for (const char *field : {"UserNum", "Date", "ShowNum", "JudgeNum", "PointSystemNum"})
        row.setValue(QLatin1String(field), dates().value(QLatin1String(field)));
    row.setValue("Place", 1);
    row.setValue("NumRiders", 1);
    oldClass = newClassReferences();
    enterClass();
}

// A class stored before judges and point systems were kept takes the show's; the old values
// keep the 0, so the class counts them up when it is saved.
void TEditShowForm::EditBtnClick() {
    Table &row = classes();
    row.edit();
    oldClass = classReferences(row);
    for (const char *field : {"JudgeNum", "PointSystemNum"})
        if (row.asInt(QLatin1String(field)) == 0)
            row.setValue(QLatin1String(field), dates().value(QLatin1String(field)));
    enterClass();
}

void TEditShowForm::enterClass() {
    if (ExecuteClassEntry(this))
        classSaveStep();
    else
        classes().cancel();
}

void TEditShowForm::classSaveStep() {
    countChanges(store(), oldClass, classReferences(classes()));
    classes().post();
    updateNoDataView();
}

void TEditShowForm::DelBtnClick() {
    if (ShowMsg(StringRes::askDelete(), MsgButton::Yes | MsgButton::No) != MsgResult::Yes)
        return;
    countDown(store(), classReferences(classes()));
    classes().deleteRecord();
    updateNoDataView();
}

void TEditShowForm::ResultGridDblClick() {
    if (hasClasses())
        EditBtnClick();
    else
        NewBtnClick();
}

void TEditShowForm::NewJudgeBtnClick() {
    OpenJudgeList();
}

void TEditShowForm::NewPointSysBtnClick() {
    OpenPointSystemList();
}

void TEditShowForm::OkBtnClick() {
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
    guarded(&TEditShowForm::FormCloseQuery);
}

void TEditShowForm::FormCloseQuery() {
    if (!store().database().inTransaction()) {
        done(Rejected);
        return;
    }
    finish(ShowMsg(StringRes::askSaveChanges(), MsgButton::Yes | MsgButton::No) == MsgResult::Yes);
}

// Saving posts a class still pending, runs the results window's save step and commits; not
// saving drops both rows and rolls everything back. The editor closes either way.
void TEditShowForm::finish(bool save) {
    if (!save) {
        abandon();
        return;
    }
    if (classes().editing())
        classSaveStep();
    results.saveStep();
    store().database().commit();
    done(Rejected);
}

void TEditShowForm::abandon() {
    classes().cancel();
    results.cancelStep();
    Database &db = store().database();
    if (db.inTransaction()) {
        db.rollback();
        results.afterRollback();
    }
    if (isVisible())
        done(Rejected);
}

bool ExecuteShowEditor(TShowResultsForm &results, bool editing) {
    TEditShowForm editor(results, &results);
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
