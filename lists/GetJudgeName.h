#pragma once

#include "lists/Picker.h"

// Asks for the judge of a new show date.
class TGetJudgeNameForm : public TPickerForm {
    Q_OBJECT

public:
    explicit TGetJudgeNameForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Asks for the judge of a new show date; true when one was chosen with Ok. judgeNum is always
// written: that of the row current when the picker closed (0 with no judges).
bool PickJudge(TDataModule1 &data, int &judgeNum);
