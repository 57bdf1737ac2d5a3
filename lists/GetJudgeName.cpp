#include "lists/GetJudgeName.h"

#include "lists/Judges.h"
#include "store/DataMod.h"

TGetJudgeNameForm::TGetJudgeNameForm(QWidget *parent)
    : TPickerForm({.formName = "GetJudgeNameForm",
                   .table = DataModule1->JudgesTable,
                   .nameField = QStringLiteral("Judge"),
                   .numberIndex = QStringLiteral("JudgeNum"),
                   .question = tr("Select the Judge for this New Show"),
                   .questionBox = {24, 1, 236, 69},
                   .hint = tr("Click Cancel if not known\nClick New to add one not in this list"),
                   .hintBox = {42, 69, 200, 34},
                   .openEditor = OpenJudgeList},
                  parent) {}

bool PickJudge(int &judgeNum) {
    return pickNumber<TGetJudgeNameForm>(DataModule1->JudgesTable, QStringLiteral("JudgeNum"),
                                         judgeNum);
}
