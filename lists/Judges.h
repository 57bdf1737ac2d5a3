#pragma once

#include "lists/ListEditor.h"

// The editor of the shared list of judges.
class TJudgeForm : public TListEditorForm {
    Q_OBJECT

public:
    explicit TJudgeForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Opens the editor modally; a row just added is the table's current row when it returns.
void OpenJudgeList(TDataModule1 &data);
