/*
 * Drives the application's list editors for horses, classes, shows, judges and point systems, and
 * its name pickers, through their real modal windows with Qt Test. Each test gets a fresh
 * StoreFixture from init, which cleanup drops again, so no rows carry over between tests or data
 * rows. A test arms whenModal with a body and then calls the editor's or picker's open function,
 * which does not return until the window closes; the body runs inside that modal loop. Messages
 * stands in for the message boxes, recording each text and answering from a queue. The Editor
 * table lets the data-driven tests run one body against every list.
 */
#include "StoreFixture.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "base/StringRes.h"
#include "lists/GetJudgeName.h"
#include "lists/GetPointSystem.h"
#include "lists/GetShowName.h"
#include "lists/Horses.h"
#include "lists/Judges.h"
#include "lists/ListRules.h"
#include "lists/PointSystems.h"
#include "lists/ShowClasses.h"
#include "lists/Shows.h"
#include "ui/DataGrid.h"
#include "ui/DecoratedLabel.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"
#include "ui/SpinEdit.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace {

// One list editor as the tests drive it.
struct Editor {
    // Called by inEditor only after whenModal has been armed, because it returns only once the
    // editor has closed.
    void (*open)(TDataModule1 &);
    // Object names passed to part() to find the window and its grid and name edit.
    const char *form;
    const char *grid;
    const char *edit;
    // A member pointer rather than a table, so the static table stays valid although each test
    // builds a new data module; tableOf resolves it against the current fixture.
    Table *TDataModule1::*table;
    // Column that addName fills and that the tests read back.
    const char *nameField;
    // Index name the table is expected to be back on after the editor closes.
    const char *numberIndex;
};

// Keys are the list names used in the _data rows. The Editor is returned by value.
Editor editor(const QString &list) {
    // Built once; it holds only function and member pointers and literals, nothing from any one
    // fixture.
    static const QHash<QString, Editor> editors{
        {"horses",
         {OpenHorseList, "HorseForm", "HorseGrid", "HorseName", &TDataModule1::HorsesTable, "Horse",
          "HorseNum"}},
        {"classes",
         {OpenClassList, "ClassForm", "ClassGrid", "ClassName", &TDataModule1::ClassTable, "Class",
          "ClassNum"}},
        {"shows",
         {OpenShowList, "ShowForm", "ShowGrid", "ShowName", &TDataModule1::ShowTable, "Show",
          "ShowIndex"}},
        {"judges",
         {OpenJudgeList, "JudgeForm", "JudgeGrid", "JudgeName", &TDataModule1::JudgesTable, "Judge",
          "JudgeNum"}},
        {"points",
         {OpenPointSystemList, "PointSystemForm", "PointGrid", "PointSystemName",
          &TDataModule1::PointSystemsTable, "PointSystem", "PointSystemNum"}},
    };
    return editors.value(list);
}

// findChild searches the whole widget tree below window. A missing child stops the whole run
// through qFatal, so callers use the result without a null check.
template <typename T> T *part(QWidget *window, const char *name) {
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

PictureButton *button(QWidget *window, const char *name) {
    return part<PictureButton>(window, name);
}

// Runs body on the modal window of that name as soon as it is in front and active. Whatever
// body leaves open is closed after it, so that a failed check cannot leave a test waiting.
void whenModal(const QString &name, std::function<void(QWidget *)> body) {
    // Has no parent; it deletes itself with deleteLater once the window is found. It polls every 5
    // ms.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, name, body] {
        // Only the topmost modal widget is checked. A nested whenModal therefore waits until its
        // own window is on top: in showPickerNewOnEmptyList the ShowForm body runs only after New
        // opens ShowForm above GetShowNameForm.
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window->objectName() != name)
            return;
        // Key clicks and focus checks need the window to be active. It is activated here and
        // tested again on the next tick.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            return;
        }
        // Stopped before body runs, because body can start nested event loops, for example by
        // clicking a button that opens another modal, and the timer would then fire again and run
        // body a second time.
        poll->stop();
        poll->deleteLater();
        // The guard becomes null if the window is destroyed during body, so close is only called
        // on a window that still exists and is still shown.
        QPointer<QWidget> guard(window);
        body(window);
        if (guard && guard->isVisible())
            guard->close();
    });
    poll->start();
}

// Answers the message box: the answers in turn, then Yes or Ok; keeps every text shown.
struct Messages {
    // Every message box text goes to this lambda, which captures this. So each test creates its
    // Messages before the editor opens, and the destructor removes the responder.
    Messages() {
        setMsgResponder([this](const QString &text, quint16 buttons) {
            texts << text;
            // Answers are used in order, first in first out. In deleteRules the queue {No} answers
            // the delete prompt with No.
            if (!answers.isEmpty())
                return answers.takeFirst();
            // With no queued answer, a box that offers Yes gets Yes and any other box gets Ok. So
            // scrollBarThreshold's delete prompt is accepted and the row really goes.
            return int(buttons & MsgButton::Yes ? MsgResult::Yes : MsgResult::Ok);
        });
    }
    ~Messages() { setMsgResponder(nullptr); }
    QStringList texts;
    QList<int> answers;
};

SpinEdit *placeEdit(QWidget *window, int place) {
    // Builds names such as "Place3Edit" for place 3. The qPrintable buffer lives until the end of
    // the full expression, and part only uses it within that time.
    return part<SpinEdit>(window, qPrintable(QStringLiteral("Place%1Edit").arg(place)));
}

// Types points into the spin edits of a pending point system; -1 leaves a place empty.
void typePoints(QWidget *window, const QList<int> &points) {
    // Places count from 1, and entry place-1 of the list belongs to place place. Only as many
    // places are touched as the list has entries.
    for (int place = 1; place <= points.size(); ++place) {
        SpinEdit *edit = placeEdit(window, place);
        // Focus and select-all make the typed digits replace the value. For a negative entry
        // nothing is typed, so the edit keeps what it held.
        edit->setFocus();
        edit->selectAll();
        if (points[place - 1] >= 0)
            QTest::keyClicks(edit, QString::number(points[place - 1]));
    }
}

bool scrollBarShown(QWidget *window, const char *grid) {
    // A bar counts as shown only when its policy is AlwaysOn; AsNeeded and AlwaysOff both count as
    // hidden.
    return part<DataGrid>(window, grid)->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

} // namespace

class ListsTests : public QObject {
    Q_OBJECT

private:
    // Replaced for every test function and data row, so data() and tableOf always refer to the
    // current test's store.
    std::unique_ptr<StoreFixture> store;
    TDataModule1 &data() { return store->data(); }
    // Applies the Editor's member pointer to this fixture's data module.
    Table *tableOf(const Editor &list) { return data().*list.table; }
    // A point system added here is not protected. Shows are listed whole, as the editor lists
    // them, not narrowed to the current result's show.
    int addName(const Editor &list, const QString &name, int usedNum = 0) {
        tableOf(list)->cancelRange();
        QVariantMap fields{{list.nameField, name}, {"UsedNum", usedNum}};
        // Only the point system table is known to define CanDelete; the check keeps the column
        // from being written to lists that lack it.
        if (tableOf(list)->def().field("CanDelete"))
            fields.insert("CanDelete", true);
        // Returns the number the store gave the new row. Tests use it to find the row again or to
        // compare picker output.
        return store->add(tableOf(list), fields);
    }
    // Opens the list's editor, runs body in it, and returns when the editor has closed.
    void inEditor(const Editor &list, std::function<void(QWidget *)> body) {
        // Arming must come first: open does not return until the window has closed, so a body
        // armed after it would never run.
        whenModal(QLatin1String(list.form), std::move(body));
        list.open(data());
    }

private slots:
    void init() { store = std::make_unique<StoreFixture>(); }
    void cleanup() { store.reset(); }

    void placeOrderRule_data();
    void placeOrderRule();
    void emptyListView_data();
    void emptyListView();
    void duplicateNames_data();
    void duplicateNames();
    void newRowHighlightsNoListedRow_data();
    void newRowHighlightsNoListedRow();
    void blankName_data();
    void blankName();
    void scrollBarThreshold_data();
    void scrollBarThreshold();
    void deleteRules_data();
    void deleteRules();
    void deleteDisabledInTransaction_data();
    void deleteDisabledInTransaction();
    void newRowCurrentAfterClose_data();
    void newRowCurrentAfterClose();
    void enterAndEscape();
    void closeWithPendingRow_data();
    void closeWithPendingRow();
    void placeOrderOnSave_data();
    void placeOrderOnSave();
    void spinEditClampsBeforeCheck();
    void protectedPointSystem();
    void pointSystemPickerStartsOnNotUsed();
    void showPickerRestoresRange();
    void showPickerNewOnEmptyList();
    void judgePickerCancelWritesOutput();
    void utilityEntriesOpenEditors_data();
    void utilityEntriesOpenEditors();
    void largeListOpensQuickly();
};

void ListsTests::placeOrderRule_data() {
    // reported is the place number the check flags, and 0 when the points may stand.
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<int>("reported");
    // Equal neighbours are allowed; only a place worth more than the place before it is out of
    // order.
    QTest::newRow("falling") << QList<int>{8, 7, 6, 5, 4, 3, 2, 1} << 0;
    QTest::newRow("equal places") << QList<int>{6, 6, 5, 0, 0, 0, 0, 0} << 0;
    QTest::newRow("2nd above 1st") << QList<int>{5, 6, 0, 0, 0, 0, 0, 0} << 2;
    // An empty 7th counts as 0, so 3 points for 8th is out of order.
    QTest::newRow("8th above empty 7th") << QList<int>{0, 0, 0, 0, 0, 0, 0, 3} << 8;
    // Places 2 (2 > 1) and 6 (3 > 2) are both out of order, and 6 is expected. When several places
    // are wrong, the highest-numbered one is reported.
    QTest::newRow("worst place first") << QList<int>{1, 2, 2, 2, 2, 3, 0, 0} << 6;
}

void ListsTests::placeOrderRule() {
    QFETCH(QList<int>, points);
    QFETCH(int, reported);
    // Value-initialised, so places beyond the row's list stay 0. The row must not have more
    // entries than PlacePoints holds.
    PlacePoints places{};
    std::copy(points.begin(), points.end(), places.begin());
    QCOMPARE(placeOutOfOrder(places), reported);
}

void ListsTests::emptyListView_data() {
    QTest::addColumn<QString>("list");
    // Point systems are left out because the fixture already holds rows of that list.
    for (const char *list : {"horses", "classes", "shows", "judges"})
        QTest::newRow(list) << list;
}

void ListsTests::emptyListView() {
    QFETCH(QString, list);
    const Editor e = editor(list);
    inEditor(e, [&](QWidget *window) {
        auto *empty = part<DecoratedLabel>(window, "NoDataLabel");
        // \r marks the line breaks of the label.
        QCOMPARE(empty->text(), QStringLiteral("No Info\rEntered Yet\r\rClick New\rTo Add"));
        QVERIFY(empty->isVisible());
        QVERIFY(!part<DataGrid>(window, e.grid)->isVisible());
        QVERIFY(button(window, "NewBtn")->isEnabled());
        QVERIFY(!button(window, "EditBtn")->isEnabled());
        QVERIFY(!button(window, "DelBtn")->isEnabled());
        // A double click on the empty-list label must not start an edit.
        QTest::mouseDClick(empty, Qt::LeftButton);
        QVERIFY(tableOf(e)->browsing());

        button(window, "NewBtn")->click();
        QVERIFY(empty->isVisible()); // until the first row is saved
        QTest::keyClicks(part<QLineEdit>(window, e.edit), "First");
        button(window, "OkBtn")->click();
        QVERIFY(!empty->isVisible());
        QVERIFY(part<DataGrid>(window, e.grid)->isVisible());
        QVERIFY(button(window, "EditBtn")->isEnabled());
        QVERIFY(button(window, "DelBtn")->isEnabled());
    });
}

void ListsTests::duplicateNames_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    for (const char *list : {"horses", "classes", "shows", "judges", "points"}) {
        const QString name = list;
        QTest::newRow(qPrintable(name + " same name")) << name << "Blue Ribbon" << true;
        // Only the show list refuses a name that differs in capitals alone; the other lists refuse
        // only an exact match.
        QTest::newRow(qPrintable(name + " other capitals"))
            << name << "BLUE ribbon" << (name == QLatin1String("shows"));
    }
}

void ListsTests::duplicateNames() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    const Editor e = editor(list);
    addName(e, "Blue Ribbon");
    Messages messages;
    inEditor(e, [&](QWidget *window) {
        button(window, "NewBtn")->click();
        auto *name = part<QLineEdit>(window, e.edit);
        QTest::keyClicks(name, typed);
        // A real mouse click, unlike click(), moves focus to the button first; the later focus
        // check depends on focus coming back to the name.
        QTest::mouseClick(button(window, "OkBtn"), Qt::LeftButton);
        QCOMPARE(messages.texts,
                 refused ? QStringList{StringRes::duplicateRecord()} : QStringList{});
        QCOMPARE(tableOf(e)->editing(), refused); // a refused row stays pending
        if (refused) {                            // the correction typed next goes into the name
            QCOMPARE(QApplication::focusWidget(), name);
            QTest::keyClicks(QApplication::focusWidget(), " II");
            QCOMPARE(name->text(), typed + " II");
        }
        // Cancel drops the refused row. After an accepted save there is no pending row, and Exit
        // then closes the editor.
        button(window, "CancelBtn")->click();
        button(window, "ExitBtn")->click();
    });
    // The fixture's point system table already has rows; with Blue Ribbon it holds 4.
    const int rows = list == QLatin1String("points") ? 4 : 1;
    QCOMPARE(tableOf(e)->recordCount(), refused ? rows : rows + 1);
}

void ListsTests::newRowHighlightsNoListedRow_data() {
    QTest::addColumn<QString>("list");
    for (const char *list : {"horses", "classes", "shows", "judges", "points"})
        QTest::newRow(list) << list;
}

// While a new row is entered no row of the list is highlighted; Cancel brings the highlight back.
void ListsTests::newRowHighlightsNoListedRow() {
    QFETCH(QString, list);
    const Editor e = editor(list);
    addName(e, "Blue Ribbon");
    inEditor(e, [&](QWidget *window) {
        auto *grid = part<DataGrid>(window, e.grid);
        QVERIFY(grid->selectionModel()->hasSelection());
        button(window, "NewBtn")->click();
        QVERIFY(!grid->selectionModel()->hasSelection());
        button(window, "CancelBtn")->click();
        QVERIFY(grid->selectionModel()->hasSelection());
        button(window, "ExitBtn")->click();
    });
}

void ListsTests::blankName_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // Horses, classes and judges refuse a name that is blank or all spaces.
    QTest::newRow("horses blanks") << "horses"
                                   << "   " << true;
    QTest::newRow("judges nothing") << "judges"
                                    << "" << true;
    QTest::newRow("classes blanks") << "classes"
                                    << "  " << true;
    // Shows accept spaces and store the name untrimmed, as checked below.
    QTest::newRow("shows kept as typed") << "shows"
                                         << " Spring Fair " << false;
    // Point systems accept a name of spaces and refuse only an empty one.
    QTest::newRow("points blanks") << "points"
                                   << "   " << false;
    QTest::newRow("points nothing") << "points"
                                    << "" << true;
}

void ListsTests::blankName() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    const Editor e = editor(list);
    Messages messages;
    inEditor(e, [&](QWidget *window) {
        button(window, "NewBtn")->click();
        auto *edit = part<QLineEdit>(window, e.edit);
        QTest::keyClicks(edit, typed + "x");
        QTest::keyClick(edit, Qt::Key_Backspace); // an edit emptied again holds no name
        button(window, "OkBtn")->click();
        QCOMPARE(messages.texts, refused ? QStringList{StringRes::mustHaveName()} : QStringList{});
        QCOMPARE(tableOf(e)->editing(), refused);
        if (refused)
            QCOMPARE(window->focusWidget(), edit);
        else
            QCOMPARE(tableOf(e)->asString(e.nameField), typed);
        button(window, "CancelBtn")->click();
    });
}

void ListsTests::scrollBarThreshold_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("rows");
    // rows is the largest count at which the bar is still hidden: 14 for horses and shows, 11 for
    // point systems.
    QTest::newRow("horses") << "horses" << 14;
    QTest::newRow("shows") << "shows" << 14;
    QTest::newRow("point systems") << "points" << 11;
}

// The bar appears with one row above the threshold and goes again with it.
void ListsTests::scrollBarThreshold() {
    QFETCH(QString, list);
    QFETCH(int, rows);
    const Editor e = editor(list);
    // Starts after the rows already in the table, so the fixture's point systems count toward the
    // 11. The numbers are padded to two digits ("Name 04") so that name order follows number
    // order.
    for (int number = tableOf(e)->recordCount() + 1; number <= rows; ++number)
        addName(e, QStringLiteral("Name %1").arg(number, 2, 10, QLatin1Char('0')));
    Messages messages;
    inEditor(e, [&](QWidget *window) {
        QVERIFY(!scrollBarShown(window, e.grid));
        button(window, "NewBtn")->click();
        QTest::keyClicks(part<QLineEdit>(window, e.edit), "Zz one more");
        button(window, "OkBtn")->click();
        QVERIFY(scrollBarShown(window, e.grid));
        // The Delete prompt is answered Yes by Messages' default. The row goes, and the count
        // falls back to the threshold.
        button(window, "DelBtn")->click();
        QCOMPARE(messages.texts, QStringList{StringRes::askDelete()});
        QVERIFY(!scrollBarShown(window, e.grid));
    });
}

void ListsTests::deleteRules_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("usedNum");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("kept");
    for (const char *list : {"horses", "classes", "shows", "judges", "points"}) {
        const QString name = list;
        // A row with UsedNum 1 only gets the in-use message; its queued answer of 0 is never asked
        // for.
        QTest::newRow(qPrintable(name + " in use"))
            << name << 1 << 0 << StringRes::cannotDeleteInUse() << true;
        QTest::newRow(qPrintable(name + " No"))
            << name << 0 << int(MsgResult::No) << StringRes::askDelete() << true;
    }
    QTest::newRow("unused Yes") << "judges" << 0 << int(MsgResult::Yes) << StringRes::askDelete()
                                << false;
    // A negative counter counts as unused: the user is asked, and Yes deletes the row.
    QTest::newRow("counter below 0")
        << "horses" << -1 << int(MsgResult::Yes) << StringRes::askDelete() << false;
}

void ListsTests::deleteRules() {
    QFETCH(QString, list);
    QFETCH(int, usedNum);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    const Editor e = editor(list);
    const int number = addName(e, "Old Name", usedNum);
    Messages messages;
    messages.answers = {answer};
    inEditor(e, [&](QWidget *window) {
        // Confirms the editor opened on the added row, so Delete acts on it.
        QCOMPARE(tableOf(e)->asString(e.nameField), QStringLiteral("Old Name"));
        button(window, "DelBtn")->click();
    });
    QCOMPARE(messages.texts, QStringList{message});
    // findKey reports whether the number still exists, so true means the row was kept.
    QCOMPARE(tableOf(e)->findKey({number}), kept);
}

void ListsTests::deleteDisabledInTransaction_data() {
    QTest::addColumn<QString>("list");
    for (const char *list : {"horses", "classes", "shows", "judges", "points"})
        QTest::newRow(list) << list;
}

void ListsTests::deleteDisabledInTransaction() {
    QFETCH(QString, list);
    const Editor e = editor(list);
    addName(e, "Unused");
    // While a transaction is open, Delete must be disabled and Edit and New enabled. The rollback
    // afterwards discards the transaction.
    data().database().startTransaction();
    inEditor(e, [&](QWidget *window) {
        tableOf(e)->findKey({"Unused"});
        // Lets the button states follow the move to the row before they are checked.
        QApplication::processEvents();
        QVERIFY(!button(window, "DelBtn")->isEnabled());
        QVERIFY(button(window, "EditBtn")->isEnabled());
        QVERIFY(button(window, "NewBtn")->isEnabled());
    });
    data().database().rollback();
}

void ListsTests::newRowCurrentAfterClose_data() {
    deleteDisabledInTransaction_data();
}

void ListsTests::newRowCurrentAfterClose() {
    QFETCH(QString, list);
    const Editor e = editor(list);
    addName(e, "Zebra");
    addName(e, "Apple");
    inEditor(e, [&](QWidget *window) {
        // While the editor is open the table has no index name set.
        QCOMPARE(tableOf(e)->indexName(), QString()); // name order while open
        auto *grid = part<DataGrid>(window, e.grid);
        const QString shown = grid->currentIndex().data().toString();
        button(window, "NewBtn")->click();
        QTest::keyClicks(part<QLineEdit>(window, e.edit), "Middle");
        QCOMPARE(grid->currentIndex().data().toString(), shown); // the new row is no old row
        button(window, "OkBtn")->click();
        button(window, "ExitBtn")->click();
    });
    QVERIFY(tableOf(e)->browsing());
    // After closing, the table is back on its number index and its current row is the one just
    // added.
    QCOMPARE(tableOf(e)->indexName(), QLatin1String(e.numberIndex));
    QCOMPARE(tableOf(e)->asString(e.nameField), QStringLiteral("Middle"));
    QCOMPARE(tableOf(e)->asInt("UsedNum"), 0);
    // Only point systems have CanDelete; a new system made in the editor must be deletable.
    if (list == QLatin1String("points"))
        QVERIFY(tableOf(e)->asBool("CanDelete"));
}

void ListsTests::enterAndEscape() {
    const Editor e = editor("horses");
    addName(e, "Apple");
    bool closedByEscape = false;
    inEditor(e, [&](QWidget *window) {
        auto *edit = part<QLineEdit>(window, e.edit);
        // Return in the grid starts an insert and puts focus in the name edit; Return in the edit
        // saves.
        QTest::keyClick(part<DataGrid>(window, e.grid), Qt::Key_Return);
        QCOMPARE(tableOf(e)->state(), Table::State::Insert);
        QCOMPARE(window->focusWidget(), edit);
        QTest::keyClicks(edit, "Dancer");
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(tableOf(e)->browsing());
        QCOMPARE(tableOf(e)->asString("Horse"), QStringLiteral("Dancer"));

        // Return on the window starts a second insert. Escape cancels it, and only a second Escape
        // closes the editor.
        QTest::keyClick(window, Qt::Key_Return);
        QTest::keyClicks(edit, "Prancer");
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(tableOf(e)->browsing());
        QVERIFY(window->isVisible()); // the first Escape only cancels
        QTest::keyClick(window, Qt::Key_Escape);
        closedByEscape = !window->isVisible();
    });
    QVERIFY(closedByEscape);
    // Apple plus Dancer; the cancelled Prancer is not stored.
    QCOMPARE(tableOf(e)->recordCount(), 2);
}

void ListsTests::closeWithPendingRow_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("rows");
    const QString ask = StringRes::askSaveChanges();
    QTest::newRow("changed, Yes") << "horses"
                                  << "Comet" << int(MsgResult::Yes) << QStringList{ask} << 2;
    QTest::newRow("changed, No") << "horses"
                                 << "Comet" << int(MsgResult::No) << QStringList{ask} << 1;
    // An untouched new row closes with no question.
    QTest::newRow("unchanged") << "judges" << QString() << 0 << QStringList{} << 1;
    // TAKEN clashes with Taken because shows compare names without regard to capitals. The save is
    // refused, the row is dropped, and the close still goes through.
    QTest::newRow("Yes, save refused")
        << "shows"
        << "TAKEN" << int(MsgResult::Yes) << QStringList{ask, StringRes::duplicateRecord()} << 1;
    QTest::newRow("Yes, no name") << "classes"
                                  << "  " << int(MsgResult::Yes)
                                  << QStringList{ask, StringRes::mustHaveName()} << 1;
    // The point system table starts with more rows, and Taken brings it to 4. Only place 1 is
    // edited, so the count is unchanged and First is saved as 3.
    QTest::newRow("one spin edit changed")
        << "points" << QString() << int(MsgResult::Yes) << QStringList{ask} << 4;
}

// A close by the system settles the pending row and is never refused.
void ListsTests::closeWithPendingRow() {
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QStringList, texts);
    QFETCH(int, rows);
    const Editor e = editor(list);
    addName(e, "Taken");
    const bool pointSystem = list == QLatin1String("points");
    Messages messages;
    messages.answers = {answer};
    bool closed = false;
    inEditor(e, [&](QWidget *window) {
        if (pointSystem) {
            // For point systems an existing row is edited instead of a new row added.
            tableOf(e)->findKey({"Taken"});
            button(window, "EditBtn")->click();
            typePoints(window, {3});
        } else {
            button(window, "NewBtn")->click();
            QTest::keyClicks(part<QLineEdit>(window, e.edit), typed);
        }
        // Stands for a close from the window system rather than from the Exit button.
        window->close();
        closed = !window->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(messages.texts, texts);
    QVERIFY(tableOf(e)->browsing());
    QCOMPARE(tableOf(e)->recordCount(), rows);
    if (pointSystem)
        QCOMPARE(tableOf(e)->asInt("First"), 3);
}

void ListsTests::placeOrderOnSave_data() {
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QList<int>>("focusPlaces"); // where each failed Save puts the focus
    QTest::addColumn<QList<int>>("corrections"); // the value each failure is corrected to
    QTest::newRow("equal and falling") << QList<int>{6, 6, 5} << QList<int>{} << QList<int>{};
    QTest::newRow("2nd above 1st") << QList<int>{5, 6} << QList<int>{2} << QList<int>{5};
    QTest::newRow("8th above empty 7th")
        << QList<int>{-1, -1, -1, -1, -1, -1, -1, 3} << QList<int>{8} << QList<int>{0};
    QTest::newRow("2nd and 6th wrong")
        << QList<int>{4, 5, 3, 3, 2, 3} << QList<int>{6, 2} << QList<int>{2, 4};
}

void ListsTests::placeOrderOnSave() {
    QFETCH(QList<int>, points);
    QFETCH(QList<int>, focusPlaces);
    QFETCH(QList<int>, corrections);
    const Editor e = editor("points");
    Messages messages;
    inEditor(e, [&](QWidget *window) {
        button(window, "NewBtn")->click();
        QTest::keyClicks(part<QLineEdit>(window, e.edit), "Local Rules");
        typePoints(window, points);
        for (int i = 0; i < focusPlaces.size(); ++i) {
            QTest::mouseClick(button(window, "OkBtn"), Qt::LeftButton);
            // The i-th failed save must have added exactly the i-th message.
            QCOMPARE(messages.texts.value(i), StringRes::placePointsTooHigh());
            QVERIFY(tableOf(e)->editing());
            SpinEdit *wrong = placeEdit(window, focusPlaces[i]);
            QCOMPARE(window->focusWidget(), wrong);
            // Select-all so the correction replaces the wrong value instead of being added to it.
            wrong->selectAll();
            QTest::keyClicks(wrong, QString::number(corrections[i]));
        }
        QTest::mouseClick(button(window, "OkBtn"), Qt::LeftButton);
        QCOMPARE(messages.texts.size(), focusPlaces.size());
        QVERIFY(tableOf(e)->browsing());
    });
    QCOMPARE(tableOf(e)->asString("PointSystem"), QStringLiteral("Local Rules"));
}

void ListsTests::spinEditClampsBeforeCheck() {
    const Editor e = editor("points");
    Messages messages;
    inEditor(e, [&](QWidget *window) {
        button(window, "NewBtn")->click();
        QTest::keyClicks(part<QLineEdit>(window, e.edit), "Too Many");
        // 12 and 9 are both clamped to 8, as the read-back shows, before the order check runs. So
        // the two places are equal and no message is shown.
        typePoints(window, {12, 9});
        QTest::keyClick(placeEdit(window, 2), Qt::Key_Return); // Enter saves from a spin edit
        QCOMPARE(messages.texts, QStringList{});
        QVERIFY(tableOf(e)->browsing());
    });
    QCOMPARE(tableOf(e)->asInt("First"), 8);
    QCOMPARE(tableOf(e)->asInt("Second"), 8);
}

void ListsTests::protectedPointSystem() {
    const Editor e = editor("points");
    inEditor(e, [&](QWidget *window) {
        // The fixture seeds this system as number 1. The editor must neither edit it, nor delete
        // it, nor start an edit on a double click.
        QVERIFY(tableOf(e)->findKey({"Points are Not Used"}));
        QCOMPARE(tableOf(e)->asInt("PointSystemNum"), 1);
        QApplication::processEvents();
        QVERIFY(!button(window, "EditBtn")->isEnabled());
        QVERIFY(!button(window, "DelBtn")->isEnabled());
        auto *grid = part<DataGrid>(window, e.grid);
        const QRect row = grid->visualRect(grid->currentIndex());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
        QVERIFY(tableOf(e)->browsing());

        QVERIFY(tableOf(e)->findKey({"First Place gets 6 Points"}));
        QApplication::processEvents();
        QVERIFY(button(window, "EditBtn")->isEnabled());
        QVERIFY(button(window, "DelBtn")->isEnabled());
        // While browsing, points are shown in labels and the spin edits are hidden.
        auto *points = part<QLabel>(window, "Place1PointLabel");
        QCOMPARE(points->text(), QStringLiteral("6"));
        QVERIFY(points->isVisible());
        QVERIFY(!placeEdit(window, 1)->isVisible());
    });
}

void ListsTests::pointSystemPickerStartsOnNotUsed() {
    Table *points = data().PointSystemsTable;
    // Moves the table off the expected row first, so the test shows that the picker itself moves
    // to "Points are Not Used".
    points->last();
    int chosen = -1;
    whenModal("GetPointSystemForm", [&](QWidget *window) {
        QCOMPARE(points->asString("PointSystem"), QStringLiteral("Points are Not Used"));
        auto *grid = part<DataGrid>(window, "wwDBGrid1");
        QCOMPARE(grid->currentIndex().data().toString(), QStringLiteral("Points are Not Used"));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    // Return in the grid picks the current row, so number 1 is returned. The table is put back on
    // its number index afterwards.
    QVERIFY(PickPointSystem(data(), chosen));
    QCOMPARE(chosen, 1);
    QCOMPARE(points->indexName(), QStringLiteral("PointSystemNum"));
}

void ListsTests::showPickerRestoresRange() {
    const int user = store->addUser("Anna");
    const int spring = addName(editor("shows"), "Spring Fair", 1);
    const int autumn = addName(editor("shows"), "Autumn Classic");
    const QDate date(2024, 4, 6);
    store->addShowDate(user, date, spring);
    store->addResult(user, date, spring, 1, 1, 1);
    QVERIFY(store->chooseUser("Anna"));
    data().UserDataSourceDataChange(QString());
    data().UserShowDataSourceDataChange(QString());
    Table *shows = data().ShowTable;
    // With Anna chosen, the show table is narrowed to her shows and holds only Spring Fair.
    QCOMPARE(shows->recordCount(), 1);

    QString name;
    int number = -1;
    whenModal("GetShowNameForm", [&](QWidget *window) {
        QCOMPARE(shows->recordCount(), 2); // every show is offered
        shows->findKey({"Autumn Classic"});
        // Cancel after moving to Autumn Classic; the picker still writes that row's name and
        // number.
        QTest::mouseClick(button(window, "CancelBtn"), Qt::LeftButton);
    });
    QVERIFY(!PickShowName(data(), name, number));
    QCOMPARE(name, QStringLiteral("Autumn Classic")); // written also on Cancel
    QCOMPARE(number, autumn);
    // After the picker the table again has its index and range, and lists only Spring Fair.
    QCOMPARE(shows->indexName(), QStringLiteral("ShowIndex"));
    QVERIFY(shows->hasRange());
    QCOMPARE(columnOf(shows, "ShowNum"), QVariantList{spring});
}

void ListsTests::showPickerNewOnEmptyList() {
    QString name = "old";
    int number = -1;
    whenModal("GetShowNameForm", [&](QWidget *window) {
        // With no shows there is nothing to choose, so Ok leaves the picker open.
        QTest::mouseClick(button(window, "OkBtn"), Qt::LeftButton);
        QVERIFY(window->isVisible()); // nothing to choose yet
        // Armed before New is clicked, because the click opens ShowForm modally and does not
        // return until it closes.
        whenModal("ShowForm", [&](QWidget *editorWindow) {
            button(editorWindow, "NewBtn")->click();
            QTest::keyClicks(part<QLineEdit>(editorWindow, "ShowName"), "County Show");
            button(editorWindow, "OkBtn")->click();
            button(editorWindow, "ExitBtn")->click();
        });
        button(window, "NewBtn")->click();
        auto *grid = part<DataGrid>(window, "wwDBGrid1");
        const QRect row = grid->visualRect(grid->currentIndex());
        // A double click on the new row picks it and closes the picker with success.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
    });
    QVERIFY(PickShowName(data(), name, number));
    QCOMPARE(name, QStringLiteral("County Show"));
    QVERIFY(number > 0);
}

void ListsTests::judgePickerCancelWritesOutput() {
    int judge = -1;
    whenModal("GetJudgeNameForm", [](QWidget *window) { QTest::keyClick(window, Qt::Key_Escape); });
    QVERIFY(!PickJudge(data(), judge));
    // Escape on an empty list cancels and writes 0.
    QCOMPARE(judge, 0); // no judges yet

    const int number = store->add(data().JudgesTable, {{"Judge", "Mrs Hill"}, {"UsedNum", 0}});
    // Cancel with one judge listed writes that judge's number, although the picker reports
    // failure.
    whenModal("GetJudgeNameForm", [](QWidget *window) { button(window, "CancelBtn")->click(); });
    QVERIFY(!PickJudge(data(), judge));
    QCOMPARE(judge, number);
}

void ListsTests::utilityEntriesOpenEditors_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("form");
    QTest::newRow("classes") << "ClassesMenu"
                             << "ClassForm";
    QTest::newRow("horses") << "HorsesMenu"
                            << "HorseForm";
    QTest::newRow("shows") << "ShowsMenu"
                           << "ShowForm";
    QTest::newRow("judges") << "JudgesMenu"
                            << "JudgeForm";
    QTest::newRow("points") << "PointsMenu"
                            << "PointSystemForm";
}

void ListsTests::utilityEntriesOpenEditors() {
    QFETCH(QString, entry);
    QFETCH(QString, form);
    // The fixture is dropped, and the application is started on an empty temporary folder instead.
    store.reset();
    QTemporaryDir folder;
    const std::unique_ptr<TMainForm> mainForm(startHaltrin(*qApp, folder.path()));
    QVERIFY(mainForm);
    // These hooks are replaced by empty lambdas, so those actions do nothing while the main window
    // runs.
    mainForm->hooks.TipsMenuClick = [] {};
    mainForm->hooks.RunSetupWizard = [] {};
    mainForm->hooks.AddUserMenuClick = [] {};
    QString opened;
    whenModal(form, [&](QWidget *window) {
        opened = window->objectName();
        button(window, "ExitBtn")->click();
    });
    // The action's editor opens modally and is closed at once by the body above, which records its
    // name.
    mainForm->findChild<QAction *>(entry)->trigger();
    QCOMPARE(opened, form);
}

// The grid reads only the rows it shows, so a long list opens and scrolls at once.
void ListsTests::largeListOpensQuickly() {
    // Inserts 5000 rows named "Horse 0001" to "Horse 5000" through raw SQL, padded to four digits
    // so that name order matches number order.
    data().database().exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO Horses (Horse, UsedNum) SELECT printf('Horse %04d', i), 0 FROM n");
    // The rows bypassed the table layer, so the write to Horses is reported here.
    data().database().noteWrite("Horses");
    QElapsedTimer timer;
    timer.start();
    qint64 opened = 0;
    inEditor(editor("horses"), [&](QWidget *window) {
        opened = timer.elapsed();
        auto *grid = part<DataGrid>(window, "HorseGrid");
        QCOMPARE(grid->model()->rowCount(), 5000);
        // Ctrl+End must reach the last row, "Horse 5000".
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(data().HorsesTable->asString("Horse"), QStringLiteral("Horse 5000"));
        grid->verticalScrollBar()->setValue(2500);
        QApplication::processEvents();
    });
    // Timings are only logged; no limit is checked.
    qInfo("5000 horses: open %lld ms, open, scroll and close %lld ms", opened, timer.elapsed());
}

QTEST_MAIN(ListsTests)
#include "lists_tests.moc"
