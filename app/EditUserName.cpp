/*
 * Runs the dialog that asks for a new user name and checks the name on Ok against the old name and
 * the names already in Users. The form opens a Users table of its own in the constructor and
 * closes it in the destructor. AskUserName runs the form modally and hands back the typed text
 * only when the dialog was accepted.
 */
#include "app/EditUserName.h"

#include "base/StringRes.h"
#include "store/Table.h"
#include "ui/Fonts.h"
#include "ui/Msg.h"

#include <QLineEdit>

namespace {

constexpr int MaxNameLength = 30;

} // namespace

TEditUserNameForm::TEditUserNameForm(Database &db, const QString &oldName, QWidget *parent)
    : SmallDialog("EditUserNameForm", QSize(259, 150), parent), oldName(oldName),
      UserName(new QLineEdit(this)), UserTable(new Table(db, QStringLiteral("Users"), {}, this)) {
    UserTable->setObjectName(QStringLiteral("UserTable"));
    UserTable->open();
    addHeading(tr("Enter Your Name"), 18, false, QRect(14, 8, 237, 40));
    UserName->setObjectName(QStringLiteral("UserName"));
    UserName->setAccessibleName(tr("Name"));
    // Wide enough, in letters small enough, for a name of the full 30 characters to be seen whole.
    UserName->setGeometry(8, 58, 243, 26);
    UserName->setFont(layoutFont(QStringLiteral("Arial"), 10, false));
    // Typing stops at 30 characters, so a longer name never reaches the checks on Ok.
    UserName->setMaxLength(MaxNameLength);
    UserName->setText(oldName);
    UserName->selectAll(); // typing replaces the old name
    addButtons(106);
}

TEditUserNameForm::~TEditUserNameForm() {
    UserTable->close();
}

QString TEditUserNameForm::newName() const {
    return UserName->text();
}

void TEditUserNameForm::OkBtnClick() {
    const QString name = newName();
    // An all-blank name is refused first. Then an exact match with the old name is refused as
    // unchanged, all before the table is searched.
    if (name.trimmed().isEmpty())
        ShowMsg(StringRes::nameRequired(), MsgButton::Ok);
    else if (name == oldName)
        ShowMsg(StringRes::nameUnchanged(), MsgButton::Ok);
    else if (nameTaken(name))
        ShowMsg(StringRes::nameExists(), MsgButton::Ok);
    else
        accept();
}

bool TEditUserNameForm::nameTaken(const QString &name) {
    // Any nonzero result from rowWithSameName counts as taken.
    return UserTable->rowWithSameName(name) != 0;
}

QString AskUserName(QWidget *parent, Database &db, const QString &oldName) {
    TEditUserNameForm form(db, oldName, parent);
    // A cancelled dialog gives empty text, which the caller can tell from a name because Ok never
    // accepts a blank name.
    return form.exec() == QDialog::Accepted ? form.newName() : QString();
}
