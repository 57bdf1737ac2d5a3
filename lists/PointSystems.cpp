/*
 * Extends the list editor for point systems with eight places, each shown as a points label while
 * browsing and as a spin edit while a row is pending. Label and spin edit are both bound to that
 * place's field of the table, so they follow the current row. The overrides add the CanDelete
 * protection, make new rows deletable, accept names made of blanks, require points that never rise
 * towards worse places, and add the eight fields to the change check made on closing.
 */
#include "lists/PointSystems.h"

#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/DecoratedLabel.h"
#include "ui/FieldEdit.h"
#include "ui/FieldLink.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/Msg.h"
#include "ui/SpinEdit.h"

#include <QLabel>

namespace {

// Index i names the field of place i + 1; the order must match PlaceTexts and the other per-place
// arrays.
const QStringList PlaceFields{"First", "Second", "Third",   "Fourth",
                              "Fifth", "Sixth",  "Seventh", "Eigth"};
const char *const PlaceTexts[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
// Indexed by place - 1, while the point labels and spin edits below have one entry per column of
// two places.
const int PlaceLabelLefts[] = {32, 26, 105, 106, 180, 180, 251, 251};
const int PointLabelLefts[] = {69, 145, 218, 288};
const int SpinEditLefts[] = {58, 135, 208, 278};
constexpr int OddPlaceTop = 415; // labels of 1st, 3rd, 5th and 7th; even places below
constexpr int EvenPlaceTop = 437;
constexpr int SpinEditRaise = 2; // spin edits sit a little above their labels
constexpr int MostPoints = 8;

// Odd places go on the upper row and even ones below: place 3 sits at 415, place 4 at 437.
int placeTop(int place) {
    return place % 2 == 1 ? OddPlaceTop : EvenPlaceTop;
}

QString placeName(const char *pattern, int place) {
    return QString::fromLatin1(pattern).arg(place);
}

} // namespace

TPointSystemForm::TPointSystemForm(TDataModule1 &data, QWidget *parent)
    : TListEditorForm({.formName = "PointSystemForm",
                       .table = data.PointSystemsTable,
                       .nameField = QStringLiteral("PointSystem"),
                       .numberField = QStringLiteral("PointSystemNum"),
                       .numberIndex = QStringLiteral("PointSystemNum"),
                       .title = tr("Point Systems"),
                       .gridName = "PointGrid",
                       .promptName = "PointSystemNameLabel",
                       .prompt = tr("Name"),
                       .editName = "PointSystemName",
                       .saveCaption = tr("    &Ok"),
                       .layout = {.title = {52, 113, 152, 30},
                                  .titleAlignment = Qt::AlignCenter,
                                  .grid = {19, 153, 205, 191},
                                  .firstButtonTop = 111,
                                  .buttonStep = 43,
                                  .prompt = {18, 358, 44, 21},
                                  .promptPixels = 13,
                                  .nameEdit = {63, 359, 168, 19},
                                  .scrollBarRows = 11}},
                      parent) {
    // Inside the base constructor the virtual hooks ran as the base versions and the place widgets
    // did not exist yet, so the state handling and enabling are run again now.
    createPlaces();
    DataSource1StateChange();
    updateActions();
}

void TPointSystemForm::createPlaces() {
    makeDecoratedLabel(this, "PointsLabel", tr("Points for each Place"), {23, 392, 174, 21}, 16,
                       Qt::yellow, 1);
    // Tab order runs from the name edit through places 1 to 8 and then to Ok.
    QWidget *previous = nameEdit();
    for (int place = 1; place <= 8; ++place) {
        // Places share columns in pairs: places 1 and 2 are in column 0, places 7 and 8 in column
        // 3.
        const int column = (place - 1) / 2;
        const int top = placeTop(place);
        makeDecoratedLabel(this, qPrintable(placeName("Place%1Label", place)),
                           tr(PlaceTexts[place - 1]), {PlaceLabelLefts[place - 1], top, 30, 21}, 13,
                           Qt::cyan, 1)
            ->setWordWrap(false);

        auto *points = new QLabel(this);
        points->setObjectName(placeName("Place%1PointLabel", place));
        points->setFont(layoutFont(QStringLiteral("Arial"), 12));
        points->setGeometry(PointLabelLefts[column], top, 28, 21);
        // Keeps the read-only label showing this place's points for the current row.
        new FieldLink(table(), PlaceFields[place - 1], points,
                      [points](const QVariant &value, bool) { points->setText(value.toString()); });
        PlacePointLabels[place - 1] = points;

        // Points range from 0 to MostPoints, 8.
        auto *edit = new SpinEdit(table(), PlaceFields[place - 1], 0, MostPoints, 2, this);
        edit->setObjectName(placeName("Place%1Edit", place));
        edit->setGeometry(SpinEditLefts[column], top - SpinEditRaise, 39, 19);
        setTabOrder(previous, edit);
        previous = edit;
        PlaceEdits[place - 1] = edit;
    }
    // Ok is found by its object name because the base class keeps its buttons private.
    setTabOrder(previous, findChild<QWidget *>(QStringLiteral("OkBtn")));
}

bool TPointSystemForm::rowProtected() const {
    // A row whose CanDelete is false is protected, which disables Change and Delete through
    // canChange.
    return !table()->asBool(QStringLiteral("CanDelete"));
}

bool TPointSystemForm::deleteRefused() const {
    // Either an in-use row or a protected row refuses the delete, both with the in-use message.
    return TListEditorForm::deleteRefused() || rowProtected();
}

void TPointSystemForm::initNewRow() {
    TListEditorForm::initNewRow();
    // New rows are deletable; UsedNum is set to 0 by the base first.
    table()->setValue(QStringLiteral("CanDelete"), true);
}

// A name of blanks is a name here; the points are checked from 8th place upwards.
bool TPointSystemForm::rowReady() {
    return nameGiven(true) && CheckPlacePoints();
}

// Reads the spin edits rather than the table, after takeTypedValues; on a rise the focus goes to
// the offending place, so place 5 focuses PlaceEdits[4].
bool TPointSystemForm::CheckPlacePoints() {
    PlacePoints points{};
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = PlaceEdits[i]->value(); // an empty spin edit holds its minimum, 0
    const int place = placeOutOfOrder(points);
    if (place == 0)
        return true;
    ShowMsg(StringRes::placePointsTooHigh(), MsgButton::Ok);
    PlaceEdits[place - 1]->setFocus();
    return false;
}

// Browsing shows the points labels; editing swaps them for the spin edits.
void TPointSystemForm::showEditors(bool editing) {
    TListEditorForm::showEditors(editing);
    for (SpinEdit *edit : PlaceEdits)
        edit->setVisible(editing);
    for (QLabel *points : PlacePointLabels)
        points->setVisible(!editing);
}

QStringList TPointSystemForm::editedFields() const {
    // The name comes first, then the eight places, which is the order of the snapshot compared on
    // closing.
    return QStringList{QStringLiteral("PointSystem")} + PlaceFields;
}

void TPointSystemForm::takeTypedValues() {
    // Each spin edit takes what is typed in it into its value before validating or saving.
    for (SpinEdit *edit : PlaceEdits)
        edit->interpretText();
}

void OpenPointSystemList(TDataModule1 &data) {
    openListEditor<TPointSystemForm>(data);
}
