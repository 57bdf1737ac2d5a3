/*
 * Builds a fixed-size modal dialog for choosing one row of a shared list by name, with Ok, New and
 * Cancel. The grid works on the member's table directly, so closing with Ok leaves the chosen row
 * current for the caller to read. New opens the list's editor and then brings the picker back to
 * name order, and the destructor restores the table's number index.
 */
#include "lists/Picker.h"

#include "ui/DataGrid.h"
#include "ui/DecoratedLabel.h"
#include "ui/Fonts.h"
#include "ui/ListWindow.h"
#include "ui/PictureButton.h"

#include <QLabel>

namespace {

const QSize ClientSize(285, 358);
const QRect ListBox(40, 103, 205, 208);
constexpr int ButtonTop = 320;
constexpr int ButtonHeight = 32;

} // namespace

// These flags give a title bar with a close button and no other title-bar buttons.
TPickerForm::TPickerForm(const PickerMember &member, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      member(member) {
    setObjectName(QLatin1String(member.formName));
    setFixedSize(ClientSize);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    fcLabel1 = makeDecoratedLabel(this, "fcLabel1", member.question, member.questionBox, 24,
                                  Qt::yellow, 4);
    fcLabel1->setWordWrap(true);
    fcLabel2 = new QLabel(member.hint, this);
    fcLabel2->setObjectName(QStringLiteral("fcLabel2"));
    fcLabel2->setFont(layoutFont(QStringLiteral("Arial"), 8));
    fcLabel2->setAlignment(Qt::AlignCenter);
    fcLabel2->setWordWrap(true);
    fcLabel2->setGeometry(member.hintBox);
    createList();

    const QColor highlight = PictureButton::UnderPointerOnLight;
    OkBtn = makeListButton(this, "OkBtn", tr("    &Ok"), {11, ButtonTop, 62, ButtonHeight},
                           {4, -1, 33}, highlight);
    NewBtn = makeListButton(this, "NewBtn", tr("    &New"), {92, ButtonTop, 73, ButtonHeight},
                            {0, -1, 29}, highlight);
    CancelBtn = makeListButton(this, "CancelBtn", tr("    &Cancel"),
                               {182, ButtonTop, 88, ButtonHeight}, {3, -1, 32}, highlight);
    // Ok is the first default button, so Enter chooses; New answers Enter only when focused.
    OkBtn->setDefault(true);
    CancelBtn->setCancel(true);
    connect(OkBtn, &QAbstractButton::clicked, this, &TPickerForm::OkBtnClick);
    connect(NewBtn, &QAbstractButton::clicked, this, &TPickerForm::NewBtnClick);
    connect(CancelBtn, &QAbstractButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TPickerForm::~TPickerForm() {
    FormDestroy();
}

void TPickerForm::createList() {
    wwDBGrid1 = new DataGrid(this);
    wwDBGrid1->setObjectName(QStringLiteral("wwDBGrid1"));
    wwDBGrid1->setGeometry(ListBox);
    wwDBGrid1->setAccessibleName(member.question);
    auto *rows = new TableModel(member.table, {GridColumn{member.nameField, member.question, 30}},
                                wwDBGrid1);
    wwDBGrid1->setModel(rows);
    styleNameList(wwDBGrid1);
    // The list always shows its scroll bar, also after its rows were read again.
    const auto alwaysScrollBar = [this] {
        wwDBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    };
    alwaysScrollBar();
    // Connected with the grid as context, so the connection ends when the grid goes.
    connect(rows, &QAbstractItemModel::modelReset, wwDBGrid1, alwaysScrollBar);
    // A double click acts as Ok, including Ok's refusal of a row with no name.
    connect(wwDBGrid1, &DataGrid::gridDoubleClicked, this, &TPickerForm::OkBtnClick);
}

void TPickerForm::FormCreate() {
    centreOver(*this);
    // Moving to the first row under the number index makes the lowest-numbered row current before
    // the list switches to name order.
    if (member.startOnLowestNumber) {
        member.table->setIndexName(member.numberIndex);
        member.table->first();
    }
    // Runs in both cases, so the picker always lists in name order.
    member.table->setIndexName(QString());
    wwDBGrid1->setFocus();
}

void TPickerForm::FormDestroy() {
    restoreNumberOrder(member.table, member.numberIndex, member.formName);
}

void TPickerForm::OkBtnClick() {
    // Ok does nothing while the current row's name is null, so the dialog is accepted only on a
    // named row.
    if (!member.table->isNull(member.nameField))
        accept();
}

// The editor leaves the list in number order and the row it ended on current; the picker
// shows the list in name order again, on that row.
void TPickerForm::NewBtnClick() {
    member.openEditor();
    // The index is cleared after the editor returns because the editor's destructor put the table
    // back into number order.
    member.table->setIndexName(QString());
    wwDBGrid1->setFocus();
}
