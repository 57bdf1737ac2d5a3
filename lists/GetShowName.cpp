#include "lists/GetShowName.h"

#include "lists/Shows.h"
#include "store/DataMod.h"

namespace {

bool askForShow(QString &showName, int &showNum) {
    Table *shows = DataModule1->ShowTable;
    const bool chosen = pickNumber<TGetShowNameForm>(shows, QStringLiteral("ShowNum"), showNum);
    showName = shows->asString(QStringLiteral("Show"));
    return chosen;
}

} // namespace

TGetShowNameForm::TGetShowNameForm(QWidget *parent)
    : TPickerForm({.formName = "GetShowNameForm",
                   .table = DataModule1->ShowTable,
                   .nameField = QStringLiteral("Show"),
                   .numberIndex = QStringLiteral("ShowIndex"),
                   .question = tr("Select the Name for this New Show"),
                   .questionBox = {25, 1, 234, 68},
                   .hint = tr("Click New to add one not in this list"),
                   .hintBox = {45, 69, 194, 14},
                   .openEditor = OpenShowList},
                  parent) {}

bool PickShowName(QString &showName, int &showNum) {
    DataModule1->ShowTable->cancelRange();
    bool chosen = false;
    try {
        chosen = askForShow(showName, showNum);
    } catch (...) {
        DataModule1->NarrowShowTable();
        throw;
    }
    DataModule1->NarrowShowTable();
    return chosen;
}
