/*
 * Exercises the desktop shell end to end through Qt Test: the date format helpers, the settings
 * file, the start sequence, the user drop-downs and buttons, database repair, the help menu and
 * the error handler for events. ShellTests is also a MessageRecorder, so each message the program
 * shows lands in `messages` and is answered with the reply chosen by answer(). init resets that
 * state before every test, and cleanup clears the responder and parks the pointer. Each test
 * builds its own Installation, starts a main form with startQuietly and replaces some of the
 * form's hooks with lambdas that record which steps ran. main uses the program's own application
 * class and keeps it alive when windows close.
 */
#include "AppTestKit.h"
#include "app/HaltrinApplication.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "base/Dates.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "store/DataMod.h"
#include "store/StoreError.h"
#include "ui/DropDownMenu.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QAction>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Finds a user's entry in the Users drop-down by its exact text. Only checkable actions count, so
// other entries with the same text are passed over. Returns nullptr when no such user is listed.
QAction *userEntry(TMainForm *form, const QString &name) {
    for (QAction *entry : part<DropDownMenu>(form, "UserDropDown")->actions())
        if (entry->isCheckable() && entry->text() == name)
            return entry;
    return nullptr;
}

// Returns the object names of the visible drop-downs in a fixed order: Users, Utility, Help. Tests
// compare this list whole, so their expectations must use the same order.
QStringList shownDropDowns(TMainForm *form) {
    QStringList shown;
    for (const char *name : {"UserDropDown", "UtilityDropDown", "HelpDropDown"})
        if (part<DropDownMenu>(form, name)->isVisible())
            shown << QLatin1String(name);
    return shown;
}

// Moves the pointer as the user would: the platform delivers the moves, enters and leaves.
void movePointer(QWidget *widget, const QPoint &local) {
    // The real cursor is moved instead of posting synthetic mouse events, so the windowing system
    // itself produces the enter and leave events the buttons and drop-downs react to.
    QCursor::setPos(widget->mapToGlobal(local));
    QCoreApplication::processEvents();
    // A second pass handles events that were posted while the first pass ran.
    QCoreApplication::processEvents();
}

// The users seen by every per-user table, by UserNum.
QSet<int> usersShownBy(Table *table) {
    // Gathers the distinct UserNum of each row in the table's current record set. A table filtered
    // to one user yields one number however many rows it has, and an empty table yields an empty
    // set.
    QSet<int> users;
    for (int row = 0; row < table->recordCount(); ++row)
        users << table->valueAt(row, "UserNum").toInt();
    return users;
}

// Calls `raise` when it receives a QEvent::User event, so a test can make an exception leave an
// event handler during the application's own event dispatch.
class ThrowingObject : public QObject {
public:
    // Must be set before a User event arrives; calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> raise;

protected:
    bool event(QEvent *event) override {
        if (event->type() == QEvent::User)
            raise();
        // Reached only when raise returns; every other event type goes straight to the base class.
        return QObject::event(event);
    }
};

} // namespace

// QTest::qExec runs each private slot as a test in declaration order, feeds each X_data slot's
// rows to X, and calls init before and cleanup after every test function.
class ShellTests : public QObject, public MessageRecorder {
    Q_OBJECT

public slots:
    // Public slot so that QDesktopServices::setUrlHandler can reach it by name in helpMenu; it
    // records the URL instead of launching any program.
    void openUrl(const QUrl &url) { openedUrls << url; }

private slots:
    void init();
    void cleanup();

    void fourDigitYears_data();
    void fourDigitYears();
    void twoDigitYears_data();
    void twoDigitYears();

    void toolTipsAtOnce();
    void settingsHeldInMemory();
    void settingsOfManyKeys();
    void settingsFileTooLarge();
    void normalPosConverted();
    void malformedNormalPos_data();
    void malformedNormalPos();

    void startupSequence_data();
    void startupSequence();
    void startWithUsers_data();
    void startWithUsers();
    void databaseErrorStopsStart();
    void malformedPositionReportedAtStart();
    void namesDifferingInCaseSaidOnce();
    void keysDuringSplash_data();
    void keysDuringSplash();

    void choosingUsers();
    void dropDownPointerRules_data();
    void dropDownPointerRules();
    void oneDropDownAtATime_data();
    void oneDropDownAtATime();
    void buttonsLeadThroughUsers_data();
    void buttonsLeadThroughUsers();
    void noUsersLeadsToAddUser();
    void userChangeReopensWindow();
    void repair_data();
    void repair();
    void aDamagedFileOffersItsRepair_data();
    void aDamagedFileOffersItsRepair();
    void helpMenu_data();
    void helpMenu();
    void errorHandler_data();
    void errorHandler();

private:
    // URLs handed to openUrl during the current test; emptied by init.
    QList<QUrl> openedUrls;
};

void ShellTests::init() {
    messages.clear();
    openedUrls.clear();
    // Ok is the default reply, so a test that never calls answer() gets Ok for every message.
    answer(MsgResult::Ok);
}

void ShellTests::cleanup() {
    setMsgResponder({});
    // Parking the pointer in the screen corner keeps the next test's window from starting with the
    // pointer over one of its buttons.
    QCursor::setPos(0, 0);
}

// Each row pairs a short date format with the expected result. Two-letter year fields become four
// letters whatever the separators or field order, and formats that already have four-digit years
// or month names come back unchanged.
void ShellTests::fourDigitYears_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("US") << "M/d/yy"
                        << "M/d/yyyy";
    QTest::newRow("German") << "dd.MM.yy"
                            << "dd.MM.yyyy";
    QTest::newRow("year first") << "yy-MM-dd"
                                << "yyyy-MM-dd";
    QTest::newRow("four digits stay") << "M/d/yyyy"
                                      << "M/d/yyyy";
    QTest::newRow("month names") << "d MMM yyyy"
                                 << "d MMM yyyy";
}

// The rows pin the two-digit year window: 26 and 49 land in the 2000s, while 50 and 99 land in the
// 1900s. A year already written with four digits passes through.
void ShellTests::twoDigitYears_data() {
    QTest::addColumn<QDate>("typed");
    QTest::addColumn<QDate>("read");
    QTest::newRow("26") << QDate(26, 5, 9) << QDate(2026, 5, 9);
    QTest::newRow("49") << QDate(49, 12, 31) << QDate(2049, 12, 31);
    QTest::newRow("50") << QDate(50, 1, 1) << QDate(1950, 1, 1);
    QTest::newRow("99") << QDate(99, 2, 28) << QDate(1999, 2, 28);
    QTest::newRow("four digits stay") << QDate(2031, 3, 3) << QDate(2031, 3, 3);
}

void ShellTests::twoDigitYears() {
    QFETCH(QDate, typed);
    QFETCH(QDate, read);
    // QDate(26, 5, 9) is literally the year 26 to Qt. The helper must turn it into 2026 and keep
    // the month and day.
    QCOMPARE(inCenturyFrom1950(typed), read);
}

void ShellTests::fourDigitYears() {
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QCOMPARE(fourDigitYearFormat(format), shown);
}

// Reads and writes go to memory; the disk changes only when asked.
// Once the program has started, a tool tip waits for nothing: it comes up as soon as the pointer
// rests on its control.
void ShellTests::toolTipsAtOnce() {
    // The form is started first because the check concerns the program once running. The button is
    // never shown; only the style's wake-up delay is read from it.
    Installation installation;
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QPushButton button(QStringLiteral("New"));
    button.setToolTip(QStringLiteral("New Judge"));
    // A wake-up delay of 0 ms is what lets the tip appear with no waiting.
    QCOMPARE(button.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &button), 0);
}

void ShellTests::settingsHeldInMemory() {
    QTemporaryDir dir;
    const QString path = Settings::pathIn(dir.path());
    // The file name is fixed, whatever folder is given.
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Haltrin.INI"));
    Settings settings(path);
    // These are the defaults of a file that does not exist yet: tips on and the wizard not run.
    QVERIFY(settings.showTips());
    QVERIFY(!settings.wizardRan());
    settings.setShowTips(false);
    settings.setWizardRan(true);
    settings.writeString("TMainForm", "Anna Smith", "/pictures/a b.png");
    // Before writeFile nothing reaches the disk, not even an empty file.
    QVERIFY(!QFileInfo::exists(path));
    settings.writeFile();
    const QString written = readFile(path);
    // Booleans are stored as 0 and 1.
    QVERIFY2(written.contains("ShowTips=0") && written.contains("WizardRan=1"),
             qPrintable(written));
    // Values with spaces and slashes are written as they are, without quoting.
    QVERIFY(written.contains("Anna Smith=/pictures/a b.png"));
    const Settings again(path);
    QVERIFY(!again.showTips());
    // Section and key lookups ignore case: the lower- and upper-case names find the mixed-case
    // entry.
    QCOMPARE(again.readString("tmainform", "ANNA SMITH"), QStringLiteral("/pictures/a b.png"));
}

// Keys found by name after deletions in front of them, the last of two same-named keys winning.
void ShellTests::settingsOfManyKeys() {
    QTemporaryDir dir;
    const QString path = Settings::pathIn(dir.path());
    QByteArray text = "[Many]\n";
    for (int i = 0; i < 40000; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    // KEY7 differs from Key7 only in case, so the two share a name. The later value must win, and
    // the key count below stays at 40000, so the duplicate is not counted as a separate key.
    text += "KEY7=seven\n[Other]\nA=1\n[Last]\nB=2\n";
    writeFile(path, text);
    Settings settings(path);
    QCOMPARE(settings.keys("Many").size(), 40000);
    QCOMPARE(settings.readString("many", "key7"), QString("seven"));
    // Deleting the first of 40000 keys shifts all the others; the last key must still be found by
    // name.
    settings.deleteKey("Many", "Key0");
    QCOMPARE(settings.readString("Many", "Key39999"), QString("39999"));
    // Erasing a section removes it from sections(); writing to it again later creates it anew.
    settings.eraseSection("Other");
    // Sections keep the order of the file.
    QCOMPARE(settings.sections(), QStringList({"Many", "Last"}));
    QCOMPARE(settings.readString("LAST", "b"), QString("2"));
    settings.writeString("Other", "A", "again");
    QCOMPARE(settings.readString("other", "a"), QString("again"));
}

// A file far larger than settings ever are is not read: defaults, a message, the file kept.
void ShellTests::settingsFileTooLarge() {
    QTemporaryDir dir;
    const QString path = Settings::pathIn(dir.path());
    const QByteArray text =
        "[Tips]\nShowTips=0\n[Junk]\nLine=" + QByteArray(int(Settings::MaxFileSize), 'x') + "\n";
    writeFile(path, text);
    Settings settings(path);
    // The refusal text names the file with native separators.
    QVERIFY2(settings.refusal().contains(QDir::toNativeSeparators(path)),
             qPrintable(settings.refusal()));
    // The ShowTips=0 in the file is not read, so the default is seen.
    QVERIFY(settings.showTips());
    settings.setShowTips(false);
    settings.writeFile();
    // writeFile after a refusal must leave the file byte for byte as it was, so a file that is too
    // large is not replaced by defaults.
    QCOMPARE(readFile(path).toUtf8(), text);
}

void ShellTests::normalPosConverted() {
    QTemporaryDir dir;
    const QString path = Settings::pathIn(dir.path());
    // One section has a NormalPos with four numbers and a Zoom. The other has an empty NormalPos.
    writeFile(path, "[Tips]\nShowTips=0\n[TJournalForm-Anna]\nNormalPos=10,20,300,400\n"
                    "Zoom=2\n[TPhotoAlbumForm-Bob]\nNormalPos=\nZoom=3\n");
    Settings settings(path);
    // The conversion writes the file by itself: onDisk is read fresh from the path with no
    // writeFile call.
    settings.convertNormalPositions();
    const Settings onDisk(path);
    const QString section = QStringLiteral("TJournalForm-Anna");
    // The converted section then holds exactly these four keys, in this order, and nothing else.
    QCOMPARE(onDisk.keys(section), QStringList({"Left", "Top", "Width", "Height"}));
    const QList<int> expected{10, 20, 300, 400};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(onDisk.readInteger(section, onDisk.keys(section)[i], -1), expected[i]);
    // An empty NormalPos is left alone, and so is the rest of its section.
    QCOMPARE(onDisk.keys("TPhotoAlbumForm-Bob"), QStringList({"NormalPos", "Zoom"}));
    // Other sections survive the rewrite.
    QVERIFY(!onDisk.showTips());
}

void ShellTests::malformedNormalPos_data() {
    // Every value here is either a count other than four or not numbers at all.
    QTest::addColumn<QString>("value");
    QTest::newRow("three numbers") << "10,20,300";
    QTest::newRow("five numbers") << "10,20,300,400,5";
    QTest::newRow("words") << "left,top,width,height";
}

void ShellTests::malformedNormalPos() {
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = Settings::pathIn(dir.path());
    const QString text = QStringLiteral("[TShowResultsForm-Anna]\nNormalPos=%1\n").arg(value);
    writeFile(path, text.toUtf8());
    Settings settings(path);
    // The conversion throws SettingsError on such a value.
    QVERIFY_THROWS_EXCEPTION(SettingsError, settings.convertNormalPositions());
    // After the throw the file on disk is unchanged.
    QCOMPARE(readFile(path), text);
}

void ShellTests::startupSequence_data() {
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QStringList>("shown");
    // An empty ini means no settings at all, as on a first start. The tips come before the wizard.
    QTest::newRow("first start") << QString() << QStringList({"tips", "wizard"});
    QTest::newRow("tips off") << "[Tips]\nShowTips=0\n" << QStringList({"wizard"});
    QTest::newRow("wizard ran") << "[Wizard]\nWizardRan=1\n" << QStringList({"tips"});
}

void ShellTests::startupSequence() {
    QFETCH(QString, ini);
    QFETCH(QStringList, shown);
    Installation installation({}, ini.toUtf8());
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(form);
    QStringList calls;
    // The hooks are installed after startQuietly returns and still see the calls, so the start
    // sequence runs later from the event loop, which QTRY_COMPARE keeps spinning.
    form->hooks.TipsMenuClick = [&] { calls << "tips"; };
    form->hooks.RunSetupWizard = [&] { calls << "wizard"; };
    // The comma expression records the call and then returns true.
    form->hooks.CheckUserPassword = [&] { return calls << "password", true; };
    QVERIFY(form->isVisible());
    QCOMPARE(form->objectName(), QStringLiteral("MainForm"));
    // With no users the password check never runs, so "password" is never expected.
    QTRY_COMPARE(calls, shown);
    QCOMPARE(form->windowTitle(), QStringLiteral("Haltrin"));
    QVERIFY(form->currentUserName().isEmpty());
    // The first start creates the database file, the BitMaps folder, three point systems and a
    // background picture.
    QVERIFY(QFileInfo::exists(TDataModule1::databasePath(installation.folder())));
    QVERIFY(QFileInfo(installation.folder() + "/BitMaps").isDir());
    QCOMPARE(form->dataModule()->PointSystemsTable->recordCount(), 3);
    QVERIFY(!form->backgroundPicture().isNull());

    // Settings written while running stay in memory. The file gets them only when the form is
    // destroyed by form.reset().
    form->settings().writeString("Test", "Key", "1");
    QVERIFY(!readFile(installation.iniPath()).contains("[Test]"));
    form.reset();
    QVERIFY(readFile(installation.iniPath()).contains("[Test]\nKey=1"));
}

void ShellTests::startWithUsers_data() {
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<bool>("passwordRight");
    QTest::addColumn<QString>("caption");
    // Only a single user with a right password changes the caption. A wrong password or two users
    // leave the plain caption.
    QTest::newRow("one user") << QStringList({"Anna"}) << true << "Anna's Haltrin";
    QTest::newRow("one user, wrong password") << QStringList({"Anna"}) << false << "Haltrin";
    QTest::newRow("two users") << QStringList({"Anna", "Bob"}) << true << "Haltrin";
}

// With exactly one user that user is chosen at start, after the password check.
void ShellTests::startWithUsers() {
    QFETCH(QStringList, users);
    QFETCH(bool, passwordRight);
    QFETCH(QString, caption);
    Installation installation(users);
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    int checks = 0;
    // Counts the checks; the comma expression returns the row's answer.
    form->hooks.CheckUserPassword = [&] { return ++checks, passwordRight; };
    // The password is checked once when there is exactly one user, and never otherwise.
    QTRY_COMPARE(checks, users.size() == 1 ? 1 : 0);
    // The short wait lets a caption change that follows the check take effect before it is read.
    QTest::qWait(20);
    QCOMPARE(form->windowTitle(), caption);
    const bool chosen = caption != QLatin1String("Haltrin");
    QCOMPARE(form->currentUserName(), chosen ? users.first() : QString());
    // The user's check mark in the drop-down and the Change User entry both follow whether the
    // user was chosen.
    QCOMPARE(userEntry(form.get(), "Anna")->isChecked(), chosen);
    QCOMPARE(part<QAction>(form.get(), "ChangeUserMenu")->isEnabled(), chosen);
}

void ShellTests::databaseErrorStopsStart() {
    Installation installation;
    // A Data folder holding a file that is not a database makes the start fail when it opens the
    // data.
    QDir(installation.folder()).mkdir("Data");
    writeFile(TDataModule1::databasePath(installation.folder()), "no database at all");
    // runDesktop returns 1 after exactly one message, and no main form is left among the top-level
    // widgets.
    QCOMPARE(runDesktop(*qApp, installation.folder()), 1);
    QCOMPARE(messages.size(), 1);
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<TMainForm *>(window));
}

// The error is reported and the program starts all the same; the value is dropped, so that the
// next start reports nothing, and the good positions are converted.
void ShellTests::malformedPositionReportedAtStart() {
    // One section holds a NormalPos with only two numbers; the other holds a good one.
    Installation installation({"Anna"}, "[TJournalForm-Anna]\nNormalPos=1,2\n"
                                        "[TPhotoAlbumForm-Anna]\nNormalPos=10,20,300,400\n");
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(form && form->isVisible());
    // Exactly one message, naming both the bad value and its section.
    QCOMPARE(messages, QStringList({StringRes::badWindowPosition("1,2", "TJournalForm-Anna")}));
    // The same error is also written to the error log.
    QVERIFY(readFile(errorLogPath()).contains("1,2"));
    QTRY_COMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    form.reset();
    // An empty string read back shows the bad NormalPos was removed from the file; the good one
    // became Left, Top, Width and Height.
    QCOMPARE(installation.onDisk().readString("TJournalForm-Anna", "NormalPos"), QString());
    QCOMPARE(installation.onDisk().readInteger("TPhotoAlbumForm-Anna", "Width", 0), 300);

    messages.clear();
    // A second start of the same installation must show no message at all.
    form = installation.startQuietly();
    QTRY_COMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    QCOMPARE(messages, QStringList());
}

// Names that differ only in accented capitals, left by an older book, are said at one start and
// not at the next; both users stay.
void ShellTests::namesDifferingInCaseSaidOnce() {
    Installation installation({u"Renée"_qs});
    {
        // A second user row, the same name in capitals, goes straight into the Users table,
        // bypassing the program. The block closes the database before the start opens it.
        Database db(TDataModule1::databasePath(installation.folder()));
        db.open();
        db.exec(u"INSERT INTO Users (User) VALUES ('RENÉE')"_qs);
    }
    const QString said = StringRes::namesDifferOnlyInCase({u"Renée / RENÉE"_qs});
    for (bool first : {true, false}) {
        messages.clear();
        std::unique_ptr<TMainForm> form = installation.startQuietly();
        bool startupDone = false;
        // The tips hook serves as the sign that the start sequence has finished.
        form->hooks.TipsMenuClick = [&] { startupDone = true; };
        QTRY_VERIFY(startupDone);
        // The message comes on the first start only.
        QCOMPARE(messages.contains(said), first);
        // Both rows stay in the table after each start.
        QCOMPARE(form->dataModule()->UserTable->recordCount(), 2);
    }
}

void ShellTests::keysDuringSplash_data() {
    QTest::addColumn<bool>("splash");
    QTest::newRow("during the splash") << true;
    QTest::newRow("after the splash") << false;
}

// Alt+X is the Exit button's key: during the splash it does nothing.
void ShellTests::keysDuringSplash() {
    QFETCH(bool, splash);
    Installation installation;
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    bool splashUp = splash;
    bool tipsShown = false;
    // The hook reports the splash as up for as long as splashUp holds.
    form->hooks.SplashShown = [&] { return splashUp; };
    form->hooks.TipsMenuClick = [&] { tipsShown = true; };
    // 50 ms after the start, Alt+X is pressed. 300 ms after that, the splash is reported gone.
    QTimer::singleShot(50, form.get(), [&] {
        QTest::keyClick(form.get(), Qt::Key_X, Qt::AltModifier);
        QTimer::singleShot(300, [&] { splashUp = false; });
    });
    QTRY_VERIFY(tipsShown);
    // The 400 ms wait outlasts the delay before a button pressed by its key acts.
    QTest::qWait(400);
    // Alt+X after the splash runs Exit and hides the form; during the splash the form stays
    // visible.
    QCOMPARE(form->isVisible(), splash);
}

void ShellTests::choosingUsers() {
    Installation installation({"Anna", "Bob"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    TDataModule1 *data = form->dataModule();
    bool passwordRight = true;
    form->hooks.CheckUserPassword = [&] { return passwordRight; };
    // These entries need a chosen user; with none chosen they are disabled.
    const QStringList userEntries{"ChangeUserMenu", "DeleteUserMenu", "PasswordMenu",
                                  "BackgroundMenu"};
    // These entries stay enabled whether or not a user is chosen.
    const QStringList alwaysEnabled{"AddUserMenu", "ClassesMenu",  "HorsesMenu", "ShowsMenu",
                                    "JudgesMenu",  "PointsMenu",   "RepairMenu", "UpgradeMenu",
                                    "WizardMenu",  "TutorialMenu", "TipsMenu",   "WebPageMenu",
                                    "EmailMenu",   "HelpMenu",     "AboutMenu"};
    auto enabled = [&](const QStringList &names) {
        QList<bool> states;
        for (const QString &name : names)
            states << part<QAction>(form.get(), qPrintable(name))->isEnabled();
        return states;
    };
    QCOMPARE(enabled(userEntries), QList<bool>(4, false));
    QCOMPARE(enabled(alwaysEnabled), QList<bool>(alwaysEnabled.size(), true));

    // The comma operator lets findKey move the table to the user's row first; asInt then reads
    // that row's UserNum.
    const int anna = (data->UserTable->findKey({"Anna"}), data->UserTable->asInt("UserNum"));
    const int bob = (data->UserTable->findKey({"Bob"}), data->UserTable->asInt("UserNum"));
    // Each user is chosen in turn. The journal table must then show only that user's rows.
    for (const auto &[name, number] : {std::pair{"Anna", anna}, std::pair{"Bob", bob}}) {
        userEntry(form.get(), name)->trigger();
        QCOMPARE(form->windowTitle(), StringRes::userCaption(name));
        QCOMPARE(form->currentUserName(), QString::fromLatin1(name));
        QCOMPARE(usersShownBy(data->JournalTable), QSet<int>({number}));
    }
    // Once any user is chosen, all four user entries are enabled.
    QCOMPARE(enabled(userEntries), QList<bool>(4, true));
    QCOMPARE(enabled(alwaysEnabled), QList<bool>(alwaysEnabled.size(), true));

    // A refused password leaves Bob chosen, with his rows and his check mark.
    passwordRight = false;
    userEntry(form.get(), "Anna")->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("Bob's Haltrin"));
    QCOMPARE(usersShownBy(data->JournalTable), QSet<int>({bob}));
    QVERIFY(userEntry(form.get(), "Bob")->isChecked());
    QVERIFY(!userEntry(form.get(), "Anna")->isChecked());

    // Hiding one user's entry leaves the other entries visible.
    form->HideUserItem("Bob");
    QVERIFY(!userEntry(form.get(), "Bob")->isVisible());
    QVERIFY(userEntry(form.get(), "Anna")->isVisible());
}

void ShellTests::dropDownPointerRules_data() {
    // Each row is a list of stops; "MainForm" stands for the bare window surface.
    QTest::addColumn<QStringList>("path");
    // The drop-downs still open after the last stop.
    QTest::addColumn<QStringList>("shown");
    const QString users = "UserDropDown";
    // The rules: entering a button with a drop-down opens it, another such button switches to its
    // own, and moving into the open drop-down keeps it. Leaving for the surface or for a button
    // without a drop-down closes it.
    QTest::newRow("enter Users") << QStringList({"UserBtn"}) << QStringList({users});
    QTest::newRow("enter Help") << QStringList({"HelpBtn"}) << QStringList({"HelpDropDown"});
    QTest::newRow("Users to Utility")
        << QStringList({"UserBtn", "UtilityBtn"}) << QStringList({"UtilityDropDown"});
    QTest::newRow("Utility to Help")
        << QStringList({"UtilityBtn", "HelpBtn"}) << QStringList({"HelpDropDown"});
    QTest::newRow("into the drop-down") << QStringList({"UserBtn", users}) << QStringList({users});
    QTest::newRow("off the button") << QStringList({"UserBtn", "MainForm"}) << QStringList();
    QTest::newRow("off the drop-down")
        << QStringList({"UserBtn", users, "MainForm"}) << QStringList();
    QTest::newRow("Help to Journal") << QStringList({"HelpBtn", "JournalBtn"}) << QStringList();
    QTest::newRow("Utility to Exit") << QStringList({"UtilityBtn", "ExitBtn"}) << QStringList();
    QTest::newRow("drop-down to Show Results")
        << QStringList({"UserBtn", users, "ShowBtn"}) << QStringList();
}

// The pointer starts on the window's surface and stops at the middle of each part in turn.
void ShellTests::dropDownPointerRules() {
    QFETCH(QStringList, path);
    QFETCH(QStringList, shown);
    Installation installation({"Anna"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // A point in the middle of the window near its bottom edge is used as the bare surface, away
    // from every button.
    const QPoint surface(form->width() / 2, form->height() - 20);
    movePointer(form.get(), surface);
    for (const QString &stop : path) {
        if (stop == "MainForm") {
            movePointer(form.get(), surface);
            continue;
        }
        // Each stop is found by its object name, and the pointer stops at its centre.
        auto *to = part<QWidget>(form.get(), qPrintable(stop));
        movePointer(to, to->rect().center());
    }
    QCOMPARE(shownDropDowns(form.get()), shown);
}

void ShellTests::oneDropDownAtATime_data() {
    QTest::addColumn<QString>("letters"); // pressed with Alt, in turn
    QTest::addColumn<QString>("shown");
    // U, T and H open the Users, Utility and Help drop-downs. Only the last one opened should
    // still be showing.
    QTest::newRow("Users, then Utility") << "ut"
                                         << "UtilityDropDown";
    QTest::newRow("Users, then Help") << "uh"
                                      << "HelpDropDown";
    QTest::newRow("Help, then Users") << "hu"
                                      << "UserDropDown";
}

// Opening a drop-down from the keyboard closes the one open before; Esc then closes it.
void ShellTests::oneDropDownAtATime() {
    QFETCH(QString, letters);
    QFETCH(QString, shown);
    Installation installation({"Anna", "Bob"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    form->hooks.SplashShown = {}; // keys typed during the splash do nothing
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // With the pointer on the bare surface, no drop-down is opened or held open by the pointer.
    movePointer(form.get(), QPoint(form->width() / 2, form->height() - 20));
    for (const QChar letter : letters) {
        QTest::keyClick(form.get(), letter.toLatin1(), Qt::AltModifier);
        QTest::qWait(300); // a button pressed by its key shows the press before it acts
    }
    QCOMPARE(shownDropDowns(form.get()), QStringList({shown}));
    // Esc closes the one drop-down left open.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QCOMPARE(shownDropDowns(form.get()), QStringList());
}

void ShellTests::buttonsLeadThroughUsers_data() {
    QTest::addColumn<QString>("button");
    // When true, the drop-down is closed and reopened with the Users button before a name is
    // chosen, and no window should open.
    QTest::addColumn<bool>("closedWithoutChoice");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("Journal") << "JournalBtn" << false << QStringList({"journal"});
    QTest::newRow("Photo Album") << "PhotoBtn" << false << QStringList({"photos"});
    QTest::newRow("Show Results") << "ShowBtn" << false << QStringList({"results"});
    QTest::newRow("closed, chosen later") << "ShowBtn" << true << QStringList();
}

// With no user chosen, the button takes the pointer onto the first name of the Users
// drop-down; choosing a name there opens the window.
void ShellTests::buttonsLeadThroughUsers() {
    QFETCH(QString, button);
    QFETCH(bool, closedWithoutChoice);
    QFETCH(QStringList, opened);
    Installation installation({"Anna", "Bob"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QStringList calls;
    form->hooks.ShowJournal = [&] { calls << "journal"; };
    form->hooks.ShowPhotoAlbum = [&] { calls << "photos"; };
    form->hooks.ExecuteShowResults = [&] { calls << "results"; };
    auto *users = part<DropDownMenu>(form.get(), "UserDropDown");

    // With no user chosen, the click opens the Users drop-down instead of the window.
    QTest::mouseClick(part<QWidget>(form.get(), qPrintable(button)), Qt::LeftButton);
    QVERIFY(users->isVisible());
    const QRect anna = users->entryRect(userEntry(form.get(), "Anna"));
    // The pointer has been moved onto the first user's entry.
    QVERIFY(anna.contains(users->mapFromGlobal(QCursor::pos())));
    if (closedWithoutChoice) {
        users->hide();
        QTest::mouseClick(part<QWidget>(form.get(), "UserBtn"), Qt::LeftButton);
    }
    // Choosing the name closes the drop-down and sets that user's caption.
    QTest::mouseClick(users, Qt::LeftButton, {}, anna.center());
    QVERIFY(!users->isVisible());
    QCOMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    // Closing the drop-down without a choice drops the pending window, so the later choice opens
    // nothing.
    QCOMPARE(calls, opened);

    // Once a user is chosen the buttons open their windows at once.
    calls.clear();
    QTest::mouseClick(part<QWidget>(form.get(), qPrintable(button)), Qt::LeftButton);
    // With a user now chosen, the button opens its window once and leaves the drop-down closed.
    QCOMPARE(calls.size(), 1);
    QVERIFY(!users->isVisible());
}

void ShellTests::noUsersLeadsToAddUser() {
    Installation installation;
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    int addUser = 0;
    // With no users at all, the Journal button goes straight to Add User. The journal is marked
    // pending, not wanted, when that happens.
    form->hooks.AddUserMenuClick = [&] {
        ++addUser;
        QVERIFY(form->PendingJournal && !form->WantJournal);
    };
    QTest::mouseClick(part<QWidget>(form.get(), "JournalBtn"), Qt::LeftButton);
    QCOMPARE(addUser, 1);
    // The Users drop-down never opens in this case.
    QVERIFY(!part<DropDownMenu>(form.get(), "UserDropDown")->isVisible());
}

// A change of user closes an open journal and opens it again for the new user.
void ShellTests::userChangeReopensWindow() {
    Installation installation({"Anna", "Bob"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    QStringList openedFor;
    // Each call records the current user. It then registers a modal dialog as the open journal.
    form->hooks.ShowJournal = [&] {
        openedFor << form->currentUserName();
        QDialog journal(form.get());
        form->setUserWindow(TMainForm::UserWindow::Journal, &journal);
        // On the first opening the second user is chosen from inside the dialog's loop. On the
        // reopening the dialog is simply rejected.
        if (openedFor.size() == 1)
            QTimer::singleShot(0, &journal, [&] { userEntry(form.get(), "Bob")->trigger(); });
        else
            QTimer::singleShot(0, &journal, &QDialog::reject);
        journal.exec();
    };
    userEntry(form.get(), "Anna")->trigger();
    QTest::mouseClick(part<QWidget>(form.get(), "JournalBtn"), Qt::LeftButton);
    // The journal opened for the first user and then again for the second.
    QCOMPARE(openedFor, QStringList({"Anna", "Bob"}));
    // After the last dialog closes, no journal is registered.
    QVERIFY(!form->userWindow(TMainForm::UserWindow::Journal));
}

void ShellTests::repair_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("editing");
    // The name of a table to drop, or an empty string for none.
    QTest::addColumn<QString>("dropped"); // a table the sqlite3 shell drops while the book is open
    QTest::addColumn<QStringList>("shown");
    const QString ask = StringRes::askRepair();
    QTest::newRow("repaired") << int(MsgResult::Yes) << false << QString()
                              << QStringList({ask, StringRes::repairComplete()});
    QTest::newRow("a table missing") << int(MsgResult::Yes) << false << QString("Judges")
                                     << QStringList({ask, StringRes::repairComplete()});
    QTest::newRow("editing") << int(MsgResult::Yes) << true << QString()
                             << QStringList({ask, StringRes::mustSaveOrCancel()});
    QTest::newRow("not wanted") << int(MsgResult::No) << false << QString() << QStringList({ask});
}

void ShellTests::repair() {
    QFETCH(int, answer);
    QFETCH(bool, editing);
    QFETCH(QString, dropped);
    QFETCH(QStringList, shown);
    Installation installation({"Anna", "Bob"});
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    TDataModule1 *data = form->dataModule();
    // The second user is chosen so the test can check that repair keeps the current user and that
    // user's rows.
    userEntry(form.get(), "Bob")->trigger();
    const QSet<int> bobsRows = usersShownBy(data->JournalTable);
    if (editing)
        data->HorsesTable->insert();
    if (!dropped.isEmpty())
        QCOMPARE(QProcess::execute("sqlite3", {TDataModule1::databasePath(installation.folder()),
                                               "DROP TABLE " + dropped}),
                 0);
    // this-> is needed because the fetched local `answer` hides the member function.
    this->answer(answer);
    part<QAction>(form.get(), "RepairMenu")->trigger();
    QCOMPARE(messages, shown);
    // After repair the chosen user, that user's journal rows and the table's edit state are all
    // unchanged.
    QCOMPARE(data->UserTable->asString("User"), QStringLiteral("Bob"));
    QCOMPARE(usersShownBy(data->JournalTable), bobsRows);
    QCOMPARE(data->HorsesTable->editing(), editing);
    if (!dropped.isEmpty())
        QVERIFY(data->database().tableExists(dropped) && data->AllTablesBrowsing());
}

// Damage of many kinds stops the start with a message that says how to repair and offers the
// repair there and then; Yes repairs, keeps the damaged file and starts.
void ShellTests::aDamagedFileOffersItsRepair_data() {
    // The kind of damage done to the database file before the start.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("answer");
    QTest::newRow("no database, repaired") << "garbage" << int(MsgResult::Yes);
    QTest::newRow("no database, declined") << "garbage" << int(MsgResult::No);
    QTest::newRow("a folder in its place") << "folder" << int(MsgResult::Yes);
    QTest::newRow("version stamps behind the tables") << "stamps" << int(MsgResult::Yes);
    QTest::newRow("an index no start reads, found after the start")
        << "index" << int(MsgResult::Yes);
}

void ShellTests::aDamagedFileOffersItsRepair() {
    QFETCH(QString, damage);
    QFETCH(int, answer);
    Installation installation({"Anna"});
    const QString path = TDataModule1::databasePath(installation.folder());
    if (damage == "garbage")
        writeFile(path, QByteArray(8192, 'x'));
    if (damage == "folder")
        QVERIFY(QFile::remove(path) && QDir().mkpath(path + "/inside"));
    if (damage == "stamps") {
        Database db(path);
        db.open();
        // The stamp of the Results table is lowered below what the program expects.
        db.exec("UPDATE TableVersions SET Minor = 0 WHERE TableName = 'Results'");
    }
    if (damage == "index") { // the journal's date index, garbled as a failing disk would
        qint64 page = 0;
        {
            Database db(path);
            db.open(Database::Mode::ReadOnly);
            // The page number of the index's root page is read while the file is still whole.
            Statement root =
                db.prepare("SELECT rootpage FROM sqlite_master WHERE name = 'Journal_DateIndex'");
            page = root.step() ? root.columnInt64(0) : 0;
        }
        QFile file(path);
        // Root page numbers start at 1, so page n starts at (n - 1) pages of 4096 bytes. Page 1
        // holds the schema, so a valid index page is always greater than 1.
        QVERIFY(page > 1 && file.open(QIODevice::ReadWrite) && file.seek((page - 1) * 4096));
        // The whole page is overwritten with one repeated byte.
        file.write(QByteArray(4096, '\xA5'));
    }
    this->answer(answer);
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    if (damage == "index") // the start goes through, the check behind it finds the damage
        QTRY_VERIFY_WITH_TIMEOUT(!messages.isEmpty(), 20000);
    QVERIFY(!messages.isEmpty());
    // The first message names the --repair option and ends by asking whether to repair now.
    QVERIFY2(messages.first().contains("--repair") &&
                 messages.first().endsWith(StringRes::askRepairNow()),
             qPrintable(messages.first()));
    // The program starts only when the answer is Yes.
    QCOMPARE(bool(form), answer == MsgResult::Yes);
    // A repair keeps the damaged file beside the new one under a .damaged- name. A declined repair
    // keeps no copy.
    const QStringList kept = QDir(QFileInfo(path).path()).entryList({"*.damaged-*"});
    QCOMPARE(kept.size(), answer == MsgResult::Yes ? 1 : 0);
    // After a repair, the last message confirms that it completed.
    if (form)
        QVERIFY2(messages.last().startsWith(StringRes::repairComplete()),
                 qPrintable(messages.last()));
    if (form && damage == "stamps")
        QCOMPARE(form->dataModule()->UserTable->asString("User"), QString("Anna"));
}

void ShellTests::helpMenu_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("helpFileThere");
    QTest::addColumn<bool>("programThere"); // a browser and a mail program are set up
    // Expected URL, or empty when nothing should be opened.
    QTest::addColumn<QString>("url");
    // Expected message. "missing" is replaced in the test with the help-file-missing text, since
    // the help file's path is known only once the form runs.
    QTest::addColumn<QString>("message");
    const QString web = "https://www.haltrin.example/";
    const QString tutorials = "https://www.haltrin.example/tutorials/";
    const QString mail = "mailto:support@haltrin.example?subject=Haltrin Version 2.0 "
                         "Support Question";
    QTest::newRow("web page") << "WebPageMenu" << false << true << web << "";
    QTest::newRow("tutorials") << "TutorialMenu" << false << true << tutorials << "";
    QTest::newRow("e-mail") << "EmailMenu" << false << true << mail << "";
    QTest::newRow("help file") << "HelpMenu" << true << true << "Haltrin.HLP"
                               << "";
    QTest::newRow("help file missing") << "HelpMenu" << false << true << ""
                                       << "missing";
    QTest::newRow("web page without browser")
        << "WebPageMenu" << false << false << "" << StringRes::noWebBrowser(web);
    QTest::newRow("tutorials without browser")
        << "TutorialMenu" << false << false << "" << StringRes::noWebBrowser(tutorials);
    QTest::newRow("e-mail without mail program")
        << "EmailMenu" << false << false << ""
        << StringRes::noMailProgram("support@haltrin.example");
}

void ShellTests::helpMenu() {
    QFETCH(QString, entry);
    QFETCH(bool, helpFileThere);
    QFETCH(bool, programThere);
    QFETCH(QString, url);
    QFETCH(QString, message);
    Installation installation;
    std::unique_ptr<TMainForm> form = installation.startQuietly();
    if (helpFileThere)
        writeFile(form->helpFile(), "<html></html>");
    else
        QFile::remove(form->helpFile());
    // Rows without a program register only the file scheme. They then expect the no-browser or
    // no-mail message and no URL.
    const QStringList schemes =
        programThere ? QStringList({"https", "mailto", "file"}) : QStringList({"file"});
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, this, "openUrl");
    part<QAction>(form.get(), qPrintable(entry))->trigger();
    // The handlers are removed right after the trigger, so no later test reaches this object
    // through them.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
    if (url.isEmpty()) {
        QVERIFY(openedUrls.isEmpty());
        // The "missing" marker becomes the real message here, built from the form's help file
        // path.
        if (message == "missing")
            message = StringRes::helpFileMissing(form->helpFile());
        QCOMPARE(messages, QStringList({message}));
        return;
    }
    QCOMPARE(messages, QStringList());
    QCOMPARE(openedUrls.size(), 1);
    const QUrl opened = openedUrls.first();
    // A local file is checked against the help file path. Any other URL is checked in display
    // form, which keeps the spaces of the mail subject readable.
    if (opened.isLocalFile())
        QCOMPARE(opened.toLocalFile(), form->helpFile());
    else
        QCOMPARE(opened.toDisplayString(), url);
}

void ShellTests::errorHandler_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");
    // 0 throws a store error, 1 a std::runtime_error, and 2 a std::bad_alloc. An exception of any
    // other kind is shown through the generic unexpected-error text naming its type.
    QTest::newRow("database") << 0 << "Table 'Horses' is being edited";
    QTest::newRow("picture file") << 1 << "photo.jpg: Unsupported image format";
    QTest::newRow("other") << 2 << StringRes::unexpectedError("std::bad_alloc");
}

// An exception escaping an event handler is shown and logged; the program goes on.
void ShellTests::errorHandler() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    // The error log goes into a temporary folder, read back below.
    setErrorLogFolder(dir.path());
    ThrowingObject object;
    // The object name must appear in the log entry.
    object.setObjectName("Thrower");
    object.raise = [kind] {
        if (kind == 0)
            throw StoreError(StoreErrorKind::Engine, "Table 'Horses' is being edited");
        if (kind == 1)
            throw std::runtime_error("photo.jpg: Unsupported image format");
        throw std::bad_alloc();
    };
    QEvent event(QEvent::User);
    // sendEvent still returns true although raise threw, so the exception was caught inside the
    // application's dispatch and never reached the test.
    QVERIFY(QCoreApplication::sendEvent(&object, &event));
    QCOMPARE(messages, QStringList({shown}));
    const QString log = readFile(errorLogPath());
    // Carriage returns in the message appear as spaces in the log.
    QVERIFY2(log.contains("Thrower") && log.contains(QString(shown).replace('\r', ' ')),
             qPrintable(log));
}

int main(int argc, char **argv) {
    // HaltrinApplication is used so that the event dispatch tested in errorHandler is the
    // program's own.
    HaltrinApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // Exit is tested without ending the test run
    ShellTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "shell_tests.moc"
