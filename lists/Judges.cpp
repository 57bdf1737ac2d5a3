/*
 * Defines the judge editor as a plain name-list editor over the data module's JudgesTable, put
 * back into JudgeNum order when it closes, and opens it modally.
 */
#include "lists/Judges.h"

#include "store/DataMod.h"

// Only the base rules apply: a name of more than blanks is required, and a row whose UsedNum is
// above 0 cannot be deleted.
TJudgeForm::TJudgeForm(TDataModule1 &data, QWidget *parent)
    : TListEditorForm({.formName = "JudgeForm",
                       .table = data.JudgesTable,
                       .nameField = QStringLiteral("Judge"),
                       .numberField = QStringLiteral("JudgeNum"),
                       .numberIndex = QStringLiteral("JudgeNum"),
                       .title = tr("Judges"),
                       .gridName = "JudgeGrid",
                       .promptName = "JudgeLabel",
                       .prompt = tr("Enter Judge Name"),
                       .editName = "JudgeName",
                       .saveCaption = tr("    &Ok"),
                       .layout = NameListLayout},
                      parent) {}

void OpenJudgeList(TDataModule1 &data) {
    openListEditor<TJudgeForm>(data);
}
