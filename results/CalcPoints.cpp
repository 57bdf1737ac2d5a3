/*
 * Shows the points dialog: a title with the show's name, a grid of the point query's rows with its
 * column captions as separate labels above it, a total footer, and Print and Exit buttons. The
 * constructor builds every widget first. FormCreate then opens the point query for the user show's
 * show number and date, fills the title and total, and chooses between the grid and the no-data
 * message. The query stays open while the dialog lives and the destructor closes it. Printing is
 * left to the PrintPoints hook, and without one the Print button is disabled.
 */
#include "results/CalcPoints.h"

#include "base/Dates.h"
#include "store/Busy.h"
#include "store/DataMod.h"
#include "ui/DataGrid.h"
#include "ui/DialogPlace.h"
#include "ui/Fonts.h"
#include "ui/Hooks.h"
#include "ui/PictureButton.h"
#include "ui/ShapedWindow.h"

#include <QLabel>
#include <QStyle>

namespace {

// Places on the clipboard's paper.
const QRect TitlePlace(28, 74, 294, 30);
const QRect GridPlace(28, 126, 294, 258);
const int CaptionTop = 106;
constexpr int MaxRowsWithoutScrollBar = 13;

QList<GridColumn> pointColumns() {
    // Each column gives a field, a title and a width; fitColumns sets the grid's pixel widths
    // afterwards.
    return {{"Date", QStringLiteral("Date"), 11},
            {"ClassName", QStringLiteral("Class"), 30},
            {"Points", QStringLiteral("Points"), 3, Qt::AlignRight | Qt::AlignVCenter}};
}

} // namespace

TCalcPointsForm::TCalcPointsForm(TDataModule1 &data, const Hooks &hooks, QWidget *parent)
    : QDialog(parent), data(data), hooks(hooks) {
    setObjectName(QStringLiteral("CalcPointsForm"));
    setAccessibleName(tr("Points"));
    createControls();
    FormCreate();
}

TCalcPointsForm::~TCalcPointsForm() {
    // Closes the query FormCreate opened, however the dialog was closed.
    data.ClosePointQuery();
}

QLabel *TCalcPointsForm::addLabel(const char *name, const QString &text, const QRect &place) {
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    return label;
}

void TCalcPointsForm::createControls() {
    ShowTitleLabel = addLabel("ShowTitleLabel", QString(), TitlePlace);
    ShowTitleLabel->setAlignment(Qt::AlignCenter);
    ShowTitleLabel->setFont(layoutFont(QStringLiteral("Arial"), 14));

    CalcPointGrid = new DataGrid(this);
    CalcPointGrid->setObjectName(QStringLiteral("CalcPointGrid"));
    CalcPointGrid->setFont(layoutFont(QStringLiteral("MS Sans Serif"), 8, false));
    CalcPointGrid->setShowGrid(false);
    CalcPointGrid->setGeometry(GridPlace);
    CalcPointGrid->setAccessibleName(tr("Points"));
    auto *model = new TableModel(data.PointQuery, pointColumns(), CalcPointGrid);
    model->setDateFormat(dateText);
    // Rows are grouped by column 1, the class name.
    model->setGroupColumn(1);
    CalcPointGrid->setModel(model);

    // Widths must be fixed before the captions are placed, because each caption's left edge is the
    // sum of the column widths before it.
    fitColumns();
    // The column captions stand above the grid, which has no title row of its own.
    int left = GridPlace.left() + CalcPointGrid->frameWidth();
    for (int column = 0; column < model->columns().size(); ++column) {
        const int width = CalcPointGrid->columnWidth(column);
        // Each caption is named from its field plus Caption and inset 3 pixels on either side of
        // its column; a 60-pixel column starting at x gets a caption at x + 3 that is 54 wide.
        QLabel *caption =
            addLabel(qPrintable(model->columns()[column].field + "Caption"),
                     model->columns()[column].title, QRect(left + 3, CaptionTop, width - 6, 18));
        caption->setFont(layoutFont(QStringLiteral("Arial"), 9));
        caption->setAlignment(model->columns()[column].alignment);
        ColumnCaptions << caption;
        left += width;
    }

    // Covers the grid's place from 20 pixels below its top to 80 above its bottom, and is shown
    // only when the grid is hidden.
    NoDataLabel = addLabel("NoDataLabel", QStringLiteral("No Points\nHave been earned yet"),
                           GridPlace.adjusted(0, 20, 0, -80));
    NoDataLabel->setAlignment(Qt::AlignCenter);
    NoDataLabel->setFont(layoutFont(QStringLiteral("Arial"), 20));
    NoDataLabel->setStyleSheet(QStringLiteral("color: red"));

    PrintBtn = new PictureButton(this);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setText(QStringLiteral("     &Print"));
    PrintBtn->setPictures(53, 54, 55);
    PrintBtn->setGeometry(48, 398, 100, 34);
    connect(PrintBtn, &PictureButton::clicked, this, &TCalcPointsForm::PrintBtnClick);

    ExitBtn = new PictureButton(this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    ExitBtn->setText(QStringLiteral("     &Exit"));
    ExitBtn->setPictures(5, 43, 11);
    ExitBtn->setCancel(true);
    ExitBtn->setGeometry(204, 398, 96, 34);
    connect(ExitBtn, &PictureButton::clicked, this, &QDialog::reject);
    for (PictureButton *button : {PrintBtn, ExitBtn})
        button->setFont(layoutFont(QStringLiteral("Comic Sans MS"), 10));
}

// Dates and points as wide as their longest text, the class names taking the rest of the
// paper, whether or not the scroll bar shows.
void TCalcPointsForm::fitColumns() {
    const QFontMetrics metrics(CalcPointGrid->font());
    // Both fixed columns get 12 pixels of padding beyond their measured text.
    const int dateWidth = metrics.horizontalAdvance(dateText(QDate(2026, 12, 28))) + 12;
    const int pointsWidth = metrics.horizontalAdvance(QStringLiteral("Points")) + 12;
    // The scroll bar's width is always taken off, so columns keep their widths whether it shows or
    // not; with a frame of 1 and a bar of 16, this gives 294 − 2 − 16 = 276 pixels.
    const int inside = GridPlace.width() - 2 * CalcPointGrid->frameWidth() -
                       CalcPointGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    CalcPointGrid->setColumnWidth(0, dateWidth);
    // Class names take whatever is left after the date and points columns.
    CalcPointGrid->setColumnWidth(1, inside - dateWidth - pointsWidth);
    CalcPointGrid->setColumnWidth(2, pointsWidth);
}

void TCalcPointsForm::FormCreate() {
    // The guard is held until FormCreate returns, across the picture load and the query.
    BusyGuard busy;
    LoadFormPicture(QStringLiteral("CLIPBOARD"), this);
    ShowTitleLabel->setText(data.ShowTable->asString("Show"));
    // The model built in createControls already reads this same query object.
    data.OpenPointQuery(data.UserShowTable->value("ShowNum"), data.UserShowTable->asDate("Date"));
    // An empty query hides the grid and its captions and shows the red no-data message in their
    // place.
    const bool hasRows = data.PointQuery->recordCount() > 0;
    CalcPointGrid->setVisible(hasRows);
    for (QLabel *caption : ColumnCaptions)
        caption->setVisible(hasRows);
    NoDataLabel->setVisible(!hasRows);
    CalcPointGrid->setScrollBarThreshold(MaxRowsWithoutScrollBar);
    data.TotalPoints();
    // PointTotal is read after TotalPoints runs. The three footer cells line up with the columns:
    // empty under Date, the caption under Class and the total under Points.
    CalcPointGrid->setFooterTexts(
        {QString(), QStringLiteral("Total Show Points"), QString::number(data.PointTotal)});
    // PrintBtnClick checks the hook again before calling it.
    PrintBtn->setEnabled(bool(hooks.PrintPoints));
}

void TCalcPointsForm::PrintBtnClick() {
    if (hooks.PrintPoints)
        hooks.PrintPoints();
}

void ExecuteCalcPoints(TDataModule1 &data, const Hooks &hooks, QWidget *owner) {
    TCalcPointsForm form(data, hooks, owner);
    // The dialog is centred over the owner before exec, which blocks until it closes; the form and
    // its open query are then released on return.
    centreOver(form, owner);
    form.exec();
}
