/*
 * Defines the show editor as a plain name-list editor over the data module's ShowTable; unlike the
 * other lists, the index restored when it closes is ShowIndex, not the number field's name.
 */
#include "lists/Shows.h"

#include "store/DataMod.h"

TShowForm::TShowForm(TDataModule1 &data, QWidget *parent)
    : TListEditorForm({.formName = "ShowForm",
                       .table = data.ShowTable,
                       .nameField = QStringLiteral("Show"),
                       .numberField = QStringLiteral("ShowNum"),
                       .numberIndex = QStringLiteral("ShowIndex"),
                       .title = tr("Show Names"),
                       .gridName = "ShowGrid",
                       .promptName = "ShowLabel",
                       .prompt = tr("Enter Show Name"),
                       .editName = "ShowName",
                       .saveCaption = tr("    &Save"),
                       .layout = NameListLayout},
                      parent) {}

// Every show is listed: the range the data module keeps on Shows is lifted first.
void OpenShowList(TDataModule1 &data) {
    // The range is not set back after the editor closes, so the table stays unrestricted
    // afterwards.
    data.ShowTable->cancelRange();
    openListEditor<TShowForm>(data);
}
