#pragma once

#include "lists/ListEditor.h"

// The editor of the shared list of show names.
class TShowForm : public TListEditorForm {
    Q_OBJECT

public:
    explicit TShowForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Opens the editor modally; a row just added is the table's current row when it returns.
void OpenShowList(TDataModule1 &data);
