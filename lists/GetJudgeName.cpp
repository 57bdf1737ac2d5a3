/*
 * Configures the picker that asks for a new show's judge from the Judges table, with New opening
 * the judge list editor. PickJudge runs the picker through the shared pickNumber routine and
 * returns the chosen JudgeNum.
 */
#include "lists/GetJudgeName.h"

#include "lists/Judges.h"
#include "store/DataMod.h"

// The New button's editor captures data by reference, so the form must not outlive data.
TGetJudgeNameForm::TGetJudgeNameForm(TDataModule1 &data, QWidget *parent)
    : TPickerForm({.formName = "GetJudgeNameForm",
                   .table = data.JudgesTable,
                   .nameField = QStringLiteral("Judge"),
                   .numberIndex = QStringLiteral("JudgeNum"),
                   .question = tr("Select the Judge for this New Show"),
                   .questionBox = {24, 1, 236, 69},
                   .hint = tr("Click Cancel if not known\nClick New to add one not in this list"),
                   .hintBox = {42, 69, 200, 34},
                   .openEditor = [&data] { OpenJudgeList(data); }},
                  parent) {}

bool PickJudge(TDataModule1 &data, int &judgeNum) {
    return pickNumber<TGetJudgeNameForm>(data, data.JudgesTable, QStringLiteral("JudgeNum"),
                                         judgeNum);
}
