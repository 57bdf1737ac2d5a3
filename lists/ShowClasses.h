#pragma once

#include "lists/ListEditor.h"

// The editor of the shared list of classes.
class TClassForm : public TListEditorForm {
    Q_OBJECT

public:
    explicit TClassForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Opens the editor modally; a row just added is the table's current row when it returns.
void OpenClassList(TDataModule1 &data);
