/*
 * Builds and checks the dialog for one class ridden at a show. Each list and spin box is tied to a
 * field of the current Results row, and the caller saves or cancels that row according to what
 * ExecuteClassEntry returns. The rows sit on a fixed grid from rowTop, with a New button beside
 * each list that opens that list so an entry can be added. Ok accepts only once the class, horse
 * and place-against-riders checks pass.
 */
#include "results/EditClassInShow.h"

#include "base/StringRes.h"
#include "lists/Horses.h"
#include "lists/Judges.h"
#include "lists/PointSystems.h"
#include "lists/ShowClasses.h"
#include "store/DataMod.h"
#include "ui/DialogPlace.h"
#include "ui/Fonts.h"
#include "ui/LookupCombo.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"
#include "ui/SpinEdit.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int FirstRowTop = 70;
constexpr int RowStep = 34;
constexpr int CaptionLeft = 16;
constexpr int ListLeft = 116;
constexpr int ListWidth = 212;
constexpr int RowHeight = 24;

// Row 0 starts at 70 and each further row sits 34 lower, so row 4, the place and riders row, is at
// 70 + 4 * 34 = 206.
int rowTop(int row) {
    return FirstRowTop + row * RowStep;
}

} // namespace

TEditClassInShowForm::TEditClassInShowForm(TDataModule1 &data, QWidget *parent)
    : SmallDialog("EditClassInShowForm", QSize(400, 316), parent), data(data) {
    addHeading(tr("Enter This Classes Show Information"), 16, true, QRect(8, 4, 384, 58));
    const char *captions[] = {"Class Name", "Horse Name", "Class Judge", "Point System"};
    // The captions follow the same order as the four lists below, one to a row.
    for (int row = 0; row < 4; ++row)
        addCaption(tr(captions[row]), rowTop(row));
    ClassEdit = addList("ClassEdit", "ClassNum", data.ClassTable, "ClassNum", "Class", rowTop(0));
    HorseEdit = addList("HorseEdit", "HorseNum", data.HorsesTable, "HorseNum", "Horse", rowTop(1));
    JudgeEdit = addList("JudgeEdit", "JudgeNum", data.JudgesTable, "JudgeNum", "Judge", rowTop(2));
    PointSystemEdit = addList("PointSystemEdit", "PointSystemNum", data.PointSystemsTable,
                              "PointSystemNum", "PointSystem", rowTop(3));
    // The judge and the point system may be left empty, while the class and the horse may not, as
    // OkBtnClick checks.
    JudgeEdit->setClearable(true);
    PointSystemEdit->setClearable(true);
    NewClassBtn = addNewButton("NewClassBtn", tr("New Class"), rowTop(0), OpenClassList);
    NewHorseBtn = addNewButton("NewHorseBtn", tr("New Horse"), rowTop(1), OpenHorseList);
    NewJudgeBtn = addNewButton("NewJudgeBtn", tr("New Judge"), rowTop(2), OpenJudgeList);
    NewPointBtn =
        addNewButton("NewPointBtn", tr("New Point System"), rowTop(3), OpenPointSystemList);

    // The place runs from 0 to 8, 0 being did not place. The riders start at 1.
    PlaceEdit = addSpin("PlaceEdit", "Place", 0, 8, QRect(ListLeft, rowTop(4), 56, RowHeight));
    addCaption(tr("Place"), rowTop(4))->setBuddy(PlaceEdit);
    auto *riders = new QLabel(tr("# Riders"), this);
    riders->setFont(layoutFont(QStringLiteral("Arial"), 10));
    riders->setGeometry(200, rowTop(4), 80, RowHeight);
    NumRidersEdit =
        addSpin("NumRidersEdit", "NumRiders", 1, 99, QRect(272, rowTop(4), 56, RowHeight));
    riders->setBuddy(NumRidersEdit); // screen readers name the field by it

    // followLayoutWithTab uses OkBtn and CancelBtn, so it has to run after addButtons.
    addButtons(262);
    CancelBtn->setText(tr("    C&ancel"));
    followLayoutWithTab();
    centreOver(*this);
}

// Tab goes through the rows as they stand: each list and its New button, then the place and the
// number of riders, then Ok and Cancel.
void TEditClassInShowForm::followLayoutWithTab() {
    // setTabOrder links each pair in turn, so these twelve widgets make eleven links from the
    // class list through to Cancel.
    const QList<QWidget *> order{ClassEdit, NewClassBtn,   HorseEdit,       NewHorseBtn,
                                 JudgeEdit, NewJudgeBtn,   PointSystemEdit, NewPointBtn,
                                 PlaceEdit, NumRidersEdit, OkBtn,           CancelBtn};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QLabel *TEditClassInShowForm::addCaption(const QString &text, int top) {
    auto *caption = new QLabel(text, this);
    caption->setFont(layoutFont(QStringLiteral("Arial"), 10));
    // The caption fills the space left of the lists with a 4-pixel gap: 116 - 16 - 4 = 96 pixels
    // wide.
    caption->setGeometry(CaptionLeft, top, ListLeft - CaptionLeft - 4, RowHeight);
    return caption;
}

LookupCombo *TEditClassInShowForm::addList(const char *name, const char *field, Table *list,
                                           const char *keyField, const char *nameField, int top) {
    // Every list is tied to the same Results table. field names the Results column, and keyField
    // and nameField name the list's key and display columns.
    auto *edit = new LookupCombo(data.ResultsTable, QLatin1String(field), list,
                                 QLatin1String(keyField), QLatin1String(nameField), this);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    edit->setGeometry(ListLeft, top, ListWidth, RowHeight);
    return edit;
}

QPushButton *TEditClassInShowForm::addNewButton(const char *name, const QString &hint, int top,
                                                void (*open)(TDataModule1 &)) {
    auto *button = new QPushButton(tr("New"), this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    // The button is kept from becoming the default when it has focus, so Enter goes to the
    // dialog's default button instead of opening a list.
    button->setAutoDefault(false);
    // The button sits 8 pixels right of the lists, at 116 + 212 + 8 = 336.
    button->setGeometry(ListLeft + ListWidth + 8, top, 48, RowHeight);
    // The opener is captured by value. The dialog is the connection's context, so the connection
    // ends with the dialog.
    connect(button, &QPushButton::clicked, this, [this, open] { open(data); });
    return button;
}

SpinEdit *TEditClassInShowForm::addSpin(const char *name, const char *field, int minimum,
                                        int maximum, const QRect &place) {
    auto *edit = new SpinEdit(data.ResultsTable, QLatin1String(field), minimum, maximum, 2, this);
    edit->setObjectName(QLatin1String(name));
    edit->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    edit->setGeometry(place);
    return edit;
}

void TEditClassInShowForm::refuse(const QString &message, QWidget *focus) {
    ShowMsg(message, MsgButton::Ok);
    focus->setFocus();
}

void TEditClassInShowForm::OkBtnClick() {
    // Taking focus off the spin boxes, and then calling interpretText, commits any text still
    // being typed before the row is checked.
    OkBtn->setFocus();
    for (SpinEdit *edit : {PlaceEdit, NumRidersEdit})
        edit->interpretText();
    const Table *results = data.ResultsTable;
    // The checks run in order and stop at the first failure, which is reported and gets the focus.
    // For example, place 5 with 4 riders is refused and the focus returns to the place.
    if (ClassEdit->currentIndex() < 0)
        refuse(StringRes::pickAClass(), ClassEdit);
    else if (HorseEdit->currentIndex() < 0)
        refuse(StringRes::pickAHorse(), HorseEdit);
    else if (results->asInt("Place") > results->asInt("NumRiders"))
        refuse(StringRes::placeAboveRiders(), PlaceEdit);
    else
        accept();
}

bool ExecuteClassEntry(TDataModule1 &data, QWidget *parent) {
    // The form lives on the stack, so it is gone once exec returns.
    TEditClassInShowForm form(data, parent);
    return form.exec() == QDialog::Accepted;
}
