#include "lists/ShowClasses.h"

#include "store/DataMod.h"

TClassForm::TClassForm(QWidget *parent)
    : TListEditorForm({.formName = "ClassForm",
                       .table = DataModule1->ClassTable,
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

void OpenClassList() {
    openListEditor<TClassForm>();
}
