#include "lists/Horses.h"

#include "store/DataMod.h"

THorseForm::THorseForm(QWidget *parent)
    : TListEditorForm({.formName = "HorseForm",
                       .table = DataModule1->HorsesTable,
                       .nameField = QStringLiteral("Horse"),
                       .numberField = QStringLiteral("HorseNum"),
                       .numberIndex = QStringLiteral("HorseNum"),
                       .title = tr("Horses"),
                       .gridName = "HorseGrid",
                       .promptName = "HorseLabel",
                       .prompt = tr("Enter Horse Name"),
                       .editName = "HorseName",
                       .saveCaption = tr("    &Ok"),
                       .layout = NameListLayout},
                      parent) {}

void OpenHorseList() {
    openListEditor<THorseForm>();
}
