#pragma once

#include "ui/SmallDialog.h"

class Database;
class QLineEdit;
class Table;

// The user-name dialog: asks for a new user name, refusing an empty name, the unchanged name
// and the name of another user in any capitals. It looks the names up through a cursor of its
// own on Users, so the data module's Users cursor stays where it is.
class TEditUserNameForm : public SmallDialog {
    Q_OBJECT
public:
    TEditUserNameForm(Database &db, const QString &oldName, QWidget *parent = nullptr);
    ~TEditUserNameForm() override;

    // The name as typed, blanks at either end included.
    QString newName() const;

private:
    void OkBtnClick() override;
    bool nameTaken(const QString &name);

    QString oldName;
    QLineEdit *UserName;
    Table *UserTable;
};

// Shows the user-name dialog with the old name filled in; returns the new name, or empty text
// when the dialog was cancelled.
QString AskUserName(QWidget *parent, Database &db, const QString &oldName);
