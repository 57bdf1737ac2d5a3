/*
 * Drives the program's start-up features through Qt Test: the setup wizard's pages and buttons,
 * the tip of the day, background pictures, the splash and about windows, the help book and window,
 * and the update check. Many tests build an Installation, start a main form, and register
 * whenModal callbacks before the action that opens a modal window, so each callback runs while
 * that window waits. Messages meant for the user are collected through the MessageRecorder base.
 * https links the code asks to open are caught by the openUrl slot, and init and cleanup reset
 * both around every test. VersionServer gives the update check a local server that either answers
 * with a set body or never replies.
 */
#include "AppTestKit.h"
#include "app/AboutBox.h"
#include "app/GetBackground.h"
#include "app/HaltrinApplication.h"
#include "app/HelpBook.h"
#include "app/HelpWindow.h"
#include "app/Main.h"
#include "app/SetupWizard.h"
#include "app/Startup.h"
#include "app/TipOfTheDay.h"
#include "app/UpdateCheck.h"
#include "app/Upgrade.h"
#include "base/Settings.h"
#include "base/StringRes.h"
#include "store/DataMod.h"
#include "ui/DecoratedLabel.h"
#include "ui/DropDownMenu.h"
#include "ui/Msg.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace {

// Wraps a hook so that its calls are recorded and it still does its work.
void record(std::function<void()> &hook, QStringList &calls, const QString &name) {
    // The old hook is captured by value before hook is overwritten, so the new lambda calls the
    // old one rather than itself. calls is captured by reference and must outlive the hook.
    hook = [&calls, name, original = hook] {
        calls << name;
        if (original)
            original();
    };
}

// Waits until the start-up message has run its course.
void waitForStartup() {
    // Polls up to three seconds for the splash to close, then lets events run a further 100 ms
    // before the caller checks what start-up did.
    QTRY_VERIFY_WITH_TIMEOUT(!splashShown(), 3000);
    QTest::qWait(100);
}

// Current page text of the wizard, read as plain text from its MainView editor.
QString shownText(QWidget *wizard) {
    return part<QTextEdit>(wizard, "MainView")->toPlainText();
}

// A web server on 127.0.0.1 that answers every request with the body, or never answers.
class VersionServer : public QTcpServer {
public:
    // An empty optional makes the server read requests but never reply. It listens on any free
    // port of the local host, and url() reports the port chosen.
    explicit VersionServer(std::optional<QByteArray> answer) : body(std::move(answer)) {
        connect(this, &QTcpServer::newConnection, this, &VersionServer::answerNext);
        QVERIFY(listen(QHostAddress::LocalHost));
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/version.txt").arg(serverPort());
    }

private:
    // Each connection gets a reader that gathers bytes until the blank line ending the request
    // headers, then schedules a reply. With no body, requests are gathered and left unanswered.
    void answerNext() {
        QTcpSocket *socket = nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            request += socket->readAll();
            if (!body || !request.contains("\r\n\r\n"))
                return;
            // A moment's delay, as over the Internet, so that the window is seen at work.
            QTimer::singleShot(100, socket, [this, socket] { reply(socket); });
        });
    }

    // Content-Length is the body's size, and disconnectFromHost lets written bytes go out before
    // closing, so the client receives the whole reply and then the end of the connection.
    void reply(QTcpSocket *socket) {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n"
                      "Content-Length: " +
                      QByteArray::number(body->size()) + "\r\n\r\n" + *body);
        socket->disconnectFromHost();
    }

    // Empty when the server should stay silent.
    std::optional<QByteArray> body;
    // Request bytes gathered so far, shared by every connection; the blank-line check looks at
    // this whole buffer.
    QByteArray request;
};

} // namespace

// Test object; the recorded messages and answer() used below come from MessageRecorder.
class SetupTests : public QObject, public MessageRecorder {
    Q_OBJECT

public slots:
    // Registered in init as the https handler, so links opened by the code are stored here instead
    // of leaving the test.
    void openUrl(const QUrl &url) { openedUrls << url; }

private slots:
    void init();
    void cleanup();

    void wizardButtonTable_data();
    void wizardButtonTable();
    void wizardPageText();
    void wizardNextAndBack();
    void wizardDoIt_data();
    void wizardDoIt();
    void wizardAddsFirstUser();
    void wizardClosing_data();
    void wizardClosing();
    void firstStart();

    void tipOrder();
    void tipDialog();
    void showTipsRemembered();

    void backgroundChoice_data();
    void backgroundChoice();
    void backgroundDefaultAndMissing();
    void backgroundPickedAgainIsRead();

    void unreadableBackgroundChoosesUser();
    void splash_data();
    void splash();
    void aboutClosesOnKey();
    void aboutNoticeReadable_data();
    void aboutNoticeReadable();

    void helpBook();
    void helpFileProvided();
    void helpWindow();

    void versionFile_data();
    void versionFile();
    void versionOrder_data();
    void versionOrder();
    void updateCheck_data();
    void updateCheck();
    void updateAddressMustBeWeb_data();
    void updateAddressMustBeWeb();
    void updateTimeout();

private:
    // https addresses handed to QDesktopServices during the current test.
    QList<QUrl> openedUrls;
};

// Each test starts with no recorded messages or URLs, message boxes answered Ok, and https routed
// to openUrl.
void SetupTests::init() {
    messages.clear();
    openedUrls.clear();
    answer(MsgResult::Ok);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
}

// Removes the message responder and the https handler so later tests and the application see the
// defaults again.
void SetupTests::cleanup() {
    setMsgResponder({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// A letter marks a shown button and a dash a hidden one. The welcome page shows only Next and
// Cancel, pages 1 to 6 show all but Finished, and page 7 shows only Back and Finished.
void SetupTests::wizardButtonTable_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shown"); // Back, Next, Do It, Cancel, Finished
    QTest::newRow("welcome") << 0 << "-N-C-";
    for (int page = 1; page <= 6; ++page)
        QTest::addRow("page %d", page) << page << "BNDC-";
    QTest::newRow("finished") << 7 << "B---F";
}

void SetupTests::wizardButtonTable() {
    QFETCH(int, page);
    QFETCH(QString, shown);
    const WizardButtons buttons = wizardButtons(page);
    const bool states[] = {buttons.back, buttons.next, buttons.doIt, buttons.cancel,
                           buttons.finished};
    // Builds the same kind of string from the real states. A shown button copies the expected
    // letter, or becomes '?' where a dash was expected, so any mismatch shows in the comparison;
    // for example, Finished shown on page 3 gives "BNDC?".
    QString actual;
    for (int i = 0; i < 5; ++i)
        actual +=
            states[i] ? shown.at(i) == QLatin1Char('-') ? QChar('?') : shown.at(i) : QChar('-');
    QCOMPARE(actual, shown);
}

// An empty line, the bold heading, an empty line, the paragraphs with their two blanks.
void SetupTests::wizardPageText() {
    QTextDocument document;
    writeWizardPage(document, wizardPages()[1]);
    QStringList blocks;
    QList<bool> bold;
    // A block counts as bold if its block format or its first fragment is bold, so the heading
    // passes whichever of the two carries the weight.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        blocks << block.text();
        bold << (block.charFormat().fontWeight() == QFont::Bold ||
                 (!block.text().isEmpty() &&
                  block.begin().fragment().charFormat().fontWeight() == QFont::Bold));
    }
    QCOMPARE(
        blocks,
        QStringList({"", "Your Name", "",
                     "You will need to enter your Name.  Click on the Do It Button to add it.", "",
                     "You will be able to change this name in the future by clicking Change "
                     "Users under the Users Menu.  You will also be able to add more users "
                     "by clicking Add User under the Users Menu."}));
    QCOMPARE(bold, QList<bool>({false, true, false, false, false, false}));
    writeWizardPage(document, wizardPages()[0]);
    QCOMPARE(document.blockCount(), 10);
}

// Seven Next clicks reach the Finished page (7); one Back returns to page 6 with the middle-page
// buttons shown again.
void SetupTests::wizardNextAndBack() {
    QTemporaryDir dir;
    TMainForm form(dir.path());
    TSetupWizardForm wizard(form);
    wizard.show();
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Setup Wizard"));
    QVERIFY(shownText(&wizard).startsWith("\nWelcome to the Setup Wizard\n\nThis will take"));
    for (int i = 0; i < 7; ++i)
        click(&wizard, "NextBtn");
    QCOMPARE(wizard.pageNo(), 7);
    QVERIFY(shownText(&wizard).startsWith("\nFinished!\n"));
    QVERIFY(part(&wizard, "FinishBtn")->isVisible());
    QVERIFY(!part(&wizard, "CancelBtn")->isVisible());
    QVERIFY(!part(&wizard, "NextBtn")->isVisible());
    click(&wizard, "BackBtn");
    QCOMPARE(wizard.pageNo(), 6);
    QVERIFY(shownText(&wizard).startsWith("\nPoint Systems\n"));
    QVERIFY(part(&wizard, "CancelBtn")->isVisible());
    QVERIFY(!part(&wizard, "FinishBtn")->isVisible());
    QVERIFY(part(&wizard, "DoItBtn")->isVisible());

    // Esc does not close it.
    QTest::keyClick(&wizard, Qt::Key_Escape);
    QVERIFY(wizard.isVisible());
}

// Each of pages 1 to 6 paired with the hook its Do It button must call.
void SetupTests::wizardDoIt_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("command");
    QTest::newRow("name") << 1 << "AddUser";
    QTest::newRow("horses") << 2 << "Horses";
    QTest::newRow("classes") << 3 << "Classes";
    QTest::newRow("shows") << 4 << "Shows";
    QTest::newRow("judges") << 5 << "Judges";
    QTest::newRow("point systems") << 6 << "PointSystems";
}

// Do It runs the page's command of the main window and the wizard stays on its page.
void SetupTests::wizardDoIt() {
    QFETCH(int, page);
    QFETCH(QString, command);
    QTemporaryDir dir;
    TMainForm form(dir.path());
    QStringList calls;
    Hooks &hooks = form.hooks;
    // Every hook is replaced by a recorder, so exactly one entry, the page's own, may appear.
    hooks.AddUserMenuClick = [&] { calls << "AddUser"; };
    hooks.OpenHorseList = [&] { calls << "Horses"; };
    hooks.OpenClassList = [&] { calls << "Classes"; };
    hooks.OpenShowList = [&] { calls << "Shows"; };
    hooks.OpenJudgeList = [&] { calls << "Judges"; };
    hooks.OpenPointSystemList = [&] { calls << "PointSystems"; };
    TSetupWizardForm wizard(form);
    wizard.show();
    // page clicks on Next move from the welcome page (0) to the page under test.
    for (int i = 0; i < page; ++i)
        click(&wizard, "NextBtn");
    click(&wizard, "DoItBtn");
    QCOMPARE(calls, QStringList({command}));
    QCOMPARE(wizard.pageNo(), page);
    QVERIFY(wizard.isVisible());
}

// Do It on the Name page adds the first user on top of the wizard and chooses them.
void SetupTests::wizardAddsFirstUser() {
    // Tips are turned off and WizardRan is unset, so the wizard is the window that opens at start.
    Installation installation({}, "[Tips]\nShowTips=0\n");
    std::unique_ptr<TMainForm> form(startHaltrin(*qApp, installation.folder()));
    QString chosen;
    // The callbacks nest in the order the windows open: wizard, then name entry, then password.
    // Each is registered before the click that opens its window.
    whenModal("SetupWizardForm", [&](QWidget *wizard) {
        click(wizard, "NextBtn");
        whenModal("EditUserNameForm", [](QWidget *name) {
            QTest::keyClicks(part(name, "UserName"), "Anna");
            click(name, "OkBtn");
            // Cancelling the password window still leaves the user added, as the record count of 1
            // below confirms.
            whenModal("EnterNewPasswordForm",
                      [](QWidget *password) { click(password, "CancelBtn"); });
        });
        click(wizard, "DoItBtn");
        // The current user is read while the wizard is still open, so the choice must already have
        // been made by Do It.
        chosen = form->currentUserName();
        click(wizard, "CancelBtn");
    });
    // Polls because the modal callbacks run from the event loop of the started program.
    QTRY_COMPARE_WITH_TIMEOUT(chosen, QStringLiteral("Anna"), 5000);
    QCOMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    QCOMPARE(form->dataModule()->UserTable->recordCount(), 1);
}

// A null QByteArray means no ini text, so WizardRan is unset and this is a first run. Seven Next
// clicks reach the Finished button.
void SetupTests::wizardClosing_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("nexts");
    QTest::addColumn<bool>("written");
    QTest::newRow("Cancel on the first run") << QByteArray() << 0 << true;
    QTest::newRow("Finished on the first run") << QByteArray() << 7 << true;
    QTest::newRow("ran before") << QByteArray("[Wizard]\nWizardRan=1\n") << 7 << false;
}

// The mark is on disk as soon as the wizard closes; after an earlier run nothing is written.
void SetupTests::wizardClosing() {
    QFETCH(QByteArray, ini);
    QFETCH(int, nexts);
    QFETCH(bool, written);
    Installation installation({}, ini);
    TMainForm form(installation.folder());
    // A setting held only in memory shows whether closing the wizard wrote the whole settings
    // file: it reaches disk only in the first-run rows.
    form.settings().writeString("Test", "Key", "1");
    whenModal("SetupWizardForm", [nexts](QWidget *wizard) {
        for (int i = 0; i < nexts; ++i)
            click(wizard, "NextBtn");
        click(wizard, nexts == 7 ? "FinishBtn" : "CancelBtn");
    });
    RunSetupWizard(form);
    QVERIFY(!QApplication::activeModalWidget());
    // WizardRan is on disk either because the ini already had it or because closing wrote it.
    QCOMPARE(installation.onDisk().wizardRan(), !ini.isEmpty() || written);
    QCOMPARE(installation.onDisk().hasSection("Test"), written);
}

// The tip of the day, then the wizard; Cancel there means no wizard at the next start.
void SetupTests::firstStart() {
    Installation installation;
    QStringList calls;
    {
        std::unique_ptr<TMainForm> form = installation.start();
        // Wrapping the hooks records their order while they still open the real windows.
        record(form->hooks.TipsMenuClick, calls, "tips");
        record(form->hooks.RunSetupWizard, calls, "wizard");
        whenModal("TipOfTheDayForm", [&](QWidget *tips) {
            calls << part<QLabel>(tips, "TipNumberLabel")->text();
            click(tips, "CloseBtn");
            whenModal("SetupWizardForm", [&](QWidget *wizard) {
                QVERIFY(shownText(wizard).contains("Welcome to the Setup Wizard"));
                click(wizard, "CancelBtn");
                calls << (installation.onDisk().wizardRan() ? "ran" : "not ran");
            });
        });
        // The four entries are, in order: the tips hook, the tip number shown, the wizard hook,
        // and "ran", meaning WizardRan was on disk as soon as Cancel returned.
        QTRY_COMPARE_WITH_TIMEOUT(calls.size(), 4, 5000);
        QCOMPARE(calls[0], QStringLiteral("tips"));
        QVERIFY(QRegularExpression("^Tip #[1-6]$").match(calls[1]).hasMatch());
        QCOMPARE(calls.mid(2), QStringList({"wizard", "ran"}));
        // Cancelling the wizard leaves no user chosen.
        QVERIFY(form->currentUserName().isEmpty());
    }
    // Second start on the same installation: the tip still shows, but the wizard does not.
    calls.clear();
    std::unique_ptr<TMainForm> form = installation.start();
    record(form->hooks.TipsMenuClick, calls, "tips");
    record(form->hooks.RunSetupWizard, calls, "wizard");
    whenModal("TipOfTheDayForm", [](QWidget *tips) { click(tips, "CloseBtn"); });
    QTRY_COMPARE_WITH_TIMEOUT(calls, QStringList({"tips"}), 5000);
    // Waits past start-up before the final check, so a late wizard call would still be caught.
    waitForStartup();
    QCOMPARE(calls, QStringList({"tips"}));
}

// Tips::next wraps from 6 to 1, so starting at 4 the seven steps give 5, 6, 1, 2, 3, 4, 5. Then
// 200 random draws must produce exactly the numbers 1 to 6.
void SetupTests::tipOrder() {
    QList<int> order;
    int tip = 4;
    for (int i = 0; i < 7; ++i)
        order << (tip = Tips::next(tip));
    QCOMPARE(order, QList<int>({5, 6, 1, 2, 3, 4, 5}));
    QSet<int> drawn;
    for (int i = 0; i < 200; ++i)
        drawn << Tips::random();
    QCOMPARE(drawn, QSet<int>({1, 2, 3, 4, 5, 6}));
}

void SetupTests::tipDialog() {
    // The dialog starts at tip 6, and Next Tip steps through 6, 1, 2. Each step shows string
    // resource 10000 plus the tip number.
    TTipOfTheDayForm dialog(nullptr, 6, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tip of the Day"));
    QCOMPARE(part<QLabel>(&dialog, "DidYouKnowLabel")->text(), QStringLiteral("  Did you know..."));
    for (int tip : {6, 1, 2}) {
        QCOMPARE(part<QLabel>(&dialog, "TipNumberLabel")->text(),
                 QStringLiteral("Tip #%1").arg(tip));
        QCOMPARE(part<QLabel>(&dialog, "TipLabel")->text(), StringRes::tip(10000 + tip));
        click(&dialog, "NextTipBtn");
    }
    QCOMPARE(
        StringRes::tip(10003),
        QStringLiteral("You can check for updates to the program by clicking Utility|Upgrade"));
    QCOMPARE(part<QAbstractButton>(&dialog, "NextTipBtn")->text(), QStringLiteral("&Next Tip"));
    QCOMPARE(part<QAbstractButton>(&dialog, "CloseBtn")->text(), QStringLiteral("&Close"));
    QCOMPARE(part<QCheckBox>(&dialog, "ShowTipsBox")->text(),
             QStringLiteral("Show tips at startup"));
}

// Cleared at one start, the box keeps the tips away at the next.
void SetupTests::showTipsRemembered() {
    // The wizard is marked as run, so the tip dialog is the only window at start.
    Installation installation({}, "[Wizard]\nWizardRan=1\n");
    QStringList calls;
    {
        std::unique_ptr<TMainForm> form = installation.start();
        whenModal("TipOfTheDayForm", [&](QWidget *tips) {
            part<QCheckBox>(tips, "ShowTipsBox")->setChecked(false);
            QTest::keyClick(tips, Qt::Key_Escape);
            calls << "closed";
        });
        QTRY_COMPARE_WITH_TIMEOUT(calls, QStringList({"closed"}), 5000);
        QVERIFY(!form->ShowTips);
        // Unticking the box updates the form and its in-memory settings at once, but the file on
        // disk still says show tips until the form is destroyed at the end of this block.
        QVERIFY(!form->settings().showTips());
        QVERIFY(installation.onDisk().showTips());
    }
    // The setting is on disk once the form is gone.
    QVERIFY(!installation.onDisk().showTips());
    std::unique_ptr<TMainForm> form = installation.start();
    record(form->hooks.TipsMenuClick, calls, "tips");
    waitForStartup();
    // No tips entry was added, so the second start honoured the saved setting.
    QCOMPARE(calls, QStringList({"closed"}));
}

// Chooses Custom in the background dialog and types the file's path into the file dialog, or
// cancels it when file is empty; tells the file dialog's filters and folder.
void chooseCustomBackground(TMainForm &form, const QString &file, QStringList *filters = nullptr,
                            QString *startFolder = nullptr) {
    whenModal("GetBackgroundForm", [&](QWidget *dialog) {
        part<QRadioButton>(dialog, "CustomRadio")->setChecked(true);
        click(dialog, "OkBtn");
        whenModal("OpenPictureDialog1", [&](QWidget *window) {
            // The window is a QFileDialog, so its filters and starting folder can be read before
            // it is answered.
            auto *files = static_cast<QFileDialog *>(window);
            if (filters)
                *filters = files->nameFilters();
            if (startFolder)
                *startFolder = files->directory().absolutePath();
            if (file.isEmpty()) {
                files->reject();
                return;
            }
            // Typed as a user would: selectFile() depends on the folder having been read in
            // the background, which may not have happened yet.
            part<QLineEdit>(files, "fileNameEdit")->setText(file);
            static_cast<QDialog *>(files)->accept();
        });
    });
    // Opens the background dialog last, after both callbacks are in place.
    form.hooks.ChooseBackground();
}

void SetupTests::backgroundChoice_data() {
    QTest::addColumn<QString>("picked"); // "" cancels the file dialog
    QTest::addColumn<bool>("readable");
    // A readable picture is taken up; an unreadable one and a cancelled dialog both leave the
    // default.
    QTest::newRow("custom picture") << "paddock.png" << true;
    QTest::newRow("unreadable picture") << "broken.png" << false;
    QTest::newRow("file dialog cancelled") << "" << false;
}

// Custom: the file dialog starts in BitMaps with every readable format; a readable picture
// shows at once and its path is on disk under the user's name.
void SetupTests::backgroundChoice() {
    QFETCH(QString, picked);
    QFETCH(bool, readable);
    // One user, Anna, with tips and wizard turned off so start-up opens no modal window.
    Installation installation({"Anna"}, "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    const QString bitmaps = installation.folder() + "/BitMaps";
    const QString file = bitmaps + "/" + picked;
    std::unique_ptr<TMainForm> form = installation.start();
    waitForStartup();
    QCOMPARE(form->currentUserName(), QStringLiteral("Anna"));
    QImage paddock(64, 48, QImage::Format_RGB32);
    paddock.fill(Qt::darkGreen);
    // The file is made after start: a real PNG, text under a .png name, or nothing when the dialog
    // is to be cancelled.
    if (readable)
        QVERIFY(paddock.save(file));
    else if (!picked.isEmpty())
        writeFile(file, "not a picture");
    const QPixmap before = form->backgroundPicture();

    QStringList filters;
    QString startFolder;
    QVERIFY(form->DefaultBackgroundShown);
    chooseCustomBackground(*form, picked.isEmpty() ? QString() : file, &filters, &startFolder);
    QCOMPARE(QFileInfo(startFolder), QFileInfo(bitmaps));
    // The first filter must name every format QImageReader can read, such as *.png.
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        QVERIFY2(filters.first().contains("*." + format), format.constData());
    // A failed or cancelled choice leaves no file, the default shown, the old picture's size, and
    // no key under Anna's name in memory or on disk.
    QCOMPARE(form->BackgroundFile, readable ? file : QString());
    QCOMPARE(form->DefaultBackgroundShown, !readable);
    QCOMPARE(form->backgroundPicture().size(), readable ? paddock.size() : before.size());
    QCOMPARE(installation.onDisk().readString("TMainForm", "Anna"), readable ? file : QString());
    QCOMPARE(form->settings().readString("TMainForm", "Anna"), readable ? file : QString());
    // Only the unreadable file gives a message, and it names the file; a cancel is silent.
    if (!readable && !picked.isEmpty()) {
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("broken.png"), qPrintable(messages.first()));
    } else {
        QCOMPARE(messages, QStringList());
    }
}

// Default removes the user's key; a picture gone missing is reported and forgotten.
void SetupTests::backgroundDefaultAndMissing() {
    // Both users start with the same picture stored under their names in the TMainForm section.
    Installation installation({"Anna", "Bob"}, "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    const QString file = installation.folder() + "/ring.png";
    QImage ring(80, 60, QImage::Format_RGB32);
    ring.fill(Qt::blue);
    QVERIFY(ring.save(file));
    {
        Settings ini(installation.iniPath());
        ini.writeString("TMainForm", "Anna", file);
        ini.writeString("TMainForm", "Bob", file);
        ini.writeFile();
    }
    std::unique_ptr<TMainForm> form = installation.start();
    waitForStartup();
    form->userRenamed("Anna");
    form->ShowBackground(false);
    QCOMPARE(form->backgroundPicture().size(), ring.size());

    // The dialog opens with Custom checked because Anna has a file. Choosing Default removes only
    // Anna's key and shows the about picture.
    whenModal("GetBackgroundForm", [](QWidget *dialog) {
        QVERIFY(part<QRadioButton>(dialog, "CustomRadio")->isChecked());
        part<QRadioButton>(dialog, "DefaultRadio")->setChecked(true);
        click(dialog, "OkBtn");
    });
    form->hooks.ChooseBackground();
    QVERIFY(form->DefaultBackgroundShown);
    QVERIFY(form->BackgroundFile.isEmpty());
    // the default background is the about picture
    QCOMPARE(form->backgroundPicture().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(":/ABOUTPIC.png").convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(installation.onDisk().keys("TMainForm"), QStringList({"Bob"}));

    // Moving the file leaves Bob's stored picture missing. Showing his background reports
    // backgroundMissing once, removes his key, and leaves the section empty.
    QVERIFY(QFile::rename(file, file + ".moved"));
    form->userRenamed("Bob");
    form->ShowBackground(false);
    QCOMPARE(messages, QStringList({StringRes::backgroundMissing()}));
    QVERIFY(installation.onDisk().keys("TMainForm").isEmpty());
    QVERIFY(form->DefaultBackgroundShown);
}

// The picture shown, changed on disk and picked again, is read again.
void SetupTests::backgroundPickedAgainIsRead() {
    Installation installation({"Anna"}, "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    const QString file = installation.folder() + "/BitMaps/ring.png";
    std::unique_ptr<TMainForm> form = installation.start();
    waitForStartup();
    // The second save at another size replaces the first under the same name. The shown size
    // following it proves the file was read again rather than reused.
    for (const QSize size : {QSize(80, 60), QSize(120, 40)}) {
        QImage ring(size, QImage::Format_RGB32);
        ring.fill(Qt::blue);
        QVERIFY(ring.save(file));
        chooseCustomBackground(*form, file);
        QCOMPARE(form->backgroundPicture().size(), size);
    }
}

// A user whose picture cannot be read is chosen all the same: checked, with the menus, open to a
// rename; the picture is reported once and forgotten.
void SetupTests::unreadableBackgroundChoosesUser() {
    Installation installation({"Anna", "Bob"}, "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    const QString file = installation.folder() + "/broken.png";
    writeFile(file, "not a picture");
    {
        Settings ini(installation.iniPath());
        ini.writeString("TMainForm", "Anna", file);
        ini.writeFile();
    }
    std::unique_ptr<TMainForm> form = installation.start();
    waitForStartup();
    // Finds the checkable user entry in UserDropDown by its text, or null when none matches.
    auto entry = [&](const QString &name) {
        for (QAction *action : part<DropDownMenu>(form.get(), "UserDropDown")->actions())
            if (action->isCheckable() && action->text() == name)
                return action;
        return static_cast<QAction *>(nullptr);
    };
    // Choosing Anna must work although her picture is unreadable: title, check mark and Background
    // menu are all in place, and the default is shown.
    entry("Anna")->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("Anna's Haltrin"));
    QVERIFY(entry("Anna")->isChecked());
    QVERIFY(part<QAction>(form.get(), "BackgroundMenu")->isEnabled());
    QVERIFY(form->DefaultBackgroundShown);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("broken.png"), qPrintable(messages.first()));
    QVERIFY(installation.onDisk().keys("TMainForm").isEmpty());

    Table *users = form->dataModule()->UserTable;
    // Renaming through the Users table and then userRenamed keeps the renamed entry checked.
    users->edit();
    users->setValue("User", "Annie");
    users->post();
    form->userRenamed("Annie");
    QVERIFY(entry("Annie") && entry("Annie")->isChecked());
    // Switching to Bob and back to Annie adds no second message, since the bad key was removed the
    // first time.
    entry("Bob")->trigger();
    entry("Annie")->trigger();
    QCOMPARE(form->windowTitle(), QStringLiteral("Annie's Haltrin"));
    QCOMPARE(messages.size(), 1);
}

void SetupTests::splash_data() {
    QTest::addColumn<bool>("clicked");
    QTest::newRow("by itself") << false;
    QTest::newRow("clicked") << true;
}

// The splash stays about a second unless clicked; keys do not close it.
void SetupTests::splash() {
    QFETCH(bool, clicked);
    QElapsedTimer clock;
    clock.start();
    // ShowAbout(true) shows the splash without making it modal, so the test carries on while it is
    // up.
    ShowAbout(true);
    QVERIFY(splashShown());
    QWidget *about = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == "AboutForm" && window->isVisible())
            about = window;
    QVERIFY(about);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(about->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(about->size(), QSize(311, 311));
    QCOMPARE(part<DecoratedLabel>(about, "VersionLabel")->text(), QStringLiteral("Version 2.0"));
    // A Space key leaves the splash up.
    QTest::keyClick(about, Qt::Key_Space);
    QVERIFY(splashShown());
    if (clicked) {
        QTest::mouseClick(part(about, "Image1"), Qt::LeftButton);
        QVERIFY(!splashShown());
        return;
    }
    // After 700 ms the splash should still be up unless a full second has already passed. It must
    // then close within five seconds, and not before one second has gone by.
    QTest::qWait(700);
    QVERIFY(splashShown() || clock.elapsed() >= 1000); // a busy machine may wait longer
    QTRY_VERIFY_WITH_TIMEOUT(!splashShown(), 5000);
    QVERIFY(clock.elapsed() >= 1000);
}

void SetupTests::aboutClosesOnKey() {
    // ShowAbout(false) is modal. The callback runs while it blocks, and any key, here A, closes it
    // without leaving a splash.
    bool closed = false;
    whenModal("AboutForm", [&](QWidget *about) {
        QCOMPARE(about->windowTitle(), QStringLiteral("About Haltrin"));
        QTest::keyClick(about, Qt::Key_A);
        closed = true;
    });
    ShowAbout(false);
    QVERIFY(closed);
    QVERIFY(!splashShown());
}

void SetupTests::aboutNoticeReadable_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QColor>("face");
    // The colour paired with each label is passed as its face colour. The contrast ratio between
    // it and the colour measured behind the label must reach 3.
    QTest::newRow("maker's notice") << "MakerLabel" << QColor(Qt::magenta);
    QTest::newRow("web address") << "WebLabel" << QColor(Qt::cyan);
}

// The letters at the foot of the about window stand out from what lies behind them.
void SetupTests::aboutNoticeReadable() {
    QFETCH(QString, label);
    QFETCH(QColor, face);
    double contrast = 0;
    whenModal("AboutForm", [&](QWidget *about) {
        contrast = contrastRatio(face, colourBehind(part(about, qPrintable(label))));
        about->close();
    });
    ShowAbout(false);
    QVERIFY2(contrast >= 3.0, qPrintable(QString::number(contrast)));
}

// Every window of the program has its topic, every picture is there, and search finds words.
void SetupTests::helpBook() {
    QTemporaryDir dir;
    // provideHelpFile writes the help text to the path and returns it, and the book is built from
    // that text.
    const HelpBook book(provideHelpFile(dir.filePath("Haltrin.HLP")));
    QStringList anchors;
    for (const HelpTopic &topic : book.topics()) {
        anchors << topic.anchor;
        QVERIFY(!topic.title.isEmpty());
        // Every img source must be readable from the :/help/ resources, and every in-page link
        // must name an existing topic anchor.
        static const QRegularExpression image("<img src=\"([^\"]+)\"");
        for (const QRegularExpressionMatch &match : image.globalMatch(topic.html))
            QVERIFY2(QImageReader(":/help/" + match.captured(1)).canRead(),
                     qPrintable(match.captured(1)));
        static const QRegularExpression link("href=\"#([^\"]+)\"");
        for (const QRegularExpressionMatch &match : link.globalMatch(topic.html))
            QVERIFY2(book.topicIndex(match.captured(1)) >= 0, qPrintable(match.captured(1)));
    }
    for (const char *anchor :
         {"mainwindow", "users", "lists", "pointsystems", "showresults", "showeditor", "classentry",
          "points", "journal", "photos", "printing", "wizard", "background", "repair"})
        QVERIFY2(anchors.contains(anchor), anchor);
    // An empty search lists every topic, "PASSWORD three" finds only the users topic, and an
    // unknown word finds nothing.
    QCOMPARE(book.search("").size(), book.topics().size());
    QCOMPARE(book.search("PASSWORD three"), QList<int>({book.topicIndex("users")}));
    QVERIFY(book.search("xylophone").isEmpty());
    QVERIFY(book.styleSheet().contains("h2"));
}

// The file is put into the program folder when missing or out of date.
void SetupTests::helpFileProvided() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Haltrin.HLP");
    const QString text = provideHelpFile(path);
    QVERIFY(text.contains("<h2 id=\"wizard\">"));
    QCOMPARE(readFile(path), text);
    // An outdated file is overwritten with the current text on the next call.
    writeFile(path, "old help");
    QCOMPARE(provideHelpFile(path), text);
    QCOMPARE(readFile(path), text);
}

// The help window stays open beside the program, one at a time, and finds words.
void SetupTests::helpWindow() {
    Installation installation({}, "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    std::unique_ptr<TMainForm> form = installation.start();
    waitForStartup();
    // The help file is removed first, so opening help must write it again; the welcome heading
    // read back below confirms this.
    QFile::remove(form->helpFile());
    auto helpWindows = [] {
        QList<QWidget *> found;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == "HelpForm" && window->isVisible())
                found << window;
        return found;
    };
    // Help opens as a window beside the program, not a modal one.
    form->HelpMenuClick();
    QCOMPARE(helpWindows().size(), 1);
    QWidget *help = helpWindows().first();
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(QTest::qWaitForWindowActive(help));
    auto *contents = part<QListWidget>(help, "ContentsList");
    // Typing in the search field must leave exactly one contents entry visible and select the
    // first matching word in the view.
    QTest::keyClicks(part(help, "SearchEdit"), "ribbon colour");
    int listed = 0;
    for (int row = 0; row < contents->count(); ++row)
        listed += contents->item(row)->isHidden() ? 0 : 1;
    QCOMPARE(listed, 1);
    QCOMPARE(part<QTextBrowser>(help, "HelpView")->textCursor().selectedText(),
             QStringLiteral("ribbon"));
    QVERIFY(readFile(form->helpFile()).contains("<h2 id=\"welcome\">"));

    // Asking for help again from the active main window brings the same window forward instead of
    // making a second one.
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    form->HelpMenuClick();
    QCOMPARE(helpWindows(), QList<QWidget *>({help}));
    QVERIFY(QTest::qWaitForWindowActive(help));
    help->close();
    QTRY_VERIFY(helpWindows().isEmpty());
}

// An empty version marks text that is not accepted as a version file. Without a download line, the
// default web page is used. A download that is not a web address rejects the whole file.
void SetupTests::versionFile_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("version"); // empty: not a version file
    QTest::addColumn<QString>("download");
    const QString web = "https://www.haltrin.example/";
    QTest::newRow("both") << QByteArray("version=2.1\ndownload=https://dl.example/h.zip\n") << "2.1"
                          << "https://dl.example/h.zip";
    // Comment lines, blank lines, spaces around key and value, a capitalised key and CRLF line
    // ends are all accepted.
    QTest::newRow("comments, blanks, CRLF")
        << QByteArray("# Haltrin\r\n\r\n Version = 3.0.1 \r\n") << "3.0.1" << web;
    QTest::newRow("no version") << QByteArray("download=https://dl.example/\n") << ""
                                << "";
    QTest::newRow("words") << QByteArray("<html>Not found</html>") << ""
                           << "";
    QTest::newRow("bad version") << QByteArray("version=two\n") << ""
                                 << "";
    QTest::newRow("not a web address")
        << QByteArray("version=2.1\ndownload=file:///etc/passwd\n") << ""
        << "";
}

// parseVersionFile returns nothing for rejected text, so the fields are compared only when it
// returns a value.
void SetupTests::versionFile() {
    QFETCH(QByteArray, text);
    QFETCH(QString, version);
    QFETCH(QString, download);
    const std::optional<VersionFile> file = parseVersionFile(text);
    QCOMPARE(file.has_value(), !version.isEmpty());
    if (!file)
        return;
    QCOMPARE(file->version, version);
    QCOMPARE(file->download.toString(), download);
}

// order is the sign of compareVersions(a, b). Missing parts count as equal to zero (2.0 equals
// 2.0.0), and parts compare as numbers, so 2.10 is newer than 2.9.
void SetupTests::versionOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    QTest::newRow("same") << "2.0"
                          << "2.0.0" << 0;
    QTest::newRow("minor") << "2.1"
                           << "2.0" << 1;
    QTest::newRow("numbers, not text") << "2.10"
                                       << "2.9" << 1;
    QTest::newRow("older") << "1.9.9"
                           << "2.0" << -1;
}

void SetupTests::versionOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    QCOMPARE(compareVersions(a, b), order);
    // Swapping the arguments must flip the sign.
    QCOMPARE(compareVersions(b, a), -order);
}

// server is the body to serve, "silent" for a server that never replies, or "none" for a closed
// port.
void SetupTests::updateCheck_data() {
    QTest::addColumn<QString>("server"); // an answer, "silent", or "none"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("opened");
    QTest::newRow("newer") << "version=9.1\ndownload=https://dl.haltrin.example/9.1\n"
                           << StringRes::newerVersion("9.1") << "https://dl.haltrin.example/9.1";
    // The running program's own version must be reported as the newest.
    QTest::newRow("same") << "version=" + runningVersion() << StringRes::newestVersion() << "";
    QTest::newRow("garbage") << "\x01\x02<html>" << StringRes::updateAnswerBad() << "";
    QTest::newRow("unreachable") << "none" << StringRes::updateServerUnreachable() << "";
    QTest::newRow("cancelled") << "silent" << StringRes::updateCancelled() << "";
}

// Each ends with its message; only Yes on a newer version opens a page.
void SetupTests::updateCheck() {
    QFETCH(QString, server);
    QFETCH(QString, message);
    QFETCH(QString, opened);
    answer(MsgResult::Yes);
    // The row's text becomes the body; "silent" clears it so the server reads requests but never
    // answers.
    std::optional<QByteArray> body = server.toUtf8();
    if (server == "silent")
        body.reset();
    VersionServer versions(body);
    const QString url = versions.url();
    // Closing after taking the URL leaves a port with no listener, so the connection is refused.
    if (server == "none")
        versions.close();
    QTemporaryDir dir;
    TMainForm form(dir.path());
    // The built-in address is checked before the settings point the check at the local server.
    QCOMPARE(versionFileUrl(form), QUrl("https://www.haltrin.example/version.txt"));
    form.settings().writeString("Upgrade", "Url", url);
    bool sawWork = false;
    whenModal("UpgradeForm", [&](QWidget *upgrade) {
        if (server == "none")
            return; // the refusal may already be on its way
        QTRY_VERIFY(part(upgrade, "CancelBtn")->isVisible());
        // The progress bar must be visible while the request is pending; the server's 100 ms delay
        // gives time to see it.
        sawWork = part(upgrade, "ProgressBar1")->isVisible();
        if (server == "silent")
            click(upgrade, "CancelBtn");
    });
    UpgradeMenuClick(form);
    QVERIFY(sawWork || server == "none");
    // Each row ends with exactly one message. With Yes as the answer, a page is opened only in the
    // newer row.
    QCOMPARE(messages, QStringList({message}));
    QCOMPARE(openedUrls, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>({QUrl(opened)}));
    QVERIFY(!QApplication::activeModalWidget());
}

// Only a web address is fetched: any other is refused before anything is read.
void SetupTests::updateAddressMustBeWeb_data() {
    QTest::addColumn<QString>("url");
    QTest::newRow("data") << "data:,version=99.0%0Adownload=https://evil.example/";
    QTest::newRow("file") << "file:///tmp/haltrin-fifo";
    QTest::newRow("ftp") << "ftp://ftp.haltrin.example/version.txt";
    QTest::newRow("no host") << "https:///version.txt";
}

// Each address must be refused with updateAddressInvalid naming it, and nothing is opened.
void SetupTests::updateAddressMustBeWeb() {
    QFETCH(QString, url);
    QTemporaryDir dir;
    TMainForm form(dir.path());
    form.settings().writeString("Upgrade", "Url", url);
    UpgradeMenuClick(form);
    QCOMPARE(messages, QStringList({StringRes::updateAddressInvalid(QUrl(url).toString())}));
    QVERIFY(openedUrls.isEmpty());
}

// A server that never answers ends in the time limit; a check given up ends in silence.
void SetupTests::updateTimeout() {
    // The server reads but never replies, so a check with a 200 ms limit must finish with TimedOut
    // within three seconds.
    VersionServer versions(std::nullopt);
    QList<UpdateOutcome> outcomes;
    auto check = std::make_unique<UpdateCheck>(QUrl(versions.url()), 200);
    connect(check.get(), &UpdateCheck::finished, this,
            [&](UpdateOutcome result) { outcomes << result; });
    check->start();
    QTRY_COMPARE_WITH_TIMEOUT(outcomes, QList<UpdateOutcome>({UpdateOutcome::TimedOut}), 3000);

    // A second check is destroyed 50 ms after starting. outcomes stays at one entry, so destroying
    // a running check emits no finished signal.
    check = std::make_unique<UpdateCheck>(QUrl(versions.url()), 5000);
    connect(check.get(), &UpdateCheck::finished, this,
            [&](UpdateOutcome result) { outcomes << result; });
    check->start();
    QTest::qWait(50);
    check.reset();
    QTest::qWait(50);
    QCOMPARE(outcomes.size(), 1);
}

int main(int argc, char **argv) {
    HaltrinApplication app(argc, argv);
    // Closing the last window in one test must not quit the application that the remaining tests
    // still run in.
    app.setQuitOnLastWindowClosed(false);
    SetupTests tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "setup_tests.moc"
