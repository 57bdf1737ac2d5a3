#pragma once

#include "ui/SmallDialog.h"

class HiddenPasswordEdit;
class Table;

// The password dialog: the password of the current Users row must be typed, with three tries.
class TCheckPasswordForm : public SmallDialog {
    Q_OBJECT
public:
    static constexpr int MaxTries = 3;

    explicit TCheckPasswordForm(Table &users, QWidget *parent = nullptr);

private:
    void OkBtnClick() override;
    void passwordAccepted();

    Table &users;
    HiddenPasswordEdit *PasswordEdit;
    int tries = 0;
};

// The password check made when the current Users row is chosen as the user; true lets the user
// in. A user who wants a password but has none is offered the new-password dialog and let in.
bool CheckUserPassword(QWidget *parent, Table &users);
