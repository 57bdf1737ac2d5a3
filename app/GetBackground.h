#pragma once

#include "ui/SmallDialog.h"

class QRadioButton;
class TMainForm;

// Asks whether the main window shows the default picture or a picture file of the user's own.
class TGetBackgroundForm : public SmallDialog {
    Q_OBJECT
public:
    TGetBackgroundForm(QWidget *parent, bool custom);

    bool customChosen() const;

private:
    void OkBtnClick() override { accept(); }

    QRadioButton *DefaultRadio;
    QRadioButton *CustomRadio;
};

// The Background entry of the Utility menu, for the chosen user.
void ChooseBackground(TMainForm &form);
// Shows a picture file of the user's choosing and keeps it under the user's name.
void PickCustomBackground(TMainForm &form);
// Shows the default picture and forgets the user's own.
void UseDefaultBackground(TMainForm &form);
