/*
 * Asks for the password of the current Users row and checks it against the stored value, allowing
 * MaxTries attempts before the dialog is rejected. CheckUserPassword first decides whether the
 * dialog is needed at all. An accepted password that is stored as typed is rewritten as a hash
 * through storeUserPassword before the dialog accepts.
 */
#include "app/CheckPassword.h"

#include "app/EnterNewPassword.h"
#include "app/HiddenPassword.h"
#include "app/Passwords.h"
#include "base/StringRes.h"
#include "store/Table.h"
#include "ui/Fonts.h"
#include "ui/Msg.h"

TCheckPasswordForm::TCheckPasswordForm(Table &users, QWidget *parent)
    : SmallDialog("CheckPasswordForm", QSize(269, 178), parent), users(users),
      PasswordEdit(new HiddenPasswordEdit(this)) {
    addHeading(tr("Please Enter Your Password"), 16, true, QRect(8, 4, 253, 62));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setAccessibleName(tr("Password"));
    PasswordEdit->setGeometry(67, 84, 135, 26);
    PasswordEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    addButtons(136);
}

void TCheckPasswordForm::OkBtnClick() {
    // The try is counted before the check, so with MaxTries at 3 the third wrong password rejects
    // the dialog right after its message.
    ++tries;
    if (Passwords::matches(users.asString("Password"), PasswordEdit->password())) {
        passwordAccepted();
        return;
    }
    PasswordEdit->clearPassword();
    PasswordEdit->setFocus();
    ShowMsg(StringRes::incorrectPassword(), MsgButton::Ok);
    if (tries >= MaxTries)
        reject();
}

// A password an older release stored as typed is replaced by its hash the first time it is
// given, so the text itself does not stay in the file.
void TCheckPasswordForm::passwordAccepted() {
    if (!Passwords::isHash(users.asString("Password")))
        storeUserPassword(users, true, PasswordEdit->password());
    accept();
}

bool CheckUserPassword(QWidget *parent, Table &users) {
    if (!users.asBool("WantPassword"))
        return true;
    // With WantPassword set but an empty stored password, the user is sent to the new-password
    // dialog. The outcome of that dialog is ignored, and the user is let in either way.
    if (users.asString("Password").isEmpty()) {
        AskNewPassword(parent, users);
        return true;
    }
    TCheckPasswordForm form(users, parent);
    return form.exec() == QDialog::Accepted;
}
