/*
 * Defines the class editor as a plain name-list editor over the data module's ClassTable, with a
 * Save caption on its confirm button, put back into ClassNum order when it closes, and opens it
 * modally.
 */
#include "lists/ShowClasses.h"

#include "store/DataMod.h"

// Only the base rules apply: a name of more than blanks is required, and a row whose UsedNum is
// above 0 cannot be deleted.
TClassForm::TClassForm(TDataModule1 &data, QWidget *parent)
    : TListEditorForm({.formName = "ClassForm",
                       .table = data.ClassTable,
                       .nameField = QStringLiteral("Class"),
                       .numberField = QStringLiteral("ClassNum"),
                       .numberIndex = QStringLiteral("ClassNum"),
                       .title = tr("Show Classes"),
                       .gridName = "ClassGrid",
                       .promptName = "ClassLabel",
                       .prompt = tr("Enter Class Name"),
                       .editName = "ClassName",
                       .saveCaption = tr("    &Save"),
                       .layout = NameListLayout},
                      parent) {}

void OpenClassList(TDataModule1 &data) {
    openListEditor<TClassForm>(data);
}
