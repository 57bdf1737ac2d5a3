#pragma once

#include "lists/ListEditor.h"

// The editor of the shared list of horses.
class THorseForm : public TListEditorForm {
    Q_OBJECT

public:
    explicit THorseForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Opens the editor modally; a row just added is the table's current row when it returns.
void OpenHorseList(TDataModule1 &data);
