#include "app/UserCommands.h"

#include "app/CheckPassword.h"
#include "app/EditUserName.h"
#include "app/EnterNewPassword.h"
#include "app/Main.h"
#include "base/StringRes.h"
#include "store/Deletes.h"
#include "ui/Msg.h"

#include <QAction>

namespace {

// The sections of the settings file kept per user, each followed by "-" and the user's name.
const char *const UserSections[] = {"TJournalForm", "TPhotoAlbumForm", "TShowResultsForm",
                                    "TGetPrintDateForm"};
// The section that keeps each user's background picture under the user's name.
const QString BackgroundSection = QStringLiteral("TMainForm");

QString userSection(const char *form, const QString &name) {
    return QLatin1String(form) + QLatin1Char('-') + name;
}

// Sets the name of the Users row being inserted or edited and posts it; a failed post leaves
// no pending row behind, and the error goes on to the general error handler.
void postUserName(Table &table, const QString &name) {
    try {
        table.setValue("User", name);
        table.post();
    } catch (...) {
        table.cancel();
        throw;
    }
}

// A renamed user keeps their window positions and background.
void moveUserSettings(Settings &settings, const QString &oldName, const QString &newName) {
    if (QString::compare(oldName, newName, Qt::CaseInsensitive) == 0)
        return; // the settings file sees the same names
    for (const char *form : UserSections) {
        const QString from = userSection(form, oldName);
        const QString to = userSection(form, newName);
        settings.eraseSection(to);
        for (const QString &key : settings.keys(from))
            settings.writeString(to, key, settings.readString(from, key));
        settings.eraseSection(from);
    }
    const QString background = settings.readString(BackgroundSection, oldName);
    settings.deleteKey(BackgroundSection, newName);
    if (!background.isEmpty()) {
        settings.deleteKey(BackgroundSection, oldName);
        settings.writeString(BackgroundSection, newName, background);
    }
    settings.writeFile();
}

void forgetUserSettings(Settings &settings, const QString &name) {
    for (const char *form : UserSections)
        settings.eraseSection(userSection(form, name));
    settings.deleteKey(BackgroundSection, name);
}

} // namespace

void AddUser(TMainForm &form) {
    const QString name = AskUserName(&form, form.dataModule()->database(), QString());
    if (name.isEmpty())
        return;
    Table &table = *form.dataModule()->UserTable;
    table.insert();
    postUserName(table, name);
    form.OpenUserClick(qobject_cast<QAction *>(form.AddUserItem()));
}

void ChangeUser(TMainForm &form) {
    Table &table = *form.dataModule()->UserTable;
    const QString oldName = table.asString("User");
    const QString name = AskUserName(&form, form.dataModule()->database(), oldName);
    if (name.isEmpty())
        return;
    table.edit();
    postUserName(table, name);
    form.userRenamed(name);
    moveUserSettings(form.settings(), oldName, name);
}

void DeleteUser(TMainForm &form) {
    if (ShowMsg(StringRes::askDeleteUser(form.currentUserName()), MsgButton::Yes | MsgButton::No) !=
        MsgResult::Yes)
        return;
    const QString name = form.dataModule()->UserTable->asString("User");
    if (!deleteCurrentUser(*form.dataModule())) {
        ShowMsg(StringRes::deleteFailed(), MsgButton::Ok);
        return;
    }
    forgetUserSettings(form.settings(), name);
    form.userDeleted(name);
    form.settings().writeFile();
}

void ChangePassword(TMainForm &form) {
    AskNewPassword(&form, *form.dataModule()->UserTable);
}

bool CheckChosenUserPassword(TMainForm &form) {
    return CheckUserPassword(&form, *form.dataModule()->UserTable);
}
