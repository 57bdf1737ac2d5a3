#pragma once

#include "lists/Picker.h"

// Asks for the show of a new show date.
class TGetShowNameForm : public TPickerForm {
    Q_OBJECT

public:
    explicit TGetShowNameForm(TDataModule1 &data, QWidget *parent = nullptr);
};

// Asks for the show of a new show date among all shows; true when one was chosen with Ok.
// showName and showNum are always written: those of the row current when the picker closed (an
// empty name and 0 with no shows). Afterwards Shows is again restricted to the show of the
// current result.
bool PickShowName(TDataModule1 &data, QString &showName, int &showNum);
