#pragma once

#include "ui/SmallDialog.h"

class DataGrid;
class LookupCombo;
class QLabel;
class QPushButton;
class ShowDateEdit;
class TDataModule1;
class Table;

// The editor of one show date: its show, judge and point system and the classes ridden that
// day. Everything done in it, list entries added through its New buttons included, is one
// transaction: Ok commits it, Cancel rolls it back, the close box asks which.
class TEditShowForm : public SmallDialog {
    Q_OBJECT

public:
    TEditShowForm(ShowDateEdit &edit, QWidget *parent);

    // Asks for the date, the show, the judge and the point system, then begins the new date;
    // false when the user gave up before the show was chosen (nothing changed then).
    bool prepareNewDate();
    // Begins changing the current date.
    void prepareExistingDate();
    // Drops whatever is still pending and rolls back a transaction still open; closes.
    void abandon();

    void NewBtnClick(); // Add a class
    void EditBtnClick();
    void DelBtnClick();
    void CancelBtnClick();
    void ResultGridDblClick();
    void NewJudgeBtnClick();
    void NewPointSysBtnClick();

    // Saves the date with its classes; refused while it has no class.
    void OkBtnClick() override;

public slots:
    // The close box: asks whether to save, then closes in either case.
    void reject() override;

protected:
    // No key is bound to Cancel: Esc does nothing here.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
    void fitColumns();
    void createButtons();
    void addCaption(const QString &text, const QRect &place);
    LookupCombo *addList(const char *name, const char *field, Table *list, const char *keyField,
                         const char *nameField, int top);
    QPushButton *addNewButton(const char *name, const QString &hint, int top,
                              void (TEditShowForm::*handler)());
    void connectGuarded(QObject *sender, void (TEditShowForm::*handler)());
    void guarded(void (TEditShowForm::*handler)());
    void FormCloseQuery();
    void enterClass();
    void finish(bool save);
    void updateActions();
    void updateNoDataView();
    bool hasClasses() const;

    ShowDateEdit &edit;
    TDataModule1 &data;

    QLabel *ShowTitle;
    QLabel *DateLabel;
    LookupCombo *JudgeEdit, *PointSystemEdit;
    QPushButton *NewJudgeBtn, *NewPointSysBtn;
    DataGrid *ResultGrid;
    QLabel *NoDataLabel;
    PictureButton *NewBtn, *EditBtn, *DelBtn;
};

// Opens the show editor over the owner for a new date or the current one. Returns false in every
// case: Ok and Cancel finish the edit inside the editor, which never leaves it open.
bool ExecuteShowEditor(ShowDateEdit &edit, QWidget *owner, bool editing);
