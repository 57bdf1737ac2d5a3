#include "app/UserCommands.h"

#include "app/CheckPassword.h"
#include "app/EditUserName.h"
#include "app/EnterNewPassword.h"
#include "app/Main.h"
#include "app/Msg.h"
#include "app/StringRes.h"
#include "store/Busy.h"

#include <QAction>
#include <span>

namespace {

// The sections of the settings file kept per user, each followed by "-" and the user's name.
const char *const UserSections[] = {"TJournalForm", "TPhotoAlbumForm", "TShowResultsForm",
                                    "TGetPrintDateForm"};
// The section that keeps each user's background picture under the user's name.
const QString BackgroundSection = QStringLiteral("TMainForm");

QString userSection(const char *form, const QString &name) {
    return QLatin1String(form) + QLatin1Char('-') + name;
}

Table &users(TMainForm &form) {
    return *form.dataModule()->UserTable;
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

// A number field of a class or show date and the shared list whose usage counter it moves.
struct Reference {
    const char *field;
    Table *TDataModule1::*list;
    void (TDataModule1::*adjustUsed)(int);
};

const Reference ClassReferences[] = {
    {"HorseNum", &TDataModule1::HorsesTable, &TDataModule1::AdjustHorseUsed},
    {"ClassNum", &TDataModule1::ClassTable, &TDataModule1::AdjustClassUsed},
    {"JudgeNum", &TDataModule1::JudgesTable, &TDataModule1::AdjustJudgeUsed},
    {"PointSystemNum", &TDataModule1::PointSystemsTable, &TDataModule1::AdjustPointSystemUsed},
};

const Reference ShowDateReferences[] = {
    {"ShowNum", &TDataModule1::ShowTable, &TDataModule1::AdjustShowUsed},
    {"JudgeNum", &TDataModule1::JudgesTable, &TDataModule1::AdjustJudgeUsed},
    {"PointSystemNum", &TDataModule1::PointSystemsTable, &TDataModule1::AdjustPointSystemUsed},
};

// Takes one from the usage counter of each list row the current row refers to; a number that
// finds no row is skipped. The show list is narrowed to one show, so its range is lifted first;
// the data module narrows it again when the show dates move.
void takeBackUses(TDataModule1 &data, const Table &row, std::span<const Reference> references) {
    for (const Reference &reference : references) {
        Table *list = data.*reference.list;
        if (list->hasRange())
            list->cancelRange();
        if (list->findKey({row.value(reference.field)}))
            (data.*reference.adjustUsed)(-1);
    }
}

// Deletes the classes of the current show date, which are all the ResultsTable holds.
void deleteClasses(TDataModule1 &data) {
    Table &results = *data.ResultsTable;
    for (results.first(); !results.isEmpty();) {
        takeBackUses(data, results, ClassReferences);
        results.deleteRecord();
    }
}

// Deleting a show date moves the cursor to the next, which narrows ResultsTable to its classes.
void deleteShowDates(TDataModule1 &data) {
    Table &dates = *data.UserShowTable;
    for (dates.first(); !dates.isEmpty();) {
        deleteClasses(data);
        takeBackUses(data, dates, ShowDateReferences);
        dates.deleteRecord();
    }
}

void deleteAllRows(Table &table) {
    for (table.first(); !table.isEmpty();)
        table.deleteRecord();
}

// Deletes the current user and everything of theirs in one transaction. Any failure rolls all
// of it back, counters included, and puts the Users cursor back on the user, which narrows the
// per-user tables to them again. The picture files of the album stay on disk.
bool deleteUserRows(TDataModule1 &data, const QString &name) {
    const BusyGuard busy;
    Database &db = data.database();
    db.startTransaction();
    try {
        deleteShowDates(data);
        deleteAllRows(*data.JournalTable);
        deleteAllRows(*data.PhotoTable);
        data.UserTable->deleteRecord();
        db.commit();
        return true;
    } catch (const std::exception &) {
        db.rollback();
        data.UserTable->findKey({name});
        return false;
    }
}

void AddUserMenuClick(TMainForm &form) {
    const QString name = AskUserName(&form, form.dataModule()->database(), QString());
    if (name.isEmpty())
        return;
    Table &table = users(form);
    table.insert();
    postUserName(table, name);
    form.OpenUserClick(qobject_cast<QAction *>(form.AddUserItem()));
}

void ChangeUserMenuClick(TMainForm &form) {
    Table &table = users(form);
    const QString oldName = table.asString("User");
    const QString name = AskUserName(&form, form.dataModule()->database(), oldName);
    if (name.isEmpty())
        return;
    table.edit();
    postUserName(table, name);
    form.setWindowTitle(StringRes::userCaption(name));
    form.RenameUserItem(name);
    form.CurrentUserName = name;
    moveUserSettings(form.settings(), oldName, name);
}

void DeleteUserMenuClick(TMainForm &form) {
    if (ShowMsg(StringRes::askDeleteUser(form.CurrentUserName), MsgButton::Yes | MsgButton::No) !=
        MsgResult::Yes)
        return;
    const QString name = users(form).asString("User");
    if (!deleteUserRows(*form.dataModule(), name)) {
        ShowMsg(StringRes::deleteFailed(), MsgButton::Ok);
        return;
    }
    forgetUserSettings(form.settings(), name);
    form.ShowBackground(true);
    form.CurrentUserName.clear();
    form.setWindowTitle(StringRes::appTitle());
    form.enableUserEntries(false);
    form.HideUserItem(name);
    form.settings().writeFile();
}

} // namespace

void installUserCommands(TMainForm &form) {
    MainFormHooks &hooks = form.hooks;
    hooks.AddUserMenuClick = [&form] { AddUserMenuClick(form); };
    hooks.ChangeUserMenuClick = [&form] { ChangeUserMenuClick(form); };
    hooks.DeleteUserMenuClick = [&form] { DeleteUserMenuClick(form); };
    hooks.PasswordMenuClick = [&form] { AskNewPassword(&form, users(form)); };
    hooks.CheckUserPassword = [&form] { return CheckUserPassword(&form, users(form)); };
}
