/*
 * Drives the program's widget kit and windows under QtTest: the message box's layout, results and
 * line wrapping, picture buttons, the drop-down menu, picture-shaped windows, drawing at the
 * screen's pixel ratio, and what a screen reader and the Tab key meet in each window. Message-box
 * tests queue a zero-delay timer before calling ShowMsg, which waits in its own event loop, so the
 * queued code runs while the box is up and ends it; StayedOpen marks a box nothing else closed.
 * The window rows share one sample installation and main form, built on first use and kept in
 * members.
 */
#include "AppTestKit.h"
#include "app/AboutBox.h"
#include "app/CheckPassword.h"
#include "app/EditUserName.h"
#include "app/EnterNewPassword.h"
#include "app/GetBackground.h"
#include "app/HelpWindow.h"
#include "app/SampleData.h"
#include "app/SetupWizard.h"
#include "app/TipOfTheDay.h"
#include "journal/GetJournalDate.h"
#include "journal/Journal.h"
#include "lists/GetJudgeName.h"
#include "lists/GetPointSystem.h"
#include "lists/GetShowName.h"
#include "lists/Horses.h"
#include "lists/Judges.h"
#include "lists/PointSystems.h"
#include "lists/ShowClasses.h"
#include "lists/Shows.h"
#include "photos/PhotoAlbum.h"
#include "reports/GetPrintDate.h"
#include "reports/PrintProgress.h"
#include "results/CalcPoints.h"
#include "results/EditClassInShow.h"
#include "results/EditShows.h"
#include "results/GetShowDate.h"
#include "results/ShowResults.h"
#include "store/ShowDateEdit.h"
#include "ui/Accessible.h"
#include "ui/DataGrid.h"
#include "ui/DecoratedLabel.h"
#include "ui/DropDownMenu.h"
#include "ui/Fonts.h"
#include "ui/ImageLists.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"
#include "ui/ShapedWindow.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>

namespace {

// How a test closes the message box: clicking a button, typing keys or with the close box.
enum MsgAction { Click, Keys, Close };

// The result recorded when the message box did not close by itself.
constexpr int StayedOpen = 0;

// Returns the first shown top-level widget with that object name, or null; a hidden window of the
// same name is passed over.
QWidget *visibleTopLevel(const QString &objectName) {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

// QTest sends keys aimed at no widget to the widget with the keyboard focus, as typing does.
QWidget *const FocusWidget = nullptr;

// Calls drive with the message box once ShowMsg has it on screen and active.
void whenMsgShown(const std::function<void(QDialog *)> &drive) {
    // A zero-delay timer fires only once control is back in an event loop, here the one ShowMsg
    // waits in; until the box is visible the check queues itself again.
    QTimer::singleShot(0, [drive] {
        auto *form = qobject_cast<QDialog *>(visibleTopLevel(QStringLiteral("MsgForm")));
        if (!form) {
            whenMsgShown(drive);
            return;
        }
        // Keys go to the focus widget, so the box must be active before drive sends any.
        QVERIFY(QTest::qWaitForWindowActive(form));
        drive(form);
    });
}

// Closes the message box with StayedOpen unless it has closed by the time keys and
// animated clicks are done.
void closeIfStillOpen(QDialog *form) {
    // The timer takes the form as its context, so it is dropped if the box is destroyed first; 600
    // ms leaves time for keys and animated clicks to land.
    QTimer::singleShot(600, form, [form] { form->done(StayedOpen); });
}

// Only shown picture buttons, sorted by their left edge, so names and positions come out in screen
// order whatever order the children were made in.
QList<QWidget *> visibleButtons(QDialog *form) {
    QList<QWidget *> buttons;
    for (PictureButton *button : form->findChildren<PictureButton *>())
        if (button->isVisible())
            buttons.append(button);
    std::sort(buttons.begin(), buttons.end(),
              [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    return buttons;
}

// Counts opaque pure-white pixels in a grab of the widget; converting to ARGB32 first makes
// pixel() values comparable with qRgba whatever format the grab had.
int whiteCaptionPixels(QWidget *widget) {
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgba(255, 255, 255, 255);
    return count;
}

// Sends the enter or leave event a pointer crossing the widget would send, at local point (5, 5),
// without moving the real pointer.
void sendPointer(QWidget *widget, bool entering) {
    if (entering) {
        QEnterEvent enter(QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                          widget->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// The controls the Tab key visits in a window, in its order.
QList<QWidget *> tabChain(QWidget *window) {
    QList<QWidget *> chain;
    // Walks the focus chain from the window round to itself, keeping this window's controls Tab
    // could land on: shown, enabled, taking Tab focus and not handing focus to a proxy.
    for (QWidget *widget = window->nextInFocusChain(); widget != window;
         widget = widget->nextInFocusChain())
        if (widget->window() == window && widget->isVisible() && widget->isEnabled() &&
            !widget->focusProxy() && (widget->focusPolicy() & Qt::TabFocus))
            chain << widget;
    return chain;
}

QString describe(const QWidget *control) {
    return control->window()->objectName() + '.' + control->objectName() + " (" +
           control->metaObject()->className() + ')';
}

// What a screen reader could not tell about a window: a control in its tab chain, a decorated
// title or a grid column without a name or without a role.
QStringList unnamedControls(QWidget *window) {
    QStringList faults;
    // The checks run in order, no interface, then a blank name, then a role of NoRole or Client,
    // so each object adds at most one fault.
    auto check = [&faults](QObject *object, const QString &what) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
        if (!face)
            faults << what + " is unknown";
        else if (face->text(QAccessible::Name).trimmed().isEmpty())
            faults << what + " has no name";
        else if (face->role() == QAccessible::NoRole || face->role() == QAccessible::Client)
            faults << what + " has no role";
    };
    check(window, window->objectName());
    for (QWidget *control : tabChain(window))
        check(control, describe(control));
    // Decorated titles are checked only when shown and carrying text.
    for (DecoratedLabel *title : window->findChildren<DecoratedLabel *>())
        if (title->isVisible() && !title->text().isEmpty())
            check(title, describe(title));
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        if (!grid->isVisible() || !grid->model())
            continue;
        QAccessibleTableInterface *table =
            QAccessible::queryAccessibleInterface(grid)->tableInterface();
        // Hidden columns are skipped; a shown column whose accessible description is empty counts
        // as untitled.
        for (int column = 0; column < table->columnCount(); ++column)
            if (!grid->isColumnHidden(column) && table->columnDescription(column).isEmpty())
                faults << describe(grid) + QStringLiteral(" column %1 has no title").arg(column);
    }
    return faults;
}

// Where Tab goes against the layout: to a control that stands wholly above an earlier one in
// the same column. Rows may be taken across or columns down, but never upwards.
QStringList tabGoesUp(QWidget *window, const QList<QWidget *> &chain) {
    QStringList faults;
    // A control's rectangle in the window's coordinates, so controls under different parents can
    // be compared.
    const auto place = [window](QWidget *control) {
        return QRect(control->mapTo(window, QPoint()), control->size());
    };
    // Every later control is compared with every earlier one, so a jump upwards is caught even
    // between controls that are not neighbours in the chain.
    for (qsizetype later = 1; later < chain.size(); ++later)
        for (qsizetype earlier = 0; earlier < later; ++earlier) {
            const QRect before = place(chain[earlier]), after = place(chain[later]);
            // Columns overlap when each starts left of the other's right edge; e.g. earlier at x
            // 10 to 100, y 50 to 70 and later at x 20 to 90, y 10 to 30 overlap, and the later
            // lies wholly above, a fault.
            const bool sameColumn = after.left() < before.right() && before.left() < after.right();
            if (sameColumn && after.bottom() < before.top())
                faults << describe(chain[later]) + " after " + describe(chain[earlier]);
        }
    return faults;
}

// Tab from the first control of the chain, as a keyboard user does (Ctrl+Tab out of a text being
// edited, which takes Tab itself; a date field takes Tab through its day, month and year first):
// the controls met, until the focus is back on the first or stays put.
QList<QWidget *> tabbedThrough(const QList<QWidget *> &chain) {
    // Enough presses for a date field's day, month and year sections plus one to leave it.
    constexpr int MostTabsInOneControl = 4;
    QList<QWidget *> met;
    if (chain.isEmpty())
        return met;
    // Focus is set as Tab would set it, then the real focus widget is read back, since a control
    // may pass its focus on.
    chain.first()->setFocus(Qt::TabFocusReason);
    QWidget *now = QApplication::focusWidget();
    // Stops when focus reaches a control already met (the chain came round), when nothing has
    // focus, or after one more control than the chain holds, so a focus loop cannot run forever.
    while (now && !met.contains(now) && met.size() <= chain.size()) {
        met << now;
        const auto *text = qobject_cast<QTextEdit *>(now);
        const bool typesTab = text && !text->isReadOnly() && !text->tabChangesFocus();
        // Tab is pressed until the focus leaves this control, at most four times; Ctrl is added
        // for an editable text box that would otherwise type the Tab.
        for (int tab = 0; tab < MostTabsInOneControl && QApplication::focusWidget() == now; ++tab)
            QTest::keyClick(FocusWidget, Qt::Key_Tab,
                            typesTab ? Qt::ControlModifier : Qt::NoModifier);
        now = QApplication::focusWidget();
    }
    return met;
}

// The program's windows, each made over the sample installation with its first user chosen.
using WindowMaker = std::function<QWidget *(TMainForm &)>;

// The main form's data module, which the window rows build their windows over.
TDataModule1 &dataOf(TMainForm &form) {
    return *form.dataModule();
}

} // namespace

// Registers the maker type so windowsReadAndTab_data can carry it in a test column.
Q_DECLARE_METATYPE(WindowMaker)

class UiTests : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the font substitutions and accessible interfaces are in
    // place for every test.
    void initTestCase() {
        installFontSubstitutions();
        installAccessibleWidgets();
    }
    // Runs after each test function: a responder left set by one test would otherwise answer the
    // next test's message boxes.
    void cleanup() { setMsgResponder({}); }

    void msgLayout_data();
    void msgLayout();
    void msgResults_data();
    void msgResults();
    void msgTextLines_data();
    void msgTextLines();
    void msgResponderAnswersInstead();

    void pictureButtonPicture_data();
    void pictureButtonPicture();
    void pictureButtonCaptionColourUnderPointer();
    void pictureButtonFollowsBoundAction();
    void pictureButtonKeysNeedEnabledButton();

    void dropDownHides_data();
    void dropDownHides();
    void dropDownHidesBeforeTriggering();
    void dropDownLeavesOutHiddenEntries();
    void dropDownIgnoresDisabledEntries();
    void dropDownRadioEntries();
    void dropDownStaysOnScreen_data();
    void dropDownStaysOnScreen();

    void formPictureShapesWindow_data();
    void formPictureShapesWindow();
    void formPictureDragsWindow();
    void formPictureMissingLeavesWindow();
    void picturesAtScreenRatio_data();
    void picturesAtScreenRatio();
    void drawnAtScreenPixels_data();
    void drawnAtScreenPixels();

    void accessibleKitWidgets();
    void windowsReadAndTab_data();
    void windowsReadAndTab();
    void screenReaderReadsMainWindow();

private:
    // Built by the first windowsReadAndTab row and kept for every later row, together with the
    // main form started over it.
    std::unique_ptr<Installation> sample;
    std::unique_ptr<TMainForm> sampleForm;
    // Holds the show edit made for the show editor row beyond that row's maker call.
    std::unique_ptr<ShowDateEdit> showEdit;
};

// As the rows pair them, 4 asks for Ok, 8 for Cancel, 16 for Abort and 3 for Yes and No; 11 is Yes
// and No plus Cancel, yet only Yes and No show. A lone button stands at x 119, a pair at 36 and
// 140.
void UiTests::msgLayout_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QList<int>>("lefts");
    QTest::newRow("Ok alone") << 4 << QStringList{"OkBtn"} << QList<int>{119};
    QTest::newRow("Yes and No") << 3 << QStringList{"YesBtn", "NoBtn"} << QList<int>{36, 140};
    QTest::newRow("Yes, No and Cancel")
        << 11 << QStringList{"YesBtn", "NoBtn"} << QList<int>{36, 140};
    QTest::newRow("Ok and Cancel")
        << 12 << QStringList{"OkBtn", "CancelBtn"} << QList<int>{36, 140};
    QTest::newRow("Ok and Abort") << 20 << QStringList{"OkBtn", "AbortBtn"} << QList<int>{36, 140};
    QTest::newRow("Cancel alone") << 8 << QStringList{"CancelBtn"} << QList<int>{119};
    QTest::newRow("Abort alone") << 16 << QStringList{"AbortBtn"} << QList<int>{119};
}

void UiTests::msgLayout() {
    QFETCH(int, buttons);
    QFETCH(QStringList, shown);
    QFETCH(QList<int>, lefts);
    QStringList names;
    QList<int> positions;
    QSize clientSize;
    QStringList unreadable;
    // Reads the box's size, its unreadable captions and its shown buttons from inside ShowMsg,
    // then closes it with StayedOpen; each shown button must sit at y 128.
    whenMsgShown([&](QDialog *form) {
        clientSize = form->size();
        unreadable = unreadableCaptions(form);
        for (QWidget *button : visibleButtons(form)) {
            names.append(button->objectName());
            positions.append(button->x());
            QCOMPARE(button->y(), 128);
        }
        form->done(StayedOpen);
    });
    // ShowMsg returns only after the queued code has closed the box, so the values read are
    // compared afterwards against a 292 x 173 box.
    ShowMsg(QStringLiteral("Layout"), quint16(buttons));
    QCOMPARE(names, shown);
    QCOMPARE(positions, lefts);
    QCOMPARE(clientSize, QSize(292, 173));
    QCOMPARE(unreadable, QStringList());
}

// Results as the rows expect them: Ok 1, Cancel or the close box 2, Abort 3, Yes 6, No 7. Esc
// answers No or Cancel but does nothing when Ok is alone, and access keys or bare letters of
// hidden buttons do nothing.
void UiTests::msgResults_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<MsgAction>("action");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("result");
    QTest::newRow("Ok clicked") << 4 << Click << "OkBtn" << 1;
    QTest::newRow("Ok by Enter") << 4 << Keys << "Return" << 1;
    QTest::newRow("Ok by access key") << 4 << Keys << "Alt+O" << 1;
    QTest::newRow("Ok closed") << 4 << Close << "" << 2;
    QTest::newRow("Ok ignores Esc") << 4 << Keys << "Esc" << StayedOpen;
    QTest::newRow("Ok ignores hidden Yes") << 4 << Keys << "Alt+Y" << StayedOpen;
    QTest::newRow("Yes clicked") << 3 << Click << "YesBtn" << 6;
    QTest::newRow("No clicked") << 3 << Click << "NoBtn" << 7;
    QTest::newRow("Yes by Enter") << 3 << Keys << "Return" << 6;
    QTest::newRow("No by Esc") << 3 << Keys << "Esc" << 7;
    QTest::newRow("Yes by access key") << 3 << Keys << "Alt+Y" << 6;
    QTest::newRow("No by access key") << 3 << Keys << "Alt+N" << 7;
    QTest::newRow("Yes No closed") << 3 << Close << "" << 2;
    QTest::newRow("No by its letter alone") << 3 << Keys << "N" << 7;
    QTest::newRow("Yes by its letter alone") << 3 << Keys << "Y" << 6;
    QTest::newRow("Cancel by its letter alone") << 12 << Keys << "C" << 2;
    QTest::newRow("Ok ignores letter of hidden Yes") << 4 << Keys << "Y" << StayedOpen;
    QTest::newRow("Yes No ignores hidden Ok") << 3 << Keys << "Alt+O" << StayedOpen;
    QTest::newRow("Yes No ignores hidden Cancel") << 11 << Keys << "Alt+C" << StayedOpen;
    QTest::newRow("Ok of Ok Cancel") << 12 << Click << "OkBtn" << 1;
    QTest::newRow("Cancel of Ok Cancel") << 12 << Click << "CancelBtn" << 2;
    QTest::newRow("Esc of Ok Cancel") << 12 << Keys << "Esc" << 2;
    // Tab moves the focus from Ok to Cancel, so Return answers with the focused button.
    QTest::newRow("Enter on focused Cancel") << 12 << Keys << "Tab, Return" << 2;
    QTest::newRow("Cancel alone") << 8 << Click << "CancelBtn" << 2;
    QTest::newRow("Abort") << 20 << Click << "AbortBtn" << 3;
}

void UiTests::msgResults() {
    QFETCH(int, buttons);
    QFETCH(MsgAction, action);
    QFETCH(QString, target);
    QFETCH(int, result);
    // The fallback close is queued first, so a key that does nothing still ends the box with
    // StayedOpen instead of leaving the test waiting.
    whenMsgShown([&](QDialog *form) {
        closeIfStillOpen(form);
        if (action == Click)
            QTest::mouseClick(form->findChild<QWidget *>(target), Qt::LeftButton);
        else if (action == Keys)
            QTest::keySequence(FocusWidget, QKeySequence(target));
        else
            form->close();
    });
    QCOMPARE(ShowMsg(QStringLiteral("Do you want to Delete?"), quint16(buttons)), result);
}

// Carriage returns break lines, an empty line included; the rows with no expected lines only
// require the text to wrap onto more than one line.
void UiTests::msgTextLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("carriage returns")
        << "First line\rSecond\r\rFourth" << QStringList{"First line", "Second", "", "Fourth"};
    QTest::newRow("long text wraps")
        << "The database could not be opened because another program is holding it"
        << QStringList{};
    QTest::newRow("long path") << "/home/rider/Documents/Horse_Shows/2026/Spring_Season/"
                                  "Maple_Leaf_Classic/Photos_and_Ribbons/First_Place.png: "
                                  "Unsupported image format"
                               << QStringList{};
    QTest::newRow("many lines") << QString("A line of its own\r").repeated(9) + "The last line"
                                << QStringList{};
}

// Every line is seen whole inside the label, above the buttons; a path wraps after a separator
// or a blank, never inside a name.
void UiTests::msgTextLines() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QStringList lines;
    QRect label;
    int widest = 0;
    int textHeight = 0;
    int buttonTop = 0;
    whenMsgShown([&](QDialog *form) {
        auto *msgLabel = form->findChild<DecoratedLabel *>(QStringLiteral("MsgLabel"));
        lines = msgLabel->lines();
        widest = msgLabel->widestLineWidth();
        label = msgLabel->geometry();
        // Height the lines need: their count times the font's line spacing, e.g. 4 lines at 16
        // pixels need 64.
        textHeight = int(lines.size()) * msgLabel->fontMetrics().lineSpacing();
        buttonTop = visibleButtons(form).first()->y();
        form->done(StayedOpen);
    });
    ShowMsg(text, MsgButton::Ok);
    if (!expected.isEmpty())
        QCOMPARE(lines, expected);
    else
        QVERIFY2(lines.size() > 1, qPrintable(lines.join('|')));
    // The joined lines with spaces and carriage returns removed equal the text without them, so
    // wrapping dropped or added no other character.
    QCOMPARE(lines.join(QString()).remove(' '), QString(text).remove('\r').remove(' '));
    QVERIFY(widest <= label.width());
    QVERIFY2(textHeight <= label.height(), qPrintable(QString::number(textHeight)));
    QVERIFY(label.bottom() < buttonTop);
    // Each line but the last is found in the text after the previous one; the character just past
    // it shows where it broke, which must be a blank or carriage return unless the line ends with
    // a slash or is empty.
    qsizetype consumed = 0;
    for (const QString &line : lines.mid(0, lines.size() - 1)) {
        consumed = text.indexOf(line, consumed) + line.size();
        const QChar next = text.at(consumed);
        QVERIFY2(line.isEmpty() || line.endsWith('/') || next == ' ' || next == '\r',
                 qPrintable(line));
    }
}

// While a responder is set, ShowMsg returns its answer with no box to close, and the responder
// gets the text and the button flags, here Yes and No as 3.
void UiTests::msgResponderAnswersInstead() {
    QString asked;
    quint16 askedButtons = 0;
    setMsgResponder([&](const QString &text, quint16 buttons) {
        asked = text;
        askedButtons = buttons;
        return int(MsgResult::Yes);
    });
    QCOMPARE(ShowMsg(QStringLiteral("Delete?"), MsgButton::Yes | MsgButton::No), 6);
    QCOMPARE(asked, QStringLiteral("Delete?"));
    QCOMPARE(askedButtons, quint16(3));
}

// Pictures are given as normal 5, under-pointer and disabled indexes, -1 for none: a disabled
// button shows its disabled picture even under the pointer, and a missing picture falls back to
// the normal one.
void UiTests::pictureButtonPicture_data() {
    QTest::addColumn<int>("underPointerPicture");
    QTest::addColumn<int>("disabledPicture");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("underPointer");
    QTest::addColumn<int>("shown");
    QTest::newRow("normal") << 43 << 11 << true << false << 5;
    QTest::newRow("under pointer") << 43 << 11 << true << true << 43;
    QTest::newRow("under pointer without picture") << -1 << 11 << true << true << 5;
    QTest::newRow("disabled") << 43 << 11 << false << false << 11;
    QTest::newRow("disabled under pointer") << 43 << 11 << false << true << 11;
    QTest::newRow("disabled without picture") << 43 << -1 << false << false << 5;
}

void UiTests::pictureButtonPicture() {
    QFETCH(int, underPointerPicture);
    QFETCH(int, disabledPicture);
    QFETCH(bool, enabled);
    QFETCH(bool, underPointer);
    QFETCH(int, shown);
    PictureButton button;
    button.setPictures(5, underPointerPicture, disabledPicture);
    button.setEnabled(enabled);
    if (underPointer)
        sendPointer(&button, true);
    QCOMPARE(button.shownPicture(), shown);
}

void UiTests::pictureButtonCaptionColourUnderPointer() {
    PictureButton button;
    button.setText(QStringLiteral("    &Exit"));
    button.setFont(layoutFont(QStringLiteral("Comic Sans MS"), 12));
    button.setCaptionColor(Qt::black);
    button.setUnderPointerColor(Qt::white); // as on the main window's blue band
    button.resize(80, 32);
    QSignalSpy entered(&button, &PictureButton::pointerEntered);
    QSignalSpy left(&button, &PictureButton::pointerLeft);
    // The black caption leaves no white pixels; under the pointer the caption turns white, leaving
    // restores it, and each crossing is signalled once.
    QCOMPARE(whiteCaptionPixels(&button), 0);
    sendPointer(&button, true);
    QVERIFY(whiteCaptionPixels(&button) > 20);
    sendPointer(&button, false);
    QCOMPARE(whiteCaptionPixels(&button), 0);
    QCOMPARE(entered.count(), 1);
    QCOMPARE(left.count(), 1);
}

void UiTests::pictureButtonFollowsBoundAction() {
    QAction action;
    action.setEnabled(false);
    PictureButton button;
    button.bindAction(&action);
    QSignalSpy triggered(&action, &QAction::triggered);
    // The button follows the bound action's enabled state as it changes, and clicking it triggers
    // the action.
    QVERIFY(!button.isEnabled());
    action.setEnabled(true);
    QVERIFY(button.isEnabled());
    button.click();
    QCOMPARE(triggered.count(), 1);
}

void UiTests::pictureButtonKeysNeedEnabledButton() {
    QWidget window;
    auto *button = new PictureButton(&window);
    button->setText(QStringLiteral("&Go"));
    button->setDefault(true);
    button->setTakesFocus(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Return in the window presses the default button, though it never takes focus.
    QTest::keyClick(&window, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    button->setEnabled(false);
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_G, Qt::AltModifier);
    // Gives any queued or animated click time to arrive before counting that neither key pressed
    // the disabled button.
    QTest::qWait(200);
    QCOMPARE(clicked.count(), 1);
}

// Each way a shown menu closes; the key route types A, the access key of the menu's only entry.
void UiTests::dropDownHides_data() {
    QTest::addColumn<QString>("route");
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("click outside") << "outside";
    QTest::newRow("entry chosen") << "entry";
    QTest::newRow("access key") << "key";
    QTest::newRow("hide()") << "hide";
}

void UiTests::dropDownHides() {
    QFETCH(QString, route);
    // A shown window outside the menu, the target of the Esc, the outside click and the access
    // key.
    QWidget outside;
    outside.show();
    DropDownMenu menu;
    QAction *entry = menu.addEntry(QStringLiteral("&Add User"), 0, QStringLiteral("AddUserMenu"));
    QSignalSpy shown(&menu, &DropDownMenu::shown);
    QSignalSpy hidden(&menu, &DropDownMenu::hidden);
    menu.popupAt(QPoint(10, 10));
    QCOMPARE(shown.count(), 1);
    // Lets the menu finish showing before it is closed.
    QTest::qWait(50);
    QVERIFY(menu.isVisible());
    if (route == "Esc")
        QTest::keyClick(&outside, Qt::Key_Escape);
    else if (route == "outside")
        QTest::mouseClick(&outside, Qt::LeftButton);
    else if (route == "entry")
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.entryRect(entry).center());
    else if (route == "key")
        QTest::keyClick(&outside, Qt::Key_A);
    else
        menu.hide();
    QVERIFY(!menu.isVisible());
    // Whatever the route, hidden is sent exactly once.
    QCOMPARE(hidden.count(), 1);
}

void UiTests::dropDownHidesBeforeTriggering() {
    DropDownMenu menu;
    QAction *entry = menu.addEntry(QStringLiteral("&Journal"), 18);
    QSignalSpy hidden(&menu, &DropDownMenu::hidden);
    bool visibleWhenTriggered = true;
    int hiddenCountWhenTriggered = -1;
    // Records, at the moment the entry triggers, whether the menu is still shown and how often
    // hidden has fired: it must already be hidden and have said so once.
    connect(entry, &QAction::triggered, this, [&] {
        visibleWhenTriggered = menu.isVisible();
        hiddenCountWhenTriggered = int(hidden.count());
    });
    menu.popupAt(QPoint(0, 0));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.entryRect(entry).center());
    QVERIFY(!visibleWhenTriggered);
    QCOMPARE(hiddenCountWhenTriggered, 1);
}

void UiTests::dropDownLeavesOutHiddenEntries() {
    DropDownMenu menu;
    QAction *first = menu.addEntry(QStringLiteral("&Add User"), 0);
    menu.addSeparator(QStringLiteral("MenuSeparator"));
    QAction *hiddenUser = menu.addRadioEntry(QStringLiteral("Anna"), 1);
    QAction *shownUser = menu.addRadioEntry(QStringLiteral("A much longer user name"), 1);
    const int heightWithAll = menu.height();
    hiddenUser->setVisible(false);
    // Hiding an entry shrinks the panel by exactly one entry's height and leaves the entry no
    // rectangle; the next shown entry follows the first entry and the separator with no gap.
    QCOMPARE(heightWithAll - menu.height(), DropDownMenu::EntryHeight);
    QVERIFY(menu.entryRect(hiddenUser).isEmpty());
    QCOMPARE(menu.entryRect(shownUser).top(),
             menu.entryRect(first).bottom() + 1 + DropDownMenu::SeparatorHeight);
    // The panel is wider than the longest shown caption.
    QVERIFY(menu.width() > menu.fontMetrics().horizontalAdvance(shownUser->text()));

    QSignalSpy shownTriggered(shownUser, &QAction::triggered);
    menu.popupAt(QPoint(0, 0));
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.entryRect(shownUser).center());
    QCOMPARE(shownTriggered.count(), 1);
    // containsGlobal takes screen coordinates; one pixel past the bottom-right corner is outside.
    QVERIFY(menu.containsGlobal(menu.geometry().center()));
    QVERIFY(!menu.containsGlobal(menu.geometry().bottomRight() + QPoint(1, 1)));
}

void UiTests::dropDownIgnoresDisabledEntries() {
    DropDownMenu menu;
    QAction *entry = menu.addEntry(QStringLiteral("&Delete User"), 2);
    entry->setEnabled(false);
    QSignalSpy triggered(entry, &QAction::triggered);
    menu.popupAt(QPoint(0, 0));
    // Neither a click on the disabled entry nor its access key D triggers it or closes the menu.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.entryRect(entry).center());
    QTest::keyClick(&menu, Qt::Key_D);
    QVERIFY(menu.isVisible());
    QCOMPARE(triggered.count(), 0);
}

// Entries in radio group 1 exclude each other: checking one clears the other, and the checked one
// can still be cleared, leaving none checked.
void UiTests::dropDownRadioEntries() {
    DropDownMenu menu;
    QAction *anna = menu.addRadioEntry(QStringLiteral("Anna"), 1);
    QAction *ben = menu.addRadioEntry(QStringLiteral("Ben"), 1);
    anna->setChecked(true);
    ben->setChecked(true);
    QVERIFY(!anna->isChecked());
    ben->setChecked(false);
    QVERIFY(!ben->isChecked());
}

void UiTests::dropDownStaysOnScreen_data() {
    QTest::addColumn<QString>("route"); // how the last entry is brought into sight and chosen
    QTest::newRow("Up and Return") << "keys";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("lower strip") << "strip";
}

// Far more entries than the screen holds: the panel ends at the screen's edge and every entry
// can be reached.
void UiTests::dropDownStaysOnScreen() {
    QFETCH(QString, route);
    DropDownMenu menu;
    QList<QAction *> users;
    for (int user = 1; user <= 60; ++user)
        users << menu.addRadioEntry(QStringLiteral("Rider %1").arg(user), 1);
    QAction *last = users.last();
    QSignalSpy chosen(last, &QAction::triggered);
    // Opened near the top of the available area, 60 entries need more height than it has, so the
    // panel must stop at its edge and scroll, with the last entry out of sight.
    const QRect screen = menu.screen()->availableGeometry();
    menu.popupAt(screen.topLeft() + QPoint(10, 36));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QVERIFY(screen.contains(menu.geometry()));
    QVERIFY(menu.scrolls());
    QVERIFY(menu.entryRect(last).isEmpty());
    if (route == "keys") {
        // One Up press brings the last entry into sight, and Return chooses it.
        QTest::keyClick(&menu, Qt::Key_Up);
        QVERIFY(!menu.entryRect(last).isEmpty());
        QTest::keyClick(&menu, Qt::Key_Return);
    } else {
        // A point 4 pixels above the panel's bottom, in its lower strip; wheel turns of one notch
        // downwards (-120) or clicks there repeat, at most 60 times, until the last entry shows,
        // and then it is clicked.
        const QPoint lowerStrip(menu.width() / 2, menu.height() - 4);
        for (int step = 0; step < 60 && menu.entryRect(last).isEmpty(); ++step) {
            if (route == "wheel") {
                QWheelEvent wheel(QPointF(lowerStrip), menu.mapToGlobal(QPointF(lowerStrip)),
                                  QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(&menu, &wheel);
            } else {
                QTest::mouseClick(&menu, Qt::LeftButton, {}, lowerStrip);
            }
        }
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.entryRect(last).center());
    }
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!menu.isVisible());
}

// The shape comes from the alpha channel or, for a picture without one, from the colour of its
// bottom-left pixel, which here fills the left columns.
void UiTests::formPictureShapesWindow_data() {
    QTest::addColumn<bool>("withAlpha");
    QTest::newRow("alpha channel") << true;
    QTest::newRow("bottom-left colour") << false;
}

// A 40 x 30 picture whose left 10 columns lie outside the window.
void UiTests::formPictureShapesWindow() {
    QFETCH(bool, withAlpha);
    QImage image(40, 30, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 10; ++x)
            image.setPixel(x, y, withAlpha ? qRgba(0, 0, 0, 0) : qRgb(255, 0, 255));
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shape.png"));
    QVERIFY(image.save(file));

    QWidget window;
    QVERIFY(LoadFormPicture(QPixmap(file), &window));
    // The window takes the picture's size, cannot be resized and has no frame; the mask leaves out
    // columns 0 to 9 and keeps 10 to 39, checked at a corner of each side.
    QCOMPARE(window.size(), QSize(40, 30));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    const QRegion outline = window.mask();
    QVERIFY(!outline.contains(QPoint(0, 29)));
    QVERIFY(!outline.contains(QPoint(9, 0)));
    QVERIFY(outline.contains(QPoint(10, 0)));
    QVERIFY(outline.contains(QPoint(39, 29)));
}

void UiTests::formPictureDragsWindow() {
    QPixmap picture(60, 40);
    picture.fill(Qt::blue);
    QWidget window;
    QVERIFY(LoadFormPicture(picture, &window));
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    // Pressing at (20, 20) and releasing at (50, 35) moves the window by the pointer's travel,
    // (30, 15).
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(&window, QPoint(50, 35));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(50, 35));
    QCOMPARE(window.pos(), start + QPoint(30, 15));
}

void UiTests::formPictureMissingLeavesWindow() {
    QWidget window;
    window.resize(123, 45);
    // A picture that cannot be loaded returns false and leaves the window's size and mask as they
    // were.
    QVERIFY(!LoadFormPicture(QStringLiteral("NO_SUCH_PICTURE"), &window));
    QCOMPARE(window.size(), QSize(123, 45));
    QVERIFY(window.mask().isEmpty());
}

// These run again with QT_SCALE_FACTOR 1.5 and 2 (see tests/CMakeLists.txt).
void UiTests::picturesAtScreenRatio_data() {
    QTest::addColumn<QPixmap>("picture");
    QTest::addColumn<QSize>("size");
    // Each picture is asked for at the application's ratio; e.g. at 1.5 the 32 x 32 button picture
    // has 48 x 48 pixels and the 600 x 450 window picture 900 x 675.
    const qreal ratio = qApp->devicePixelRatio();
    QTest::newRow("button picture") << imageListPicture(4, ratio) << QSize(32, 32);
    QTest::newRow("ribbon") << Ribbons(ratio).at(0) << QSize(25, 41);
    QTest::newRow("window picture")
        << resourcePicture(QStringLiteral("OPENBOOK"), ratio) << QSize(600, 450);
}

// Each picture has as many pixels as the screen shows for it, and says so by its ratio.
void UiTests::picturesAtScreenRatio() {
    QFETCH(QPixmap, picture);
    QFETCH(QSize, size);
    const qreal ratio = qApp->devicePixelRatio();
    QCOMPARE(picture.devicePixelRatio(), ratio);
    // The pixel size is the nominal size times the ratio, rounded by toSize, and the
    // device-independent size gives the nominal size back.
    QCOMPARE(picture.size(), (QSizeF(size) * ratio).toSize());
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
}

namespace {

// True when the image is made of uniform square tiles of the given side: a picture blown up.
bool madeOfTiles(const QImage &image, int side) {
    // Only whole tiles are checked; a strip at the right or bottom narrower than side is ignored,
    // and one differing pixel in any tile returns false.
    for (int y = 0; y + side <= image.height(); y += side)
        for (int x = 0; x + side <= image.width(); x += side)
            for (int dy = 0; dy < side; ++dy)
                for (int dx = 0; dx < side; ++dx)
                    if (image.pixel(x + dx, y + dy) != image.pixel(x, y))
                        return false;
    return true;
}

// True when every opaque pixel of the picture is drawn as it is at the top left of the image.
bool drawnAsIs(const QImage &picture, const QImage &drawn) {
    const QImage expected = picture.convertToFormat(QImage::Format_ARGB32);
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    // Only the area both images share is compared, and pixels not fully opaque in the picture are
    // skipped, since what shows there depends on what lies beneath.
    for (int y = 0; y < qMin(expected.height(), image.height()); ++y)
        for (int x = 0; x < qMin(expected.width(), image.width()); ++x)
            if (qAlpha(expected.pixel(x, y)) == 255 && expected.pixel(x, y) != image.pixel(x, y))
                return false;
    return true;
}

} // namespace

void UiTests::drawnAtScreenPixels_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("picture");
    QTest::newRow("picture button") << QStringLiteral("button") << QStringLiteral("buttons/04");
    QTest::newRow("decorated title") << QStringLiteral("title") << QString();
    QTest::newRow("shaped window") << QStringLiteral("window") << QStringLiteral("CLIPBOARD");
}

// What the widgets draw has the screen's pixels: a picture is drawn pixel for pixel as made for
// the screen, and at ratio 2 no part of it is a 1x drawing doubled, which shows as tiles of
// 2 x 2 equal pixels.
void UiTests::drawnAtScreenPixels() {
    QFETCH(QString, kind);
    QFETCH(QString, picture);
    QWidget window;
    QRect area;
    if (kind == QLatin1String("button")) {
        auto *button = new PictureButton(&window);
        button->setPictures(4);
        button->setGeometry(0, 0, 32, 32);
        area = button->geometry();
    } else if (kind == QLatin1String("title")) {
        auto *title = new DecoratedLabel(&window);
        title->setFont(layoutFont(QStringLiteral("Arial"), 20));
        title->setDepth(2);
        title->setText(QStringLiteral("Show Results"));
        title->setGeometry(0, 0, 200, 40);
        area = title->geometry();
    } else {
        // The window is shaped by the picture, and the grab covers its top-left 120 x 80.
        QVERIFY(LoadFormPicture(QStringLiteral("CLIPBOARD"), &window));
        area = QRect(0, 0, 120, 80);
    }
    const qreal ratio = qApp->devicePixelRatio();
    const QPixmap drawn = window.grab(area);
    QCOMPARE(drawn.devicePixelRatio(), ratio);
    // The grab has the screen's ratio and pixels, e.g. at ratio 2 the 200 x 40 title grabs as 400
    // x 80.
    QCOMPARE(drawn.size(), (QSizeF(area.size()) * ratio).toSize());
    // The title has no picture, so only its pixel count and, at ratio 2, the tile check apply to
    // it.
    if (!picture.isEmpty())
        QVERIFY(drawnAsIs(resourcePicture(picture, ratio).toImage(), drawn.toImage()));
    if (ratio == 2)
        QVERIFY(!madeOfTiles(drawn.toImage(), 2));
}

// What a screen reader hears of the widget kit: picture buttons by caption or hint, decorated
// titles as one line of text, a drop-down panel as a menu of its shown entries.
void UiTests::accessibleKitWidgets() {
    PictureButton captioned, hinted;
    captioned.setText(QStringLiteral("&Print"));
    hinted.setToolTip(QStringLiteral("Next Entry"));
    QSignalSpy clicked(&hinted, &QAbstractButton::clicked);
    // Button names come from the caption without its access-key ampersand, or from the tool tip
    // when there is no caption.
    for (auto [button, name] : {std::pair{&captioned, "Print"}, std::pair{&hinted, "Next Entry"}}) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QString(name));
    }
    // The press action offered to a screen reader clicks the button.
    QAccessible::queryAccessibleInterface(&hinted)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), 1);

    DecoratedLabel title;
    title.setText(QStringLiteral("Show\r\nResults"));
    QAccessibleInterface *titleFace = QAccessible::queryAccessibleInterface(&title);
    QCOMPARE(titleFace->role(), QAccessible::StaticText);
    // The title's carriage return and line feed are read as a single space.
    QCOMPARE(titleFace->text(QAccessible::Name), QStringLiteral("Show Results"));

    DropDownMenu menu;
    QAction *add = menu.addEntry(QStringLiteral("&Add User"), 0);
    menu.addSeparator();
    menu.addRadioEntry(QStringLiteral("Horse && Rider"), 1)->setChecked(true);
    menu.addRadioEntry(QStringLiteral("Hidden"), 1)->setVisible(false);
    menu.popupAt(QPoint(0, 0));
    QAccessibleInterface *menuFace = QAccessible::queryAccessibleInterface(&menu);
    QCOMPARE(menuFace->role(), QAccessible::PopupMenu);
    // The hidden entry is left out, the separator counts, and the doubled ampersand is read as
    // one.
    QCOMPARE(menuFace->childCount(), 3);
    QList<std::tuple<QAccessible::Role, QString, bool>> entries;
    for (int index = 0; index < menuFace->childCount(); ++index) {
        QAccessibleInterface *entry = menuFace->child(index);
        QCOMPARE(entry->parent(), menuFace);
        QCOMPARE(menuFace->indexOfChild(entry), index);
        entries << std::tuple{entry->role(), entry->text(QAccessible::Name),
                              bool(entry->state().checked)};
    }
    QCOMPARE(entries, (QList<std::tuple<QAccessible::Role, QString, bool>>{
                          {QAccessible::MenuItem, "Add User", false},
                          {QAccessible::Separator, "", false},
                          {QAccessible::MenuItem, "Horse & Rider", true}}));
    // Each entry reports the screen rectangle the panel draws it in.
    QCOMPARE(menuFace->child(0)->rect().center(), menu.mapToGlobal(menu.entryRect(add).center()));
    QSignalSpy chosen(add, &QAction::triggered);
    // Pressing an entry through its accessible action triggers it and closes the menu.
    menuFace->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!menu.isVisible());
}

void UiTests::windowsReadAndTab_data() {
    QTest::addColumn<WindowMaker>("make");
    // Adds one row under the given name, carrying the maker of that window.
    const auto row = [](const char *name, WindowMaker make) { QTest::newRow(name) << make; };
    row("main", [](TMainForm &form) -> QWidget * { return &form; });
    row("show results", [](TMainForm &form) -> QWidget * {
        auto *window = new TShowResultsForm(dataOf(form), form.hooks, &form);
        window->openOnFirstDate();
        return window;
    });
    // The show edit is kept in a member, so it stays alive after the maker returns; another run of
    // this row replaces it.
    row("show editor", [this](TMainForm &form) -> QWidget * {
        showEdit = std::make_unique<ShowDateEdit>(dataOf(form));
        return new TEditShowForm(*showEdit, &form);
    });
    row("class entry",
        [](TMainForm &form) -> QWidget * { return new TEditClassInShowForm(dataOf(form), &form); });
    row("show date",
        [](TMainForm &form) -> QWidget * { return new TGetShowDateForm(dataOf(form), &form); });
    row("points", [](TMainForm &form) -> QWidget * {
        return new TCalcPointsForm(dataOf(form), form.hooks, &form);
    });
    row("journal", [](TMainForm &form) -> QWidget * {
        auto *window = new TJournalForm(dataOf(form), form.hooks, &form);
        window->openOnFirstEntry();
        return window;
    });
    // The same window as the journal row, after EditBtnClick, so it is checked in the state that
    // button leaves.
    row("journal being written", [](TMainForm &form) -> QWidget * {
        auto *window = new TJournalForm(dataOf(form), form.hooks, &form);
        window->openOnFirstEntry();
        window->EditBtnClick();
        return window;
    });
    row("journal date",
        [](TMainForm &form) -> QWidget * { return new TGetJournalDateForm(dataOf(form), &form); });
    row("album", [](TMainForm &form) -> QWidget * {
        return new TPhotoAlbumForm(dataOf(form), form.OpenPictureDialog1, &form);
    });
    row("horses", [](TMainForm &form) -> QWidget * { return new THorseForm(dataOf(form), &form); });
    row("classes",
        [](TMainForm &form) -> QWidget * { return new TClassForm(dataOf(form), &form); });
    row("shows", [](TMainForm &form) -> QWidget * { return new TShowForm(dataOf(form), &form); });
    row("judges", [](TMainForm &form) -> QWidget * { return new TJudgeForm(dataOf(form), &form); });
    row("point systems",
        [](TMainForm &form) -> QWidget * { return new TPointSystemForm(dataOf(form), &form); });
    row("show picker",
        [](TMainForm &form) -> QWidget * { return new TGetShowNameForm(dataOf(form), &form); });
    row("judge picker",
        [](TMainForm &form) -> QWidget * { return new TGetJudgeNameForm(dataOf(form), &form); });
    row("point system picker",
        [](TMainForm &form) -> QWidget * { return new TGetPointSystemForm(dataOf(form), &form); });
    row("password", [](TMainForm &form) -> QWidget * {
        return new TCheckPasswordForm(*dataOf(form).UserTable, &form);
    });
    row("new password", [](TMainForm &form) -> QWidget * {
        return new TEnterNewPasswordForm(*dataOf(form).UserTable, &form);
    });
    row("user name", [](TMainForm &form) -> QWidget * {
        return new TEditUserNameForm(dataOf(form).database(), form.currentUserName(), &form);
    });
    row("print dialog", [](TMainForm &form) -> QWidget * {
        return new TGetPrintDateForm(PrintMode::Journal, &form);
    });
    row("wizard", [](TMainForm &form) -> QWidget * { return new TSetupWizardForm(form); });
    row("tip of the day",
        [](TMainForm &form) -> QWidget * { return new TTipOfTheDayForm(&form, 0, true); });
    row("background",
        [](TMainForm &form) -> QWidget * { return new TGetBackgroundForm(&form, false); });
    row("message", [](TMainForm &form) -> QWidget * {
        auto *window = new TMsgForm(&form);
        window->setMessage(QStringLiteral("Delete this show?"), MsgButton::Yes | MsgButton::No);
        return window;
    });
    row("print progress", [](TMainForm &form) -> QWidget * {
        return new TPrintProgressForm(QStringLiteral("Journal"), &form);
    });
    row("about", [](TMainForm &) -> QWidget * { return new TAboutForm(false); });
    row("help", [](TMainForm &form) -> QWidget * {
        return new THelpForm(QStringLiteral("<h1>Contents</h1><p>Riding</p>"), &form);
    });
}

// Over the sample installation, every window names each control a screen reader reaches, and
// the Tab key alone visits every control of its tab chain in order and comes round again.
void UiTests::windowsReadAndTab() {
    QFETCH(WindowMaker, make);
    // The sample installation and its main form are built on the first row and reused; the data
    // module in the inner block is destroyed before the program starts over the same folder.
    if (!sampleForm) {
        sample = std::make_unique<Installation>();
        {
            TDataModule1 data(sample->folder());
            data.DataModule1Create();
            fillSampleData(data);
        }
        sampleForm = sample->startQuietly();
        QVERIFY(sampleForm);
        // The main form's user entries are the checkable ones in its drop-down menu; the first is
        // opened so that every window is made with a user chosen.
        const QList<QAction *> users = sampleForm->findChild<DropDownMenu *>()->actions();
        const auto user = std::find_if(users.begin(), users.end(),
                                       [](QAction *entry) { return entry->isCheckable(); });
        QVERIFY(user != users.end());
        sampleForm->OpenUserClick(*user);
        QVERIFY(!sampleForm->currentUserName().isEmpty());
    }
    QWidget *window = make(*sampleForm);
    // Made windows are deleted when the row ends; the shared main form is not, as its member owns
    // it.
    const std::unique_ptr<QWidget> made(window == sampleForm.get() ? nullptr : window);
    window->show();
    // Made active so that keys and focus go to this window.
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QStringList unnamed = unnamedControls(window);
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join('\n')));
    const QList<QWidget *> chain = tabChain(window);
    const QStringList upwards = tabGoesUp(window, chain);
    QVERIFY2(upwards.isEmpty(), qPrintable(upwards.join('\n')));
    QStringList expected, met;
    for (QWidget *control : chain)
        expected << describe(control);
    for (QWidget *control : tabbedThrough(chain))
        met << describe(control);
    QCOMPARE(met, expected);
    // After tabbing round, the focus is back on the chain's first control.
    QCOMPARE(QApplication::focusWidget(), chain.value(0));
}

// A screen reader, over AT-SPI on a session bus of its own, finds the main window by its title
// and reads its buttons and its menus' entries.
void UiTests::screenReaderReadsMainWindow() {
    // Needs a private session bus, a virtual display, python3 with pyatspi and the AT-SPI bus
    // launcher; any one missing skips the test.
    const QString runSession = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString python = QStringLiteral("/usr/bin/python3");
    if (runSession.isEmpty() || xvfbRun.isEmpty())
        QSKIP("no dbus-run-session or xvfb-run: no session bus and display to read over");
    QProcess probe;
    probe.start(python, {"-c", "import pyatspi"});
    if (!probe.waitForFinished() || probe.exitCode() != 0)
        QSKIP("python3-pyatspi is not installed");
    if (!QFile::exists(QStringLiteral("/usr/libexec/at-spi-bus-launcher")))
        QSKIP("at-spi2-core is not installed");
    // One user, and settings that switch off tips and mark the wizard as run.
    Installation installation({QStringLiteral("Anna")},
                              "[Tips]\nShowTips=0\n[Wizard]\nWizardRan=1\n");
    QProcess reader;
    // The reader runs under dbus-run-session, with xvfb-run -a picking a free display, and is
    // given the program to start and the installation folder.
    reader.start(runSession, {QStringLiteral("--"), xvfbRun, QStringLiteral("-a"), python,
                              QStringLiteral(HALTRIN_ATSPI_READER),
                              qEnvironmentVariable("HALTRIN_EXE"), installation.folder()});
    // Allows up to 150 seconds for the program to start and the reader to walk it.
    QVERIFY(reader.waitForFinished(150000));
    const QString said = QString::fromUtf8(reader.readAllStandardOutput());
    const QString errors = QString::fromUtf8(reader.readAllStandardError());
    // Exit code 77, or no output alongside an error from dbus-run-session, is taken as no bus
    // being available and skips rather than fails.
    if (reader.exitCode() == 77 || (said.isEmpty() && errors.contains("dbus-run-session")))
        QSKIP(qPrintable("no session bus could be started: " + errors.trimmed()));
    // The reader prints one role|name line per object; a frame whose name ends with the program's
    // title must be among them.
    QVERIFY2(said.contains(QRegularExpression(QStringLiteral("^frame\\|.*Haltrin$"),
                                              QRegularExpression::MultilineOption)),
             qPrintable(said + errors));
    const QStringList lines = said.split('\n', Qt::SkipEmptyParts);
    // Each button and menu entry must be heard as a whole line of role and name.
    for (const char *heard : {"push button|Users", "push button|Journal", "push button|Exit",
                              "popup menu|Users", "menu item|Add User", "menu item|Delete User"})
        QVERIFY2(lines.contains(QLatin1String(heard)), qPrintable(heard + ("\n" + said + errors)));
}

// Creates the application QtTest needs and runs every slot of UiTests.
QTEST_MAIN(UiTests)
#include "ui_tests.moc"
