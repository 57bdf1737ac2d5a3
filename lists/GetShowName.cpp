/*
 * Configures the picker for a new show's name from the Shows table. PickShowName widens that table
 * to all shows, runs the picker through pickNumber, and narrows the table again afterwards,
 * whether it returns or throws.
 */
#include "lists/GetShowName.h"

#include "lists/Shows.h"
#include "store/DataMod.h"

namespace {

bool askForShow(TDataModule1 &data, QString &showName, int &showNum) {
    Table *shows = data.ShowTable;
    const bool chosen =
        pickNumber<TGetShowNameForm>(data, shows, QStringLiteral("ShowNum"), showNum);
    // The name is read from the row current when the picker closed, whether or not Ok was pressed.
    showName = shows->asString(QStringLiteral("Show"));
    return chosen;
}

} // namespace

TGetShowNameForm::TGetShowNameForm(TDataModule1 &data, QWidget *parent)
    : TPickerForm({.formName = "GetShowNameForm",
                   .table = data.ShowTable,
                   .nameField = QStringLiteral("Show"),
                   .numberIndex = QStringLiteral("ShowIndex"),
                   .question = tr("Select the Name for this New Show"),
                   .questionBox = {25, 1, 234, 68},
                   .hint = tr("Click New to add one not in this list"),
                   .hintBox = {45, 69, 194, 14},
                   .openEditor = [&data] { OpenShowList(data); }},
                  parent) {}

bool PickShowName(TDataModule1 &data, QString &showName, int &showNum) {
    data.ShowTable->cancelRange();
    bool chosen = false;
    try {
        chosen = askForShow(data, showName, showNum);
    } catch (...) {
        // The table is narrowed again before the exception goes on, so Shows is not left widened.
        data.NarrowShowTable();
        throw;
    }
    data.NarrowShowTable();
    return chosen;
}
