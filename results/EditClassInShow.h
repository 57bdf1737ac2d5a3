#pragma once

#include "ui/SmallDialog.h"

class LookupCombo;
class TDataModule1;
class Table;
class QLabel;
class QPushButton;
class SpinEdit;

// Fills in one class ridden at a show: the class, the horse, the place, the number of riders,
// the class's judge and point system. It edits the current Results row, which its caller has
// put into inserting or editing and saves or cancels afterwards.
class TEditClassInShowForm : public SmallDialog {
    Q_OBJECT

public:
    explicit TEditClassInShowForm(TDataModule1 &data, QWidget *parent = nullptr);

    // Closes with Ok once a class and a horse are picked and the place is not above the riders.
    void OkBtnClick() override;

private:
    QLabel *addCaption(const QString &text, int top);
    LookupCombo *addList(const char *name, const char *field, Table *list, const char *keyField,
                         const char *nameField, int top);
    QPushButton *addNewButton(const char *name, const QString &hint, int top,
                              void (*open)(TDataModule1 &));
    SpinEdit *addSpin(const char *name, const char *field, int minimum, int maximum,
                      const QRect &place);
    void refuse(const QString &message, QWidget *focus);
    void followLayoutWithTab();

    TDataModule1 &data;
    LookupCombo *ClassEdit, *HorseEdit, *JudgeEdit, *PointSystemEdit;
    QPushButton *NewClassBtn, *NewHorseBtn, *NewJudgeBtn, *NewPointBtn;
    SpinEdit *PlaceEdit, *NumRidersEdit;
};

// Shows the class entry modally; true when it closed with Ok.
bool ExecuteClassEntry(TDataModule1 &data, QWidget *parent);
