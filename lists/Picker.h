#pragma once

#include "store/Table.h"
#include "ui/DialogPlace.h"

#include <QDialog>
#include <QRect>
#include <functional>

class DataGrid;
class DecoratedLabel;
class PictureButton;
class QLabel;
class TDataModule1;

// What one picker asks for and from which list.
struct PickerMember {
    const char *formName;
    Table *table;
    QString nameField;
    QString numberIndex; // restored when the picker goes
    QString question;
    QRect questionBox;
    QString hint;
    QRect hintBox;
    std::function<void()> openEditor; // the list's editor, opened by New
    bool startOnLowestNumber = false;
};

// A small modal chooser of one row of a shared list, in name order, with Ok, New and Cancel.
// It only reads: the row chosen is the table's current row when it closes.
class TPickerForm : public QDialog {
    Q_OBJECT

public:
    TPickerForm(const PickerMember &member, QWidget *parent);
    ~TPickerForm() override;

    // Shows the picker modally; true when it closed with Ok.
    bool choose() { return exec() == Accepted; }

private:
    void FormCreate();
    void FormDestroy();
    void OkBtnClick();
    void NewBtnClick();
    void createList();

    PickerMember member;
    DecoratedLabel *fcLabel1;
    QLabel *fcLabel2;
    DataGrid *wwDBGrid1;
    PictureButton *OkBtn, *NewBtn, *CancelBtn;
};

// Shows a picker modally over the calling window; true when it closed with Ok. number is always
// written: the number field of the table's row current when the picker closed (0 with none).
template <class Form>
bool pickNumber(TDataModule1 &data, Table *table, const QString &numberField, int &number) {
    bool chosen = false;
    {
        Form form(data, dialogOwner());
        chosen = form.choose();
    }
    number = table->asInt(numberField);
    return chosen;
}
