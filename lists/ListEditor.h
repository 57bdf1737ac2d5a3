#pragma once

#include "lists/ListRules.h"
#include "store/Table.h"
#include "ui/DialogPlace.h"

#include <QDialog>
#include <QRect>
#include <QVariantList>

class DataGrid;
class DecoratedLabel;
class FieldEdit;
class PictureButton;
class QAction;
class TDataModule1;

// Where a list editor puts its parts on the clipboard.
struct ListEditorLayout {
    QRect title;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    QRect grid;
    int firstButtonTop = 0; // New; the other five buttons follow below it
    int buttonStep = 0;
    QRect prompt;
    int promptPixels = 16; // the prompt's letters
    QRect nameEdit;
    int scrollBarRows = 0; // the list shows its scroll bar above this many rows
};

// The layout of the editors of horses, classes, shows and judges.
extern const ListEditorLayout NameListLayout;

// What one list editor works on and how it is labelled.
struct ListEditorMember {
    const char *formName;
    Table *table;
    QString nameField, numberField;
    QString numberIndex; // restored when the editor goes
    QString title;
    const char *gridName;
    const char *promptName;
    QString prompt;
    const char *editName;
    QString saveCaption;
    ListEditorLayout layout;
};

// The editor of a shared list of names, on a borderless clipboard-shaped window: the list in
// name order, New, Change, Delete, Save, Cancel and Exit, and the name edit shown only while a
// row is pending. It works on the data module's table itself, so its current row is the
// table's; the table goes back to its number order when the editor is destroyed.
class TListEditorForm : public QDialog {
    Q_OBJECT

public:
    TListEditorForm(const ListEditorMember &member, QWidget *parent);
    ~TListEditorForm() override;

public slots:
    // Every close, also by the system, first settles a pending row; closing is never refused.
    void reject() override;

protected:
    Table *table() const { return member.table; }
    FieldEdit *nameEdit() const { return NameEdit; }
    // A name is required; allowBlanks accepts one made of blanks only.
    bool nameGiven(bool allowBlanks);
    void DataSource1StateChange();
    void updateActions();

    // What editors with more than a name change.
    virtual bool rowProtected() const { return false; }
    virtual bool deleteRefused() const;
    virtual void initNewRow();
    virtual bool rowReady() { return nameGiven(false); }
    virtual void showEditors(bool editing);
    virtual QStringList editedFields() const { return {member.nameField}; }
    // Takes into the row what is typed but not yet taken (as losing the focus would).
    virtual void takeTypedValues() {}

    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormCloseQuery();
    void FormDestroy();
    void GridDblClick();
    void ExitBtnClick() { close(); }
    void DataSetInsert1Execute();
    void DataSetEdit1Execute() { table()->edit(); }
    void DataSetDelete1Execute();
    bool DataSetPost1Execute();
    void DataSetCancel1Execute() { table()->cancel(); }
    void UpdateEmptyView();

    void createButtons();
    QAction *makeAction(const char *name);
    ListFacts facts() const;
    bool changedSinceEditBegan() const;
    static bool clickFirstEnabled(const QList<PictureButton *> &buttons);

    ListEditorMember member;
    QVariantList valuesAtEditStart;
    bool wasEditing = false;

    DecoratedLabel *TitleLabel;
    DataGrid *Grid;
    DecoratedLabel *NoDataLabel;
    DecoratedLabel *PromptLabel;
    FieldEdit *NameEdit;
    QAction *DataSetInsert1, *DataSetEdit1, *DataSetDelete1, *DataSetPost1, *DataSetCancel1;
    PictureButton *NewBtn, *EditBtn, *DelBtn, *OkBtn, *CancelBtn, *ExitBtn;
};

// Shows an editor modally over the calling window and destroys it when it closes.
template <class Form> void openListEditor(TDataModule1 &data) {
    Form form(data, dialogOwner());
    form.exec();
}
