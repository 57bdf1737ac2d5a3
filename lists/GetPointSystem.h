#pragma once

#include "lists/Picker.h"

// Asks for the point system of a new show date.
class TGetPointSystemForm : public TPickerForm {
    Q_OBJECT

public:
    explicit TGetPointSystemForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Asks for the point system of a new show date, starting on the lowest-numbered one ("Points
// are Not Used"); true when one was chosen with Ok. pointSystemNum is always written: that of
// the row current when the picker closed.
bool PickPointSystem(TDataModule1 &data, int &pointSystemNum);
