/*
 * Runs the new-password dialog for the current Users row and stores its outcome through
 * storeUserPassword. The NoPassword box, labelled "Want a Password", enables the password field
 * and decides whether Ok stores a hash or an empty password. storeUserPassword is also called by
 * the password check to replace a password stored as typed with its hash.
 */
#include "app/EnterNewPassword.h"

#include "app/HiddenPassword.h"
#include "app/Passwords.h"
#include "base/StringRes.h"
#include "store/Table.h"
#include "ui/Fonts.h"
#include "ui/Msg.h"

#include <QCheckBox>

TEnterNewPasswordForm::TEnterNewPasswordForm(Table &users, QWidget *parent)
    : SmallDialog("EnterNewPasswordForm", QSize(269, 178), parent), users(users),
      PasswordEdit(new HiddenPasswordEdit(this)), NoPassword(new QCheckBox(this)) {
    addHeading(tr("Please Enter Your New Password"), 16, true, QRect(8, 4, 253, 62));
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setAccessibleName(tr("New Password"));
    PasswordEdit->setGeometry(67, 72, 135, 26);
    PasswordEdit->setFont(layoutFont(QStringLiteral("Arial"), 12, false));
    NoPassword->setObjectName(QStringLiteral("NoPassword"));
    NoPassword->setText(tr("Want a Password"));
    NoPassword->setGeometry(67, 104, 160, 22);
    NoPassword->setFont(layoutFont(QStringLiteral("Arial"), 10));
    // The box starts from the row's current WantPassword setting.
    NoPassword->setChecked(users.asBool("WantPassword"));
    // A password can be typed only while one is wanted, so none is typed in vain.
    PasswordEdit->setEnabled(NoPassword->isChecked());
    connect(NoPassword, &QAbstractButton::clicked, this, &TEnterNewPasswordForm::NoPasswordClick);
    addButtons(136);
}

void TEnterNewPasswordForm::NoPasswordClick() {
    const bool wanted = NoPassword->isChecked();
    PasswordEdit->setEnabled(wanted);
    if (wanted)
        PasswordEdit->setFocus();
    else
        PasswordEdit->clearPassword();
}

void TEnterNewPasswordForm::OkBtnClick() {
    // A wanted password may not be empty; when none is wanted, the field is ignored.
    if (NoPassword->isChecked() && PasswordEdit->isEmpty()) {
        ShowMsg(StringRes::passwordRequired(), MsgButton::Ok);
        PasswordEdit->setFocus();
        return;
    }
    storeUserPassword(users, NoPassword->isChecked(), PasswordEdit->password());
    accept();
}

void storeUserPassword(Table &users, bool wanted, const QString &password) {
    // No wanted password is stored as empty text together with WantPassword false, so
    // CheckUserPassword lets the user straight in.
    const QString stored = wanted ? Passwords::hash(password) : QString();
    users.edit();
    // Any failure while setting or posting cancels the edit and rethrows, so the row stays
    // unchanged and the caller still sees the error.
    try {
        users.setValue("WantPassword", wanted);
        users.setValue("Password", stored);
        users.post();
    } catch (...) {
        users.cancel();
        throw;
    }
}

void AskNewPassword(QWidget *parent, Table &users) {
    TEnterNewPasswordForm form(users, parent);
    // The result of exec is not used; the caller goes on whether Ok or Cancel was pressed.
    form.exec();
}
