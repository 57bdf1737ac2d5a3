/*
 * Sets up the list editor for the shared Horses table, keyed by HorseNum and laid out as a name
 * list. OpenHorseList opens the editor modally through openListEditor.
 */
#include "lists/Horses.h"

#include "store/DataMod.h"

THorseForm::THorseForm(TDataModule1 &data, QWidget *parent)
    : TListEditorForm({.formName = "HorseForm",
                       .table = data.HorsesTable,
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

void OpenHorseList(TDataModule1 &data) {
    openListEditor<THorseForm>(data);
}
