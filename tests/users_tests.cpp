/*
 * Tests the journal program's user handling from start to finish: the hidden-password typing
 * rules, the user-name dialog, adding, choosing, renaming and deleting users, and the password
 * check at start. Each test builds a fresh temporary program folder through Installation, which
 * can be seeded with user rows and show records, then starts the main form. DialogSteps acts on
 * the modal dialogs that form opens by polling for the active modal widget and handing each new
 * dialog to the next queued step. init routes every message through a responder that records its
 * text and answers from the answer field. Database expectations are read with their own statements
 * and cursors, so they do not depend on where the form's cursors stand.
 */
#include "UsageOracle.h"
#include "app/EditUserName.h"
#include "app/HaltrinApplication.h"
#include "app/HiddenPassword.h"
#include "app/Main.h"
#include "app/Passwords.h"
#include "app/Startup.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/DropDownMenu.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Looks the child up by object name through the whole tree below owner. qFatal ends the run on a
// missing name, so a renamed widget fails loudly instead of giving a null pointer that crashes
// later.
template <typename T> T *part(QObject *owner, const char *name) {
    T *found = owner->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// A file that cannot be opened reads as an empty array, so a search in its bytes finds nothing.
QByteArray readBytes(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Acts on the modal dialogs as they come up: the first step on the first dialog, and so on. A
// dialog nobody expected is recorded and cancelled, so that no test waits for it for ever.
class DialogSteps : public QObject {
public:
    using Step = std::function<void(QWidget *dialog)>;

    // Polling starts right away, before the code under test opens anything. A modal dialog runs a
    // nested event loop, and the 10 ms timer keeps firing inside it, which is how steps reach
    // dialogs while the triggering call is still blocked.
    explicit DialogSteps(QList<Step> steps = {}) : steps(std::move(steps)) { poll(); }
    // True once every step has been handed a dialog; it says nothing about whether those dialogs
    // have closed.
    bool done() const { return steps.isEmpty(); }

    QStringList seen; // the objectName of every dialog that came up

private:
    // Each new dialog is acted on once. last is a QPointer and goes null when its dialog is
    // deleted, so a later dialog counts as new even if it happens to get the same address.
    void poll() {
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog && dialog != last) {
            last = dialog;
            seen << dialog->objectName();
            since.start();
            // The reject is queued so the dialog closes from the event loop and not from inside
            // this timer callback.
            if (steps.isEmpty())
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            else
                steps.takeFirst()(dialog);
        } else if (dialog && since.hasExpired(5000)) { // a step that failed: fail, don't hang
            qWarning("%s is still open; cancelling it", qPrintable(dialog->objectName()));
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            since.start();
        }
        // The timer uses this as its context, so polling stops when the DialogSteps object is
        // destroyed. That is why the tests keep it in an inner block that ends before their
        // checks.
        QTimer::singleShot(10, this, &DialogSteps::poll);
    }

    // Consumed from the front, one step per new dialog.
    QList<Step> steps;
    QPointer<QWidget> last;
    // Time since the current dialog was first seen or last rejected.
    QElapsedTimer since;
};

// Goes through part, so a button that does not exist stops the run.
void click(QWidget *dialog, const char *button) {
    part<PictureButton>(dialog, button)->click();
}

// Types the name into the user-name dialog and presses Ok; a dialog that stays open after its
// message is cancelled.
DialogSteps::Step typeName(const QString &name) {
    // The Ok click is checked right afterwards. A name the dialog refuses (empty, only blanks,
    // taken, unchanged) has already produced its message by then and left the dialog visible.
    return [name](QWidget *dialog) {
        QTest::keyClicks(part<QLineEdit>(dialog, "UserName"), name);
        click(dialog, "OkBtn");
        if (dialog->isVisible())
            click(dialog, "CancelBtn");
    };
}

// Types each attempt into the password field, which has the focus, and presses Enter, while
// the dialog is open.
DialogSteps::Step typePasswords(const QStringList &attempts) {
    // A right answer, or the last allowed wrong one, closes the dialog. Any attempts after that
    // are skipped rather than typed into a hidden widget.
    return [attempts](QWidget *dialog) {
        auto *edit = part<QLineEdit>(dialog, "PasswordEdit");
        for (const QString &keys : attempts) {
            if (!dialog->isVisible())
                return;
            // also again after a wrong try; a dialog only just shown may not have it yet
            QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 3000);
            // Typed into the edit itself, so the edit's own key handling applies, including the
            // capitals and the ten-character limit.
            QTest::keyClicks(edit, keys);
            // Return submits this attempt; a wrong one brings the incorrect-password message and
            // leaves the dialog open for the next try.
            QTest::keyClick(edit, Qt::Key_Return);
        }
    };
}

DialogSteps::Step press(const char *button) {
    return [button](QWidget *dialog) { click(dialog, button); };
}

// The key is sent to the focused password field, so an Escape reaches the dialog the way a user's
// would.
DialogSteps::Step pressKey(Qt::Key key) {
    return
        [key](QWidget *dialog) { QTest::keyClick(part<QLineEdit>(dialog, "PasswordEdit"), key); };
}

// close() behaves like the title-bar close box, which is a separate path from Cancel or Escape.
DialogSteps::Step closeBox() {
    return [](QWidget *dialog) { dialog->close(); };
}

// The text is typed while the field still takes input; the addUser row expects an empty stored
// password afterwards. The click unticks the box that the new-user dialog shows ticked.
DialogSteps::Step untickAndOk() {
    return [](QWidget *dialog) {
        QTest::keyClicks(part<QLineEdit>(dialog, "PasswordEdit"), "typed in vain");
        part<QCheckBox>(dialog, "NoPassword")->click();
        click(dialog, "OkBtn");
    };
}

// Ok with the box ticked and nothing typed, then the password.
DialogSteps::Step okFirstThen(const QString &password) {
    // The first Ok, with nothing typed, is expected to bring the password-required message and
    // keep the dialog open for the second Ok.
    return [password](QWidget *dialog) {
        click(dialog, "OkBtn");
        QTest::keyClicks(part<QLineEdit>(dialog, "PasswordEdit"), password);
        click(dialog, "OkBtn");
    };
}

// Defaults to a user who wants a password but has none stored. The implicit constructor from a C
// string lets the tests write {{"Anna"}, {"Bob", false}}.
struct UserRow {
    UserRow(const char *name, bool wantPassword = true, const QString &password = {})
        : name(QLatin1String(name)), wantPassword(wantPassword), password(password) {}
    QString name;
    bool wantPassword;
    // This may be a hash or an older plain value, as startWithOneUser needs.
    QString password; // stored as it stands
};

// Adds a row through a cursor of its own and returns its auto number (0 when it has none).
int addRow(Database &db, const QString &table, const QVariantMap &fields) {
    // A separate cursor, so the data module's own cursors are left where they were.
    Table cursor(db, table);
    cursor.open();
    cursor.insert();
    for (auto field = fields.begin(); field != fields.end(); ++field)
        cursor.setValue(field.key(), field.value());
    cursor.post();
    // The first AutoInc field in the table definition gives the number returned.
    for (const FieldDef &field : cursor.def().fields)
        if (field.type == FieldType::AutoInc)
            return cursor.asInt(field.name);
    return 0;
}

// How many UserShows and Results rows refer to each shared list row ("Horses 1": 3), counted
// over the rows of the given users.
QMap<QString, int> references(Database &db, const QList<int> &users) {
    static const QList<QPair<QString, QStringList>> lists{
        {"Horses", {"Results.HorseNum"}},
        {"Classes", {"Results.ClassNum"}},
        {"Shows", {"UserShows.ShowNum"}},
        {"Judges", {"Results.JudgeNum", "UserShows.JudgeNum"}},
        {"PointSystems", {"Results.PointSystemNum", "UserShows.PointSystemNum"}}};
    QMap<QString, int> counts;
    for (const auto &[list, referrers] : lists)
        for (const QString &referrer : referrers) {
            // "Results.HorseNum" splits into the table and the column.
            const QStringList parts = referrer.split('.');
            // %1 is the table and %2 the column; both are quoted as identifiers.
            Statement query = db.prepare(
                QStringLiteral("SELECT \"%2\", UserNum FROM \"%1\"").arg(parts[0], parts[1]));
            // Every row is read and filtered here by user number. An empty users list therefore
            // gives an empty map, and list rows nobody refers to never get a key.
            while (query.step())
                if (users.contains(query.column(1).toInt()))
                    ++counts[list + ' ' + query.column(0).toString()];
        }
    return counts;
}

// The usage counter of every shared list row that is above 0.
QMap<QString, int> counters(Database &db) {
    QMap<QString, int> counts;
    for (const auto &[list, number] :
         {std::pair{"Horses", "HorseNum"}, std::pair{"Classes", "ClassNum"},
          std::pair{"Shows", "ShowNum"}, std::pair{"Judges", "JudgeNum"},
          std::pair{"PointSystems", "PointSystemNum"}}) {
        Statement query =
            db.prepare(QStringLiteral("SELECT \"%1\", UsedNum FROM \"%2\"").arg(number, list));
        while (query.step())
            if (query.column(1).toInt() > 0)
                counts[QLatin1String(list) + ' ' + query.column(0).toString()] =
                    query.column(1).toInt();
    }
    return counts;
}

// The user number is bound rather than formatted in. count(*) returns one row even when no rows
// match, so column 0 is valid after one step.
int rowCount(Database &db, const QString &table, int userNum) {
    Statement query =
        db.prepare(QStringLiteral("SELECT count(*) FROM \"%1\" WHERE UserNum=?").arg(table));
    query.bind(1, userNum);
    query.step();
    return query.column(0).toInt();
}

// A program folder whose tips and setup wizard are done, so the start shows nothing but what
// the users ask for.
class Installation {
public:
    explicit Installation(const QList<UserRow> &users = {}) {
        // Written before any data module opens the folder, so the start shows neither the tips nor
        // the wizard.
        Settings settings(iniPath());
        settings.setShowTips(false);
        settings.setWizardRan(true);
        settings.writeFile();
        if (users.isEmpty())
            return;
        // A data module of its own that goes out of scope at the end of the constructor, before
        // start() opens the folder again.
        TDataModule1 data(folder());
        data.DataModule1Create();
        for (const UserRow &user : users) {
            const int number = addRow(data.database(), "Users",
                                      {{"User", user.name},
                                       {"WantPassword", user.wantPassword},
                                       {"Password", user.password}});
            // Auto numbers are kept by name, so tests can match rows to users later.
            userNums[user.name] = number;
            // Each user gets exactly one journal row; renameUser and deleteFailureRollsBack count
            // on that.
            addRow(data.database(), "Journal", {{"UserNum", number}, {"Date", QDate(2024, 5, 1)}});
        }
    }
    QString folder() const { return dir.path(); }
    QString iniPath() const { return Settings::pathIn(folder()); }
    QString databasePath() const { return TDataModule1::databasePath(folder()); }
    // Gives 0 for a name that was never added.
    int userNum(const QString &name) const { return userNums.value(name); }

    // Two show dates of three classes each for Anna, one date of one class for Bob, a journal
    // entry and a photo each, and every usage counter as the rows refer to it.
    void addShowRecords() {
        TDataModule1 data(folder());
        data.DataModule1Create();
        Database &db = data.database();
        QList<int> horses, classes, shows, judges;
        // Three rows each of horses, classes, shows and judges. Their auto numbers are kept, and
        // later rows refer to them by index 0 to 2.
        for (int i = 1; i <= 3; ++i) {
            horses << addRow(db, "Horses", {{"Horse", QStringLiteral("Horse %1").arg(i)}});
            classes << addRow(db, "Classes", {{"Class", QStringLiteral("Class %1").arg(i)}});
            shows << addRow(db, "Shows", {{"Show", QStringLiteral("Show %1").arg(i)}});
            judges << addRow(db, "Judges", {{"Judge", QStringLiteral("Judge %1").arg(i)}});
        }
        // Point-system numbers 1 to 3 are used as they stand; no rows are added for them here.
        const QList<int> systems{1, 2, 3};
        // Adds one UserShows row and returns a function that adds Results rows for that same user,
        // date and show. The show, judge, system and class arguments are indices into the lists
        // above.
        auto date = [&](const QString &user, const QDate &day, int show, int judge, int system) {
            const int userNum = userNums[user];
            addRow(db, "UserShows",
                   {{"UserNum", userNum},
                    {"Date", day},
                    {"ShowNum", shows[show]},
                    {"JudgeNum", judges[judge]},
                    {"PointSystemNum", systems[system]}});
            // The reference capture ties the returned function to db and the local lists, so it
            // must only be called inside this method, as it is.
            return [&, userNum, day, show](int classIndex, int horse, int classJudge,
                                           int classSystem) {
                addRow(db, "Results",
                       {{"UserNum", userNum},
                        {"Date", day},
                        {"ShowNum", shows[show]},
                        {"ClassNum", classes[classIndex]},
                        {"HorseNum", horses[horse]},
                        {"Place", 1},
                        {"JudgeNum", judges[classJudge]},
                        {"PointSystemNum", systems[classSystem]}});
            };
        };
        // Anna's first date uses show index 0, judge index 0 and system number 2, with three
        // classes.
        auto annaFirst = date("Anna", QDate(2024, 4, 6), 0, 0, 1);
        annaFirst(0, 0, 0, 1);
        annaFirst(1, 0, 1, 1);
        annaFirst(2, 1, 0, 2);
        auto annaSecond = date("Anna", QDate(2024, 6, 1), 1, 1, 2);
        annaSecond(0, 1, 1, 2);
        annaSecond(1, 1, 0, 0);
        // Class index 0 appears a second time on the same date, so that class has three references
        // from Anna alone.
        annaSecond(0, 0, 0, 1);
        // Bob's single date uses the same show and day as Anna's first, so show index 0 stays
        // referenced after Anna is deleted.
        auto bob = date("Bob", QDate(2024, 4, 6), 0, 2, 1);
        bob(0, 0, 2, 1);
        // In total Anna has 2 UserShows rows, 6 Results rows, 1 journal row and 1 photo row, which
        // are the figures deleteFailureRollsBack checks.
        for (const QString &user : QStringList{"Anna", "Bob"})
            addRow(db, "Photos", {{"UserNum", userNums[user]}, {"Photo", photoPath()}});
        // Called after every row exists, so the counters match what references computes over both
        // users.
        setUsageFromRows(db);
        // Both Photos rows name this one file; deleteUser checks that it survives.
        QImage(4, 4, QImage::Format_RGB32).save(photoPath());
    }
    QString photoPath() const { return QDir(folder()).filePath("pony.png"); }

    std::unique_ptr<TMainForm> start() {
        // The form returned by startHaltrin is owned by the unique_ptr from here on.
        std::unique_ptr<TMainForm> form(startHaltrin(*qApp, folder()));
        QCoreApplication::processEvents(); // the start-up message
        return form;
    }

private:
    // Declared as a member, so the folder lives exactly as long as the Installation.
    QTemporaryDir dir;
    QMap<QString, int> userNums;
};

// Only checkable entries are matched, so the command entries in the same drop-down cannot be
// returned. Gives null when no entry has that text.
QAction *userEntry(TMainForm *form, const QString &name) {
    for (QAction *entry : part<DropDownMenu>(form, "UserDropDown")->actions())
        if (entry->isCheckable() && entry->text() == name)
            return entry;
    return nullptr;
}

// Hidden entries and separators are skipped, leaving the visible texts in menu order.
QStringList shownEntries(TMainForm *form) {
    QStringList shown;
    for (QAction *entry : part<DropDownMenu>(form, "UserDropDown")->actions())
        if (entry->isVisible() && !entry->isSeparator())
            shown << entry->text();
    return shown;
}

// Chooses the user through the drop-down entry and runs the steps on the dialogs it brings.
QStringList choose(TMainForm *form, const QString &name, const QList<DialogSteps::Step> &steps) {
    DialogSteps dialogs(steps);
    QAction *entry = userEntry(form, name);
    if (!entry)
        qFatal("no user entry %s", qPrintable(name));
    entry->trigger();
    return dialogs.seen;
}

// "<no row>" stands apart from an empty password, so a missing user row cannot pass as no password
// stored.
QString storedPassword(TMainForm *form, const QString &name) {
    Table users(form->dataModule()->database(), "Users");
    users.open();
    return users.findKey({name}) ? users.asString("Password") : QStringLiteral("<no row>");
}

} // namespace

// Needed so Step can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(DialogSteps::Step)

class UsersTests : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void hiddenPassword_data();
    void hiddenPassword();
    void passwordEditTakesOnlyTypedKeys();
    void userNameDialog_data();
    void userNameDialog();
    void longNameSeenWhole_data();
    void longNameSeenWhole();
    void addUser_data();
    void addUser();
    void passwordTries_data();
    void passwordTries();
    void startWithOneUser_data();
    void startWithOneUser();
    void renameUser();
    void nameNotSaved_data();
    void nameNotSaved();
    void deleteUser();
    void deleteFailureRollsBack_data();
    void deleteFailureRollsBack();
    void deleteOnlyUser_data();
    void deleteOnlyUser();

private:
    // Texts of every message shown during the current test, in order.
    QStringList messages;
    // What the responder returns for questions that offer Yes; each test starts with Yes.
    int answer = MsgResult::Yes;
};

void UsersTests::init() {
    // Away from the button bar, whose Users button opens its drop-down when the pointer enters.
    QCursor::setPos(QGuiApplication::primaryScreen()->availableGeometry().bottomRight());
    messages.clear();
    answer = MsgResult::Yes;
    // Only a message whose buttons include Yes gets answer; any other message is acknowledged with
    // Ok. deleteOnlyUser sets No, so its delete question is declined.
    setMsgResponder([this](const QString &text, quint16 buttons) {
        messages << text;
        return buttons & MsgButton::Yes ? answer : int(MsgResult::Ok);
    });
}

void UsersTests::cleanup() {
    // Resets the responder set in init after each test.
    setMsgResponder({});
}

void UsersTests::hiddenPassword_data() {
    // split("") also gives an empty string at each end, so every such row also checks that an
    // empty key types nothing.
    QTest::addColumn<QStringList>("keys"); // "\b" is Backspace
    QTest::addColumn<QString>("text");
    QTest::newRow("small letters become capitals") << QString("secret").split("") << "SECRET";
    // Only a to z are raised to capitals; ä, ß, digits, '-' and the blank stay as typed.
    QTest::newRow("only a to z change") << QStringList({"ä", "ß", "1", "-", " ", "z"}) << "äß1- Z";
    // At most ten characters are kept.
    QTest::newRow("eleventh key ignored") << QString("abcdefghijk").split("") << "ABCDEFGHIJ";
    // The Backspace removes J, which makes room for K; L is then the eleventh key and is dropped.
    QTest::newRow("room again after Backspace")
        << QString("abcdefghij\bkl").split("") << "ABCDEFGHIK";
    QTest::newRow("Backspace on nothing") << QStringList({"\b", "\b", "a"}) << "A";
    // Control characters and a key carrying two characters add nothing.
    QTest::newRow("keys that type nothing")
        << QStringList({"\r", "\x1b", "\t", "\x16", "ab", "x"}) << "X";
    // The horse is one character even though it takes two UTF-16 units: Backspace removes it
    // whole, and it counts as one star.
    QTest::newRow("beyond the first plane") << QStringList({"🐴", "\b", "🐴", "a"}) << "🐴A";
}

void UsersTests::hiddenPassword() {
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    HiddenPassword hidden;
    for (const QString &key : keys)
        key == "\b" ? hidden.backspace() : void(hidden.type(key));
    QCOMPARE(hidden.text(), text);
    // One star per code point, so "🐴A" shows two stars.
    QCOMPARE(hidden.shown(), QString(text.toUcs4().size(), '*'));
}

// Pasted text and keys that move the cursor put nothing into the password.
void UsersTests::passwordEditTakesOnlyTypedKeys() {
    HiddenPasswordEdit edit;
    edit.show();
    QGuiApplication::clipboard()->setText("pasted");
    // After "ab" the password is AB. The paste keys and the Left key change nothing, and the
    // Backspace then removes B. The result is AC, which shows that Left did not move the point
    // where Backspace acts.
    QTest::keyClicks(&edit, "ab");
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClick(&edit, Qt::Key_Left);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "c");
    QCOMPARE(edit.password(), QStringLiteral("AC"));
    QCOMPARE(edit.text(), QStringLiteral("**"));
}

void UsersTests::userNameDialog_data() {
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // An empty result means AskUserName gave nothing back; shown lists the messages the refusal
    // brought.
    QTest::addColumn<QStringList>("shown");
    const QStringList none;
    QTest::newRow("new name") << ""
                              << "Carl"
                              << "Carl" << none;
    QTest::newRow("blanks at the ends kept") << ""
                                             << " Carl "
                                             << " Carl " << none;
    // 31 x's are typed and the field keeps 30.
    QTest::newRow("at most 30 characters") << "" << QString(31, 'x') << QString(30, 'x') << none;
    QTest::newRow("nothing") << ""
                             << ""
                             << "" << QStringList({StringRes::nameRequired()});
    QTest::newRow("only blanks") << ""
                                 << "   "
                                 << "" << QStringList({StringRes::nameRequired()});
    // Names are compared ignoring case, so "bOB" clashes with Bob.
    QTest::newRow("other user in other capitals") << ""
                                                  << "bOB"
                                                  << "" << QStringList({StringRes::nameExists()});
    QTest::newRow("unchanged") << "Anna"
                               << "Anna"
                               << "" << QStringList({StringRes::nameUnchanged()});
    // A rename that only changes capitals is refused as taken, not accepted and not reported as
    // unchanged.
    QTest::newRow("own name in other capitals") << "Anna"
                                                << "ANNA"
                                                << "" << QStringList({StringRes::nameExists()});
    QTest::newRow("renamed") << "Anna"
                             << "Annie"
                             << "Annie" << none;
}

void UsersTests::userNameDialog() {
    QFETCH(QString, oldName);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QStringList, shown);
    Installation installation({{"Anna"}, {"Bob"}});
    TDataModule1 data(installation.folder());
    data.DataModule1Create();
    // Created before AskUserName so the first poll is already scheduled when the dialog opens
    // modally.
    DialogSteps dialogs({typeName(typed)});
    QCOMPARE(AskUserName(nullptr, data.database(), oldName), result);
    QCOMPARE(dialogs.seen, QStringList({"EditUserNameForm"}));
    QCOMPARE(messages, shown);
    QCOMPARE(data.UserTable->asString("User"), QStringLiteral("Anna")); // its own cursor moved
}

void UsersTests::longNameSeenWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("long words") << "Alexandra Montgomery-Whitfield";
    QTest::newRow("three names") << "Maximilian Wolfgang Hollenbeck";
}

// A name of the longest kind the field takes is seen whole, from its first letter to its last.
void UsersTests::longNameSeenWhole() {
    QFETCH(QString, name);
    Installation installation;
    TDataModule1 data(installation.folder());
    data.DataModule1Create();
    bool whole = false;
    DialogSteps dialogs({[&](QWidget *dialog) {
        auto *edit = part<QLineEdit>(dialog, "UserName");
        QTest::keyClicks(edit, name);
        QTest::keyClick(edit, Qt::Key_Home);
        // A point 4 pixels inside the right edge, at half height.
        const QPoint lastLetter(edit->width() - 4, edit->height() / 2);
        // After Home scrolls the text to its start, the position at that point is past the last
        // letter only if the whole name fits. Both names have 30 characters, the most the field
        // takes.
        whole = edit->cursorPositionAt(lastLetter) == name.size();
        click(dialog, "CancelBtn");
    }});
    AskUserName(nullptr, data.database(), QString());
    QVERIFY(whole);
}

void UsersTests::addUser_data() {
    QTest::addColumn<DialogSteps::Step>("answer");
    QTest::addColumn<bool>("wantsPassword");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("offeredNext");
    QTest::addColumn<QStringList>("shown");
    // A user who left the new-password dialog without a password is offered it again on the next
    // choice.
    const QStringList again{"EnterNewPasswordForm"};
    QTest::newRow("Cancel") << press("CancelBtn") << true << "" << again << QStringList();
    QTest::newRow("Esc") << pressKey(Qt::Key_Escape) << true << "" << again << QStringList();
    QTest::newRow("close box") << closeBox() << true << "" << again << QStringList();
    QTest::newRow("small letters") << typePasswords({"secret"}) << true << "SECRET"
                                   << QStringList({"CheckPasswordForm"}) << QStringList();
    QTest::newRow("Ok with nothing typed first")
        << okFirstThen("pony") << true << "PONY" << QStringList({"CheckPasswordForm"})
        << QStringList({StringRes::passwordRequired()});
    QTest::newRow("no password wanted")
        << untickAndOk() << false << "" << QStringList() << QStringList();
}

// Journal with no users at all leads through Add User into the new user's journal, whatever
// the new user does with the new-password dialog.
void UsersTests::addUser() {
    QFETCH(DialogSteps::Step, answer);
    QFETCH(bool, wantsPassword);
    QFETCH(QString, password);
    QFETCH(QStringList, offeredNext);
    QFETCH(QStringList, shown);
    Installation installation;
    std::unique_ptr<TMainForm> form = installation.start();
    QStringList journals;
    // Records who is current each time the journal is shown, so the test can check that exactly
    // one journal, Anna's, was opened.
    form->hooks.ShowJournal = [&] { journals << form->currentUserName(); };
    {
        DialogSteps dialogs({typeName("Anna"), answer});
        form->JournalBtnClick();
        // The steps end with this block, before the checks below run.
        QCOMPARE(dialogs.seen, QStringList({"EditUserNameForm", "EnterNewPasswordForm"}));
    }
    QCOMPARE(messages, shown);
    QCOMPARE(journals, QStringList({"Anna"}));
    QCOMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    QVERIFY(userEntry(form.get(), "Anna")->isChecked());
    QVERIFY(part<QAction>(form.get(), "DeleteUserMenu")->isEnabled());

    Table *users = form->dataModule()->UserTable;
    QCOMPARE(users->asBool("WantPassword"), wantsPassword);
    const QString stored = users->asString("Password");
    // A password is stored exactly when one was expected.
    QCOMPARE(stored.isEmpty(), password.isEmpty());
    if (!password.isEmpty()) {
        QVERIFY(Passwords::isHash(stored));
        // Checked against the capitals the edit produces, for example "pony" typed becomes PONY.
        QVERIFY(Passwords::matches(stored, password));
    }
    // No steps are given, so whatever dialog comes up is rejected; seen shows what the program
    // offered.
    QCOMPARE(choose(form.get(), "Anna", {}), offeredNext);
}

void UsersTests::passwordTries_data() {
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QStringList>("attempts");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("refusals");
    QTest::newRow("typed again in capitals") << "secret" << QStringList({"SECRET"}) << true << 0;
    QTest::newRow("typed again in small letters")
        << "Secret" << QStringList({"secret"}) << true << 0;
    QTest::newRow("two wrong, then right")
        << "secret" << QStringList({"secrets", "", "secret"}) << true << 2;
    QTest::newRow("three wrong") << "secret" << QStringList({"a", "secre", "secret1"}) << false
                                 << 3;
    QTest::newRow("ten characters, the eleventh key ignored")
        << "abcdefghijk" << QStringList({"ABCDEFGHIJ"}) << true << 0;
    QTest::newRow("ten characters typed with the eleventh")
        << "abcdefghij" << QStringList({"abcdefghijz"}) << true << 0;
    QTest::newRow("nine of ten") << "abcdefghij" << QStringList({"abcdefghi", "abcdefgh", "a"})
                                 << false << 3;
}

// Anna sets her password from the Password menu; choosing her again after Bob asks for it.
void UsersTests::passwordTries() {
    QFETCH(QString, newPassword);
    QFETCH(QStringList, attempts);
    QFETCH(bool, accepted);
    QFETCH(int, refusals);
    // Neither user has a password, so choosing either brings no dialog.
    Installation installation({{"Anna", false}, {"Bob", false}});
    std::unique_ptr<TMainForm> form = installation.start();
    QCOMPARE(choose(form.get(), "Anna", {}), QStringList());
    {
        // For a user without a password the box starts unticked and the field disabled; the click
        // enables the field before the new password is typed.
        DialogSteps dialogs({[&](QWidget *dialog) {
            QVERIFY(!part<QCheckBox>(dialog, "NoPassword")->isChecked());
            QVERIFY(!part<QLineEdit>(dialog, "PasswordEdit")->isEnabled());
            part<QCheckBox>(dialog, "NoPassword")->click();
            typePasswords({newPassword})(dialog);
        }});
        part<QAction>(form.get(), "PasswordMenu")->trigger();
        QCOMPARE(dialogs.seen, QStringList({"EnterNewPasswordForm"}));
    }
    const QString stored = storedPassword(form.get(), "Anna");
    QVERIFY(Passwords::isHash(stored));
    // Only ten characters in capitals are stored: "abcdefghijk" is kept as ABCDEFGHIJ.
    QVERIFY(Passwords::matches(stored, newPassword.left(10).toUpper()));

    // Switching to Bob first means choosing Anna again has to pass the password check.
    QCOMPARE(choose(form.get(), "Bob", {}), QStringList());
    QCOMPARE(choose(form.get(), "Anna", {typePasswords(attempts)}),
             QStringList({"CheckPasswordForm"}));
    // One incorrect-password message per wrong attempt. After three, the dialog closes and Bob
    // stays current.
    QCOMPARE(messages, QStringList(refusals, StringRes::incorrectPassword()));
    QCOMPARE(form->currentUserName(), QString(accepted ? "Anna" : "Bob"));
    QCOMPARE(userEntry(form.get(), "Anna")->isChecked(), accepted);
}

void UsersTests::startWithOneUser_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<DialogSteps::Step>("answer");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("chosen");
    // An empty stored password brings the new-password dialog; Cancel still leaves Anna chosen.
    QTest::newRow("no password yet, cancelled")
        << "" << press("CancelBtn") << "EnterNewPasswordForm" << true;
    QTest::newRow("password given")
        << Passwords::hash("PONY") << typePasswords({"pony"}) << "CheckPasswordForm" << true;
    QTest::newRow("password dialog left with Esc")
        << Passwords::hash("PONY") << pressKey(Qt::Key_Escape) << "CheckPasswordForm" << false;
    // A stored value that is not a hash is compared as typed, so "pony" typed as PONY matches.
    QTest::newRow("plain password of an older release")
        << "PONY" << typePasswords({"pony"}) << "CheckPasswordForm" << true;
    QTest::newRow("plain password of an older release, wrong")
        << "PONY" << typePasswords({"pon", "ponies", "p"}) << "CheckPasswordForm" << false;
}

// The only user is chosen at start after the password check. A password an older release kept
// as typed lets the user in and is then kept as a hash only, also in the file's bytes.
void UsersTests::startWithOneUser() {
    QFETCH(QString, stored);
    QFETCH(DialogSteps::Step, answer);
    QFETCH(QString, dialog);
    QFETCH(bool, chosen);
    Installation installation({{"Anna", true, stored}});
    std::unique_ptr<TMainForm> form;
    {
        // Set up before start(), because the password dialog opens during or right after the
        // start-up.
        DialogSteps dialogs({answer});
        form = installation.start();
        // Retried, since start() processes events only once and the dialog may come up later.
        QTRY_COMPARE(dialogs.seen, QStringList({dialog}));
        // Waits until the dialog has gone, so the checks below see the state after it closed.
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }
    QCOMPARE(form->currentUserName(), QString(chosen ? "Anna" : ""));
    QCOMPARE(form->windowTitle(), QString(chosen ? "Anna's Haltrin" : "Haltrin"));
    const QString now = storedPassword(form.get(), "Anna");
    if (stored.isEmpty())
        QCOMPARE(now, QString());
    else
        QVERIFY(Passwords::matches(now, "PONY"));
    // Trace: plain "PONY" accepted is rehashed; plain "PONY" refused stays plain; a stored hash
    // stays a hash whatever the answer.
    QCOMPARE(Passwords::isHash(now), chosen ? !stored.isEmpty() : Passwords::isHash(stored));
    // The form is destroyed before the file is read, so what the test reads is the file as the
    // program last wrote it.
    form.reset();
    // A search of the raw file bytes, so it also finds the plain value in places that queries
    // would not show. Only the refused plain case may leave it there.
    const bool plainLeft = readBytes(installation.databasePath()).contains("PONY");
    QCOMPARE(plainLeft, !chosen && stored == "PONY");
}

// The renamed user keeps their records, window positions and background under the new name.
void UsersTests::renameUser() {
    Installation installation({{"Anna", false}, {"Bob", false}});
    // The background picture lives in a BitMaps subfolder of the program folder.
    const QString picture = QDir(installation.folder()).filePath("BitMaps/meadow.png");
    QDir(installation.folder()).mkpath("BitMaps");
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    {
        Settings settings(installation.iniPath());
        // The per-user key in TMainForm holds the background file, and the TJournalForm-<name>
        // section holds the journal window's position.
        settings.writeString("TMainForm", "Anna", picture);
        settings.writeInteger("TJournalForm-Anna", "Left", 10);
        settings.writeFile();
    }
    std::unique_ptr<TMainForm> form = installation.start();
    choose(form.get(), "Anna", {});
    {
        DialogSteps dialogs({typeName("Annie")});
        part<QAction>(form.get(), "ChangeUserMenu")->trigger();
    }
    QCOMPARE(messages, QStringList());
    QCOMPARE(form->windowTitle(), QStringLiteral("Annie's Haltrin"));
    QCOMPARE(form->currentUserName(), QStringLiteral("Annie"));
    QCOMPARE(shownEntries(form.get()),
             QStringList({"&Add User", "&Change User", "&Delete User", "Annie", "Bob"}));
    const Settings written(installation.iniPath());
    QCOMPARE(written.readString("TMainForm", "Annie"), picture);
    QCOMPARE(written.readInteger("TJournalForm-Annie", "Left", 0), 10);
    // The old settings are removed, not just copied.
    QVERIFY(!written.hasSection("TJournalForm-Anna"));
    QCOMPARE(written.readString("TMainForm", "Anna"), QString());

    // Switching away and back makes the form load Annie's settings afresh, which tests the renamed
    // keys.
    choose(form.get(), "Bob", {});
    choose(form.get(), "Annie", {});
    QCOMPARE(form->windowTitle(), QStringLiteral("Annie's Haltrin"));
    QCOMPARE(form->BackgroundFile, picture);
    Table *journal = form->dataModule()->JournalTable;
    QCOMPARE(journal->recordCount(), 1);
    // The journal row still carries Anna's original user number, so a rename keeps the number and
    // moves no records.
    QCOMPARE(journal->asInt("UserNum"), installation.userNum("Anna"));
}

void UsersTests::nameNotSaved_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("statement");
    // Adding a user inserts into Users, while changing a name updates it; each trigger fails only
    // its own statement.
    QTest::newRow("Add User") << "AddUserMenu"
                              << "INSERT";
    QTest::newRow("Change User") << "ChangeUserMenu"
                                 << "UPDATE";
}

// A name the database refuses is reported, and the Users cursor is left browsing, with the
// names, the drop-down and the caption as they were.
void UsersTests::nameNotSaved() {
    QFETCH(QString, command);
    QFETCH(QString, statement);
    Installation installation({{"Anna", false}});
    std::unique_ptr<TMainForm> form = installation.start();
    // Retried, because the only user is chosen just after the start-up.
    QTRY_COMPARE(form->currentUserName(), QStringLiteral("Anna"));
    TDataModule1 *data = form->dataModule();
    // RAISE(ABORT) makes the statement fail with the given message, which stands for a failed
    // write.
    data->database().exec(QStringLiteral("CREATE TRIGGER fail BEFORE %1 ON Users BEGIN "
                                         "SELECT RAISE(ABORT, 'the disk is full'); END")
                              .arg(statement));
    DialogSteps dialogs({typeName("Bob")});
    auto *entry = part<QAction>(form.get(), qPrintable(command));
    // The failure is expected to leave trigger() as an exception after the name dialog has closed.
    QVERIFY_THROWS_EXCEPTION(std::exception, entry->trigger());
    QCOMPARE(dialogs.seen, QStringList({"EditUserNameForm"}));
    QVERIFY(data->AllTablesBrowsing());
    QCOMPARE(data->UserTable->recordCount(), 1);
    QCOMPARE(data->UserTable->asString("User"), QStringLiteral("Anna"));
    QCOMPARE(shownEntries(form.get()),
             QStringList({"&Add User", "&Change User", "&Delete User", "Anna"}));
    QCOMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
}

// Every counter drops by exactly what Anna's show dates and classes referred to; her journal
// and photo rows go, her picture file and everything of Bob's stay.
void UsersTests::deleteUser() {
    Installation installation({{"Anna", false}, {"Bob", false}});
    installation.addShowRecords();
    {
        // Both users get a background and three window sections, so the test can see that only
        // Anna's are removed.
        Settings settings(installation.iniPath());
        for (const QString &user : QStringList{"Anna", "Bob"}) {
            settings.writeString("TMainForm", user, installation.photoPath());
            for (const QString &window :
                 QStringList{"TJournalForm", "TPhotoAlbumForm", "TShowResultsForm"})
                settings.writeInteger(window + '-' + user, "Left", 10);
        }
        settings.writeFile();
    }
    std::unique_ptr<TMainForm> form = installation.start();
    Database &db = form->dataModule()->database();
    const int anna = installation.userNum("Anna");
    const int bob = installation.userNum("Bob");
    // Before the deletion, the counters must equal the references over both users, which confirms
    // the seeded data.
    QCOMPARE(counters(db), references(db, {anna, bob}));
    const QMap<QString, int> bobsReferences = references(db, {bob});
    // Bob's references differ from the full set, so the later comparison cannot pass if nothing
    // was subtracted.
    QVERIFY(bobsReferences != references(db, {anna, bob}));

    choose(form.get(), "Anna", {});
    part<QAction>(form.get(), "DeleteUserMenu")->trigger();
    // The only message is the confirmation, which the responder answers Yes.
    QCOMPARE(messages, QStringList({StringRes::askDeleteUser("Anna")}));
    QCOMPARE(counters(db), bobsReferences);
    for (const QString &table : QStringList{"UserShows", "Results", "Journal", "Photos"}) {
        QCOMPARE(rowCount(db, table, anna), 0);
        QVERIFY(rowCount(db, table, bob) > 0);
    }
    QCOMPARE(rowCount(db, "Users", anna), 0);
    // The picture file stays, although Anna's photo row and background both named it.
    QVERIFY(QFileInfo::exists(installation.photoPath()));

    const Settings written(installation.iniPath());
    QCOMPARE(written.readString("TMainForm", "Anna"), QString());
    QCOMPARE(written.readString("TMainForm", "Bob"), installation.photoPath());
    for (const QString &window :
         QStringList{"TJournalForm", "TPhotoAlbumForm", "TShowResultsForm"}) {
        QVERIFY(!written.hasSection(window + "-Anna"));
        QVERIFY(written.hasSection(window + "-Bob"));
    }
    QCOMPARE(form->currentUserName(), QString());
    QCOMPARE(form->windowTitle(), QStringLiteral("Haltrin"));
    QVERIFY(form->DefaultBackgroundShown);
    QCOMPARE(shownEntries(form.get()),
             QStringList({"&Add User", "&Change User", "&Delete User", "Bob"}));
    // With no user chosen, Change User is disabled even though Bob remains.
    QVERIFY(!part<QAction>(form.get(), "ChangeUserMenu")->isEnabled());
}

void UsersTests::deleteFailureRollsBack_data() {
    QTest::addColumn<QString>("failingTable");
    QTest::newRow("a class") << "Results";
    QTest::newRow("a show date") << "UserShows";
    // Deleting Anna only lowers judge counters and removes no judges, so this row makes Judges
    // fail on UPDATE.
    QTest::newRow("a counter") << "Judges";
    QTest::newRow("a photo") << "Photos";
    QTest::newRow("the user") << "Users";
}

// Whatever step fails, nothing of Anna's is gone, no counter has moved and she stays chosen.
void UsersTests::deleteFailureRollsBack() {
    QFETCH(QString, failingTable);
    Installation installation({{"Anna", false}, {"Bob", false}});
    installation.addShowRecords();
    std::unique_ptr<TMainForm> form = installation.start();
    TDataModule1 *data = form->dataModule();
    Database &db = data->database();
    // Each other table fails on the DELETE it gets during the deletion.
    const QString failing = failingTable == "Judges" ? "UPDATE" : "DELETE";
    db.exec(QStringLiteral("CREATE TRIGGER fail BEFORE %1 ON \"%2\" BEGIN "
                           "SELECT RAISE(ABORT, 'the disk is full'); END")
                .arg(failing, failingTable));
    // Taken after the trigger is created and before the deletion, as the baseline for the
    // rollback.
    const QMap<QString, int> before = counters(db);
    const int anna = installation.userNum("Anna");

    choose(form.get(), "Anna", {});
    part<QAction>(form.get(), "DeleteUserMenu")->trigger();
    // The confirmation, then the failure report.
    QCOMPARE(messages, QStringList({StringRes::askDeleteUser("Anna"), StringRes::deleteFailed()}));
    QCOMPARE(counters(db), before);
    // The counts from addShowRecords: 2 dates, 6 classes, 1 journal row, 1 photo row.
    QCOMPARE(rowCount(db, "UserShows", anna), 2);
    QCOMPARE(rowCount(db, "Results", anna), 6);
    QCOMPARE(rowCount(db, "Journal", anna), 1);
    QCOMPARE(rowCount(db, "Photos", anna), 1);
    QCOMPARE(form->currentUserName(), QStringLiteral("Anna"));
    QVERIFY(part<QAction>(form.get(), "DeleteUserMenu")->isEnabled());
    // The cursors must be back to browsing and still on Anna's rows after the failure.
    QVERIFY(data->AllTablesBrowsing());
    QCOMPARE(data->UserTable->asString("User"), QStringLiteral("Anna"));
    QCOMPARE(data->JournalTable->asInt("UserNum"), anna);
    QCOMPARE(data->UserShowTable->recordCount(), 2);
    QCOMPARE(data->ResultsTable->asInt("UserNum"), anna);
    // Any override cursor set during the deletion has been removed, even though it failed.
    QVERIFY(!QApplication::overrideCursor());
}

void UsersTests::deleteOnlyUser_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes") << int(MsgResult::Yes);
    QTest::newRow("No") << int(MsgResult::No);
}

void UsersTests::deleteOnlyUser() {
    QFETCH(int, answer);
    // this-> is needed because the fetched local hides the member the responder reads.
    this->answer = answer;
    Installation installation({{"Anna", false}});
    std::unique_ptr<TMainForm> form = installation.start();
    // Retried, because the only user is chosen just after the start-up.
    QTRY_COMPARE(form->currentUserName(), QStringLiteral("Anna"));
    part<QAction>(form.get(), "DeleteUserMenu")->trigger();
    const bool deleted = answer == MsgResult::Yes;
    QCOMPARE(form->dataModule()->UserTable->recordCount(), deleted ? 0 : 1);
    QCOMPARE(form->currentUserName(), QString(deleted ? "" : "Anna"));
    QStringList entries{"&Add User", "&Change User", "&Delete User"};
    if (!deleted)
        entries << "Anna";
    QCOMPARE(shownEntries(form.get()), entries);
    QCOMPARE(part<QAction>(form.get(), "ChangeUserMenu")->isEnabled(), !deleted);
    QCOMPARE(part<QAction>(form.get(), "DeleteUserMenu")->isEnabled(), !deleted);
    // A confirmed delete removes the user's journal row too; a declined one keeps it.
    QCOMPARE(form->dataModule()->JournalTable->recordCount(), deleted ? 0 : 1);
}

int main(int argc, char **argv) {
    // Created before any widget, since every test builds forms and dialogs.
    HaltrinApplication app(argc, argv);
    // Without this, closing a dialog or form that happened to be the last window could quit the
    // application in the middle of the run.
    app.setQuitOnLastWindowClosed(false);
    UsersTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "users_tests.moc"
