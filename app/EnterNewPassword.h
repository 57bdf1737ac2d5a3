#pragma once

#include "ui/SmallDialog.h"

class HiddenPasswordEdit;
class QCheckBox;
class Table;

// The new-password dialog for the current Users row: with "Want a Password" ticked, Ok stores
// the typed password (as a hash); unticked, Ok stores that no password is wanted.
class TEnterNewPasswordForm : public SmallDialog {
    Q_OBJECT
public:
    explicit TEnterNewPasswordForm(Table &users, QWidget *parent = nullptr);

private:
    void OkBtnClick() override;
    void NoPasswordClick();

    Table &users;
    HiddenPasswordEdit *PasswordEdit;
    QCheckBox *NoPassword;
};

// Stores on the current Users row whether a password is wanted and, when it is, a hash of the
// password; a failed post leaves the row as it was.
void storeUserPassword(Table &users, bool wanted, const QString &password);

// Offers the new-password dialog for the current Users row.
void AskNewPassword(QWidget *parent, Table &users);
