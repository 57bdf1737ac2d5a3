/*
 * Runs the show results window, drawn as an open book: the left page lists the user's show dates
 * and the current date's classes, and the right page describes the highlighted class. The window
 * keeps no results of its own. It follows the UserShow and Results tables through their signals,
 * refreshing the date selector, the enabled buttons, the empty message and the class description
 * as cursors move or data changes. Its buttons move between dates, open the show editor through
 * editDate, delete a date, calculate points or print. After an edit or a delete the window
 * rebuilds its view from what the edit left.
 */
#include "results/ShowResults.h"

#include "base/Dates.h"
#include "base/StringRes.h"
#include "results/CalcPoints.h"
#include "results/ClassDescription.h"
#include "results/EditShows.h"
#include "results/ResultsRules.h"
#include "store/Busy.h"
#include "store/DataMod.h"
#include "store/Deletes.h"
#include "store/ShowDateEdit.h"
#include "ui/BookParts.h"
#include "ui/ColumnsLabel.h"
#include "ui/DataGrid.h"
#include "ui/Fonts.h"
#include "ui/Hooks.h"
#include "ui/ImageLists.h"
#include "ui/LookupCombo.h"
#include "ui/Msg.h"
#include "ui/ShapedWindow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>

namespace {

// Places on the open book: the left page holds the date and its classes, the right page the
// highlighted class.
const QRect TitlePlace(36, 36, 246, 30);
const QRect GridPlace(44, 128, 230, 204);
const QRect HeadingPlace(318, 38, 248, 26);
const QRect RibbonPlace(326, 84, 25, 41);
const QRect DescriptionPlace(362, 84, 204, 244);
constexpr int CaptionGap = 4; // room after "Show Results"
constexpr int MaxRowsWithoutScrollBar = 11;
constexpr int UpperButtonTop = 340;
constexpr int LowerButtonTop = 374;

} // namespace

TShowResultsForm::TShowResultsForm(TDataModule1 &data, const Hooks &hooks, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), data(data), hooks(hooks) {
    setObjectName(QStringLiteral("ShowResultsForm"));
    setAccessibleName(tr("Show Results"));
    createControls();
    createButtons();
    // Tab follows the page: the date row with its arrows, then the grid below it.
    setTabOrder(PrevBtn, DateSelector);
    setTabOrder(DateSelector, NextBtn);
    setTabOrder(NextBtn, ResultsGrid);
    // FormCreate needs every control and button made first, since it connects the tables and fills
    // the controls from them.
    FormCreate();
}

void TShowResultsForm::createControls() {
    ShowTitleLabel = makeLabel(this, "ShowTitleLabel", QString(), TitlePlace,
                               layoutFont(QStringLiteral("Arial"), 14));
    ShowTitleLabel->setAlignment(Qt::AlignCenter);

    const QFont headingFont = bookHeadingFont();
    ShowResultsLabel = makeLabel(this, "ShowResultsLabel", QString(), HeadingPlace, headingFont);
    // The two labels share one place until openOnFirstDate lays them out side by side.
    ShowResultsCaption = makeLabel(this, "ShowResultsCaption", QStringLiteral("Show Results"),
                                   HeadingPlace, headingFont);

    // The label sits 22 pixels above the grid, at 128 - 22 = 106.
    GridLabel = makeLabel(this, "GridLabel", QStringLiteral("My Classes"),
                          QRect(GridPlace.left(), GridPlace.top() - 22, GridPlace.width(), 20),
                          layoutFont(QStringLiteral("Arial"), 10));
    ResultsGrid = new DataGrid(this);
    ResultsGrid->setObjectName(QStringLiteral("ResultsGrid"));
    ResultsGrid->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8, false));
    ResultsGrid->setGeometry(GridPlace);
    // The grid's accessible name is taken from its visible label.
    ResultsGrid->setAccessibleName(GridLabel->text());
    ResultsGrid->setModel(
        new TableModel(data.ResultsTable, {{"ClassName", tr("Class Name"), 30}}, ResultsGrid));
    // The one column fills the grid, so the selection reaches its right edge with or without
    // the scroll bar.
    ResultsGrid->horizontalHeader()->setStretchLastSection(true);
    connect(ResultsGrid, &DataGrid::gridDoubleClicked, this,
            &TShowResultsForm::ResultsGridDblClick);

    // Two columns of two lines: "No Show Results" over "Entered Yet", "Click New Show" over
    // "To Add a Show".
    NoDataLabel = new ColumnsLabel(QStringLiteral("No Show Results") + QString(13, ' ') +
                                       QStringLiteral("Click New Show\nEntered Yet") +
                                       QString(22, ' ') + QStringLiteral("To Add a Show"),
                                   this);
    NoDataLabel->setObjectName(QStringLiteral("NoDataLabel"));
    NoDataLabel->setGeometry(GridPlace);
    NoDataLabel->setFont(layoutFont(QStringLiteral("Arial"), 16));
    QPalette red = NoDataLabel->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    NoDataLabel->setPalette(red);

    RibbonImage = makeLabel(this, "RibbonImage", QString(), RibbonPlace, font());
    ResultsLabel = makeLabel(this, "ResultsLabel", QString(), DescriptionPlace,
                             layoutFont(QStringLiteral("Comic Sans MS"), 10, false));
    ResultsLabel->setWordWrap(true);
    ResultsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    DateSelector = new QComboBox(this);
    DateSelector->setObjectName(QStringLiteral("DateSelector"));
    DateSelector->setToolTip(QStringLiteral("Go to another of your Shows"));
    DateSelector->setFont(layoutFont(QStringLiteral("Arial"), 9, false));
    DateSelector->setGeometry(88, 74, 142, 24);
    keepListKeysInList(DateSelector);
    // activated fires only on the user's choice and not on setCurrentIndex, so moving the selector
    // from code does not move the table.
    connect(DateSelector, &QComboBox::activated, this, &TShowResultsForm::DateSelectorChange);
}

PictureButton *TShowResultsForm::addButton(const char *name, const QString &caption,
                                           const QRect &place, int normal, int disabled,
                                           int underPointer) {
    return makeBookButton(this, name, caption, place, normal, disabled, underPointer);
}

void TShowResultsForm::createButtons() {
    PrevBtn = addButton("PrevBtn", QStringLiteral("Previous Show"), {48, 69, 34, 34}, 13, 15, 41);
    NextBtn = addButton("NextBtn", QStringLiteral("Next Show"), {236, 69, 34, 34}, 14, 16, 42);
    // The arrow buttons show only their pictures, and their captions become tooltips.
    for (PictureButton *button : {PrevBtn, NextBtn}) {
        button->setCaptionVisible(false);
        button->setToolTip(button->text());
    }
    // PrevNextBtnClick reads 0 as back and 1 as forward.
    connect(PrevBtn, &QAbstractButton::clicked, this, [this] { PrevNextBtnClick(0); });
    connect(NextBtn, &QAbstractButton::clicked, this, [this] { PrevNextBtnClick(1); });

    struct ButtonEntry {
        // This is a pointer to the form's own field, so the loop below can store each button where
        // the rest of the class reads it.
        PictureButton *TShowResultsForm::*button;
        const char *name, *caption;
        QRect place;
        int normal, disabled, underPointer;
        void (TShowResultsForm::*click)();
    };
    const ButtonEntry entries[] = {
        {&TShowResultsForm::NewBtn,
         "NewBtn",
         "      &New Show",
         {34, UpperButtonTop, 126, 32},
         0,
         6,
         29,
         &TShowResultsForm::NewBtnClick},
        {&TShowResultsForm::EditBtn,
         "EditBtn",
         "      &Change Show",
         {156, UpperButtonTop, 134, 32},
         1,
         7,
         31,
         &TShowResultsForm::EditBtnClick},
        {&TShowResultsForm::DelBtn,
         "DelBtn",
         "      &Delete",
         {34, LowerButtonTop, 126, 32},
         2,
         8,
         27,
         &TShowResultsForm::DelBtnClick},
        {&TShowResultsForm::PrintBtn,
         "PrintBtn",
         "      &Print",
         {322, UpperButtonTop, 110, 32},
         53,
         55,
         54,
         &TShowResultsForm::PrintBtnClick},
        {&TShowResultsForm::PointBtn,
         "PointBtn",
         "      P&oints",
         {446, UpperButtonTop, 118, 32},
         62,
         64,
         63,
         &TShowResultsForm::PointBtnClick},
        {&TShowResultsForm::ExitBtn,
         "ExitBtn",
         "      &Exit",
         {446, LowerButtonTop, 118, 32},
         5,
         11,
         43,
         &TShowResultsForm::ExitBtnClick},
    };
    for (const ButtonEntry &entry : entries) {
        PictureButton *button = addButton(entry.name, QLatin1String(entry.caption), entry.place,
                                          entry.normal, entry.disabled, entry.underPointer);
        connect(button, &QAbstractButton::clicked, this, entry.click);
        this->*entry.button = button;
    }
    ExitBtn->setCancel(true);
}

void TShowResultsForm::FormCreate() {
    ResultsGrid->setScrollBarThreshold(MaxRowsWithoutScrollBar);
    LoadFormPicture(QStringLiteral("OPENBOOK"), this);
    Table *dates = data.UserShowTable;
    Table *results = data.ResultsTable;
    // Date data changes refresh the page, date state changes refresh the buttons, and dates added
    // or removed refill the selector. Results data changes refresh the description, and Results
    // rows refresh the buttons.
    connect(dates, &Table::dataChanged, this, &TShowResultsForm::UserShowDataChange);
    connect(dates, &Table::stateChanged, this, &TShowResultsForm::updateActions);
    connect(dates, &Table::rowsChanged, this, &TShowResultsForm::fillDateSelector);
    connect(results, &Table::dataChanged, this, &TShowResultsForm::ResultsDataChange);
    connect(results, &Table::rowsChanged, this, &TShowResultsForm::updateActions);
    // The first fill is done by hand, because the signals report only later changes.
    fillDateSelector();
    updateNoDataView();
    describeCurrentClass();
}

void TShowResultsForm::openOnFirstDate() {
    ShowResultsLabel->setText(data.UserTable->asString("User") + QStringLiteral("'s "));
    // The two headings read as one line, centred over the right page and inside it.
    const QFont font = bookHeadingFont(ShowResultsLabel->text() + ShowResultsCaption->text(),
                                       HeadingPlace.width() - CaptionGap);
    ShowResultsLabel->setFont(font);
    ShowResultsCaption->setFont(font);
    const QFontMetrics metrics(font);
    const int nameWidth = metrics.horizontalAdvance(ShowResultsLabel->text());
    const int captionWidth = metrics.horizontalAdvance(ShowResultsCaption->text()) + CaptionGap;
    // For example, with a name 80 wide and a caption 100 + 4 wide, the total is 184.
    // HeadingPlace's centre x is (318 + 565) / 2 = 441, so the name starts at 441 - 92 = 349 and
    // the caption at 429.
    const int left = HeadingPlace.center().x() - (nameWidth + captionWidth) / 2;
    ShowResultsLabel->setGeometry(left, HeadingPlace.top(), nameWidth, HeadingPlace.height());
    ShowResultsCaption->setGeometry(left + nameWidth, HeadingPlace.top(), captionWidth,
                                    HeadingPlace.height());
    data.UserShowTable->first(); // which narrows the classes and the show to the first date
    updateMarks();
    showCurrentDate();
    updateNoDataView();
}

bool TShowResultsForm::hasDates() const {
    return !data.UserShowTable->isEmpty();
}

bool TShowResultsForm::hasClasses() const {
    return !data.ResultsTable->isEmpty();
}

// The first and last dates are those of the table's first and last rows, in date order.
void TShowResultsForm::updateMarks() {
    Table *dates = data.UserShowTable;
    const int count = dates->recordCount();
    // An empty table leaves both marks null. The browsing check below keeps a date that is being
    // filled in from setting the current mark.
    FirstMark = count > 0 ? dates->valueAt(0, "Date").toDate() : QDate();
    LastMark = count > 0 ? dates->valueAt(count - 1, "Date").toDate() : QDate();
    CurrentMark = dates->browsing() ? dates->asDate("Date") : QDate();
    updateActions();
}

void TShowResultsForm::updateActions() {
    // resultsButtons decides the enabling from these facts; this method only applies the result to
    // the buttons.
    const ResultsButtons enabled = resultsButtons({.browsing = data.UserShowTable->browsing(),
                                                   .hasDates = hasDates(),
                                                   .hasClasses = hasClasses(),
                                                   .canPrint = bool(hooks.PrintShowResults),
                                                   .afterFirst = CurrentMark > FirstMark,
                                                   .beforeLast = CurrentMark < LastMark});
    NewBtn->setEnabled(enabled.newDate);
    EditBtn->setEnabled(enabled.change);
    DelBtn->setEnabled(enabled.remove);
    ExitBtn->setEnabled(enabled.exit);
    PointBtn->setEnabled(enabled.points);
    PrintBtn->setEnabled(enabled.print);
    PrevBtn->setEnabled(enabled.previous);
    NextBtn->setEnabled(enabled.next);
}

void TShowResultsForm::updateNoDataView() {
    const bool classes = hasClasses();
    ResultsGrid->setVisible(classes);
    GridLabel->setVisible(classes);
    NoDataLabel->setVisible(!classes);
}

void TShowResultsForm::fillDateSelector() {
    Table *dates = data.UserShowTable;
    // The selector's signals are blocked so clearing and refilling it sends nothing.
    const QSignalBlocker quiet(DateSelector);
    DateSelector->clear();
    const int count = dates->recordCount();
    for (int row = 0; row < count; ++row)
        DateSelector->addItem(dateText(dates->valueAt(row, "Date").toDate()));
    showCurrentDate();
}

// The current date's show and the date itself; a date being filled in shows its own date.
void TShowResultsForm::showCurrentDate() {
    Table *dates = data.UserShowTable;
    const QSignalBlocker quiet(DateSelector);
    if (!dates->browsing()) {
        // A date still being entered has no item selected; the placeholder shows its date instead.
        DateSelector->setCurrentIndex(-1);
        DateSelector->setPlaceholderText(dateText(dates->asDate("Date")));
        return;
    }
    ShowTitleLabel->setText(data.ShowNameOfCurrentDate());
    // recordNumber counts from 1, so the third record selects item 2.
    DateSelector->setCurrentIndex(dates->recordNumber() - 1);
}

// The classes of the date have been narrowed by now, so the list or the empty message follows
// every move and every save.
void TShowResultsForm::UserShowDataChange(const QString &field) {
    // An empty field name means the whole row changed, as on a move or a save. A change to Date
    // alone only refreshes the selector.
    if (field.isEmpty()) {
        CurrentMark = data.UserShowTable->browsing() ? data.UserShowTable->asDate("Date") : QDate();
        showCurrentDate();
        updateNoDataView();
        updateActions();
    } else if (field == QLatin1String("Date")) {
        showCurrentDate();
    }
}

void TShowResultsForm::ResultsDataChange(const QString &field) {
    if (field.isEmpty())
        describeCurrentClass();
}

// Only a saved class is described: a class being entered is the show editor's.
void TShowResultsForm::describeCurrentClass() {
    Table *results = data.ResultsTable;
    if (!results->browsing())
        return;
    const ClassFacts facts = factsOfCurrentClass(data);
    // A missing place reads as 0 and shows no ribbon.
    const int place = facts.place.toInt();
    const QList<QPixmap> &ribbons = Ribbons(RibbonImage->devicePixelRatioF());
    // Only a place that has a ribbon picture shows one: place 3 shows ribbons[2], while a place
    // below 1 or beyond the list's size hides the ribbon.
    const bool ribbon = place >= 1 && place <= ribbons.size();
    RibbonImage->setPixmap(ribbon ? ribbons[place - 1] : QPixmap());
    RibbonImage->setVisible(ribbon);
    // The description's carriage returns become newlines for the label.
    ResultsLabel->setText(describeClass(facts).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void TShowResultsForm::PrevNextBtnClick(int tag) {
    Table *dates = data.UserShowTable;
    if (tag == 1)
        dates->next();
    else
        dates->prior();
}

void TShowResultsForm::DateSelectorChange(int index) {
    // Item index 0 is record 1.
    data.UserShowTable->moveToRecord(index + 1);
}

void TShowResultsForm::NewBtnClick() {
    editDate(false);
}

void TShowResultsForm::EditBtnClick() {
    editDate(true);
}

// The results window begins the edit of a date and shows its outcome; the editor does the work.
void TShowResultsForm::editDate(bool existing) {
    // The edit lives here and not in the editor, so its outcome can still be read once the editor
    // is gone, even when an exception escapes.
    ShowDateEdit edit(data);
    try {
        ExecuteShowEditor(edit, this, existing);
    } catch (...) {
        showEditOutcome(edit);
        throw;
    }
    showEditOutcome(edit);
}

void TShowResultsForm::showEditOutcome(const ShowDateEdit &edit) {
    // A rolled-back edit gets the full rebuild of afterRollback, selector included. Otherwise only
    // the marks, the empty message and the description are refreshed.
    if (edit.rolledBack()) {
        afterRollback();
    } else {
        updateMarks();
        updateNoDataView();
        describeCurrentClass();
    }
    updateActions();
    NewBtn->setFocus();
}

void TShowResultsForm::ResultsGridDblClick() {
    // Change needs both a date and a class; anything less starts a new date.
    if (hasDates() && hasClasses())
        EditBtnClick();
    else
        NewBtnClick();
}

void TShowResultsForm::afterRollback() {
    // The data module's change handler is called with an empty field name, the whole-row case,
    // before the window refreshes its own view.
    data.UserShowDataSourceDataChange(QString());
    fillDateSelector();
    updateMarks();
    updateNoDataView();
    describeCurrentClass();
}

// The date, its classes and their counters go in one transaction; when anything fails, all of
// it is rolled back and the date stays as it was.
void TShowResultsForm::DelBtnClick() {
    if (ShowMsg(StringRes::askDeleteShow(), MsgButton::Yes | MsgButton::No) != MsgResult::Yes)
        return;
    bool deleted = false;
    {
        // The window is busy during the delete, and the Results controls are disabled around it,
        // then enabled again before the view is rebuilt.
        const BusyGuard busy;
        Table *results = data.ResultsTable;
        results->disableControls();
        deleted = deleteCurrentShowDate(data);
        results->enableControls();
        // The view is rebuilt whether or not the delete succeeded. On failure the date stays as it
        // was.
        afterRollback();
    }
    // The failure message comes after the busy guard has ended.
    if (!deleted)
        ShowMsg(StringRes::deleteFailed(), MsgButton::Ok);
}

void TShowResultsForm::PointBtnClick() {
    ExecuteCalcPoints(data, hooks, this);
}

void TShowResultsForm::PrintBtnClick() {
    // Printing is optional. Without the hook, the button is disabled and a click does nothing.
    if (hooks.PrintShowResults)
        hooks.PrintShowResults();
}
