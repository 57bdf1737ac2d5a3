// The show results: place texts, the description of a class, the points window.
#include "AppTestKit.h"
#include "ResultsDriver.h"
#include "StoreFixture.h"
#include "app/Main.h"
#include "app/Windows.h"
#include "base/Dates.h"
#include "base/Places.h"
#include "base/StringRes.h"
#include "results/CalcPoints.h"
#include "results/ClassDescription.h"
#include "results/EditClassInShow.h"
#include "results/EditShows.h"
#include "results/GetShowDate.h"
#include "results/ResultsRules.h"
#include "results/ShowResults.h"
#include "store/Usage.h"
#include "ui/ColumnsLabel.h"
#include "ui/DataGrid.h"
#include "ui/Hooks.h"
#include "ui/ImageLists.h"
#include "ui/Msg.h"
#include "ui/PictureButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTimer>

// Fails with the faults found when the usage counters or the show dates are not sound.
#define VERIFY_SOUND(data)                                                                         \
    do {                                                                                           \
        const QStringList faults = counterFaults(data);                                            \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("; ")));                                 \
    } while (false)

namespace {

// Runs a check on the modal window that opens next, then closes it.
void onNextModal(const std::function<void(QWidget *)> &check) {
    // The check is queued with a zero-delay timer so that it runs only once the event loop is
    // turning, which is after the modal window's own loop has started; by then that window is the
    // active modal widget. Closing the window afterwards ends its modal loop and lets the call
    // that opened it return.
    QTimer::singleShot(0, [check] {
        QWidget *window = QApplication::activeModalWidget();
        QVERIFY(window);
        check(window);
        window->close();
    });
}

// Anna rides at one show on one date; the classes are given as (class, place, point system).
struct PointsFixture {
    explicit PointsFixture(StoreFixture &store) : store(store) {
        // The fixture gets one show, three classes and the user Anna. Anna has one date, with show
        // 1 and a third argument of 3. Classes are numbered in the order they are added, so class
        // 1 is Trail, 2 is Hunter and 3 is Walk-Trot.
        TDataModule1 &data = store.data();
        // The show list's range is cancelled before the show is added, as Book and the random run
        // also do before adding shows.
        data.ShowTable->cancelRange();
        store.add(data.ShowTable, {{"Show", "Maple Leaf Classic"}});
        for (const char *name : {"Trail", "Hunter", "Walk-Trot"})
            store.add(data.ClassTable, {{"Class", name}});
        anna = store.addUser("Anna");
        store.addShowDate(anna, day, 1, 3);
    }
    void addClasses(const QList<std::array<int, 3>> &classes) {
        // Each triple becomes one class row of Anna's date, given as class number, place and point
        // system. The horse, judge and rider count are left to the store fixture.
        for (const auto &[classNum, place, system] : classes)
            store.addResult(anna, day, 1, classNum, place, system);
        store.data().UserShowTable->first(); // which narrows the results and the show
    }
    StoreFixture &store;
    int anna = 0;
    const QDate day{2026, 5, 9};
};

// One class as the book fixture stores it.
struct ClassRow {
    // The fields appear in the order the brace lists in the tests use, for example {1, 1, 2, 5, 1,
    // 1}. That is class, horse, place, riders, judge, point system. judge and pointSystem are
    // QVariant so that a row can store a null judge or point system.
    int classNum, horseNum, place, riders;
    QVariant judge, pointSystem;
};

// Anna's and Bob's record book: two shows, three classes, two horses, two judges and the three
// point systems; rows added through it keep their usage counters. The results window is made
// (not shown) for the chosen user.
struct Book {
    // The lists are filled in a fixed order, so row numbers follow it: Shows 1 and 2, Classes 1 to
    // 3, Horses 1 and 2, Judges 1 and 2. The usage counters that the tests compare are keyed by
    // these numbers.
    Book() : data(store.data()) {
        data.ShowTable->cancelRange();
        for (const char *name : {"Maple Leaf Classic", "Spruce Meadows"})
            store.add(data.ShowTable, {{"Show", name}});
        for (const char *name : {"Trail", "Hunter", "Walk-Trot"})
            store.add(data.ClassTable, {{"Class", name}});
        for (const char *name : {"Dusty", "Pepper"})
            store.add(data.HorsesTable, {{"Horse", name}});
        for (const char *name : {"Susan Park", "Tom O'Reilly"})
            store.add(data.JudgesTable, {{"Judge", name}});
        store.addUser("Anna");
        store.addUser("Bob");
        choose("Anna");
    }
    void choose(const QString &name) {
        // The old window is destroyed before the user changes, so a window never outlives the user
        // it was made for. The new window starts on the user's first date, as the
        // emptyViewFollowsTheDate and pointsOfTheShowInTheYear tests rely on.
        window.reset();
        // QVERIFY inside a void member returns from this member only. A failed choice leaves the
        // window empty, and the test's later checks then fail on it.
        QVERIFY(store.chooseUser(name));
        window = std::make_unique<TShowResultsForm>(data, hooks);
        window->openOnFirstDate();
    }
    // Adds a date of the user, who becomes the current user, so that the new rows are in range.
    void addDate(const QString &userName, const QDate &date, int show, const QVariant &judge,
                 int pointSystem, const QList<ClassRow> &classes = {}) {
        QVERIFY(store.chooseUser(userName));
        // The user number is read from the current user row, which chooseUser has just moved to.
        const QVariant user = data.UserTable->value("UserNum");
        store.add(data.UserShowTable, {{"UserNum", user},
                                       {"Date", date},
                                       {"ShowNum", show},
                                       {"JudgeNum", judge},
                                       {"PointSystemNum", pointSystem}});
        // Rows written straight to the tables bypass the windows, so their counters are raised
        // here by hand. The date's references are compared against a blank set of references,
        // which adds one use to each show, judge and point system row that the date names.
        countChanges(data, newShowReferences(), showReferences(*data.UserShowTable));
        for (const ClassRow &row : classes) {
            store.add(data.ResultsTable, {{"UserNum", user},
                                          {"Date", date},
                                          {"ShowNum", show},
                                          {"ClassNum", row.classNum},
                                          {"HorseNum", row.horseNum},
                                          {"Place", row.place},
                                          {"NumRiders", row.riders},
                                          {"JudgeNum", row.judge},
                                          {"PointSystemNum", row.pointSystem}});
            // The same counting is done for each class. Its horse, class, judge and point system
            // each gain one use, but only where the number finds a row (see the counting test).
            countChanges(data, newClassReferences(), classReferences(*data.ResultsTable));
        }
    }
    // Every usage counter, by list and number.
    QMap<QString, int> counters() {
        // IFNULL makes a counter that was never set read as 0. Keys join the list and the rowid,
        // for example "Judges 2", which is the form the tests use to adjust expected maps.
        QMap<QString, int> used;
        for (const char *table : {"Shows", "Classes", "Horses", "Judges", "PointSystems"}) {
            Statement query = data.database().prepare(
                QStringLiteral("SELECT rowid, IFNULL(UsedNum, 0) FROM %1").arg(table));
            while (query.step())
                used[QStringLiteral("%1 %2").arg(table, query.column(0).toString())] =
                    query.column(1).toInt();
        }
        return used;
    }
    int rows(const char *table) {
        // The count of rows across the whole table, for every user, unlike recordCount on a table
        // that is narrowed to the current user or date.
        Statement query =
            data.database().prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        query.step();
        return query.column(0).toInt();
    }
    template <typename T = QWidget> T *part(const char *name) {
        T *found = window->findChild<T *>(QLatin1String(name));
        // A missing child aborts the run at once with its name, instead of failing later on a null
        // pointer.
        if (!found)
            qFatal("no component %s", name);
        return found;
    }
    bool enabled(const char *name) { return part<QAbstractButton>(name)->isEnabled(); }
    // isVisibleTo asks about visibility relative to the window itself. The answer is meaningful
    // even though most tests never show the window.
    bool shown(const char *name) { return part(name)->isVisibleTo(window.get()); }

    // store is declared before data, so it is built first and data can bind to the store's module
    // in the constructor's initialiser list.
    StoreFixture store;
    TDataModule1 &data;
    Hooks hooks;
    // Held by pointer so that choose can replace the window for another user.
    std::unique_ptr<TShowResultsForm> window;
};

// Chooses the row of that name in an open picker with Ok, or cancels it when the name is empty.
void answerPicker(ModalDriver &driver, TDataModule1 &data, const char *picker,
                  Table *TDataModule1::*list, const QString &name) {
    driver.expect(picker, [&driver, &data, list, name](QWidget *window) {
        // Ok is pressed only when the name is given and findKey finds it. An unknown name
        // therefore cancels the picker just as an empty name does.
        const bool pick = !name.isEmpty() && (data.*list)->findKey({name});
        driver.click(window, pick ? "OkBtn" : "CancelBtn");
    });
}

// The steps that answer New Show up to the editor: the date, then the show, the judge and the
// point system by name (an empty name cancels that picker).
void answerNewShow(ModalDriver &driver, TDataModule1 &data, const QDate &date, const QString &show,
                   const QString &judge = {}, const QString &pointSystem = {}) {
    // The expectations are queued in the order the windows open: the date dialog first, then the
    // three pickers. The lambdas hold the driver by reference, so it must outlive the click that
    // opens them.
    driver.expect("GetShowDateForm", [&driver, date](QWidget *window) {
        window->findChild<QDateEdit *>("DateEdit")->setDate(date);
        driver.click(window, "OkBtn");
    });
    answerPicker(driver, data, "GetShowNameForm", &TDataModule1::ShowTable, show);
    answerPicker(driver, data, "GetJudgeNameForm", &TDataModule1::JudgesTable, judge);
    answerPicker(driver, data, "GetPointSystemForm", &TDataModule1::PointSystemsTable, pointSystem);
}

// The steps that add one class in the open editor.
void answerAddClass(ModalDriver &driver, TDataModule1 &data, int classNum, int horseNum,
                    int place = 1, int riders = 5) {
    driver.expect("EditShowForm", [&driver](QWidget *window) { driver.click(window, "NewBtn"); });
    // The class form edits the current row of ResultsTable, so the fields are set on that table
    // directly before Ok. The other captures are copied, so the lambda stays valid after this
    // function returns.
    driver.expect("EditClassInShowForm", [=, &driver, &data](QWidget *window) {
        Table *row = data.ResultsTable;
        row->setValue("ClassNum", classNum);
        row->setValue("HorseNum", horseNum);
        row->setValue("Place", place);
        row->setValue("NumRiders", riders);
        driver.click(window, "OkBtn");
    });
}

// The step that ends the editor with one of its buttons, or with the close box.
void answerEditorEnd(ModalDriver &driver, const char *button) {
    driver.expect("EditShowForm", [&driver, button](QWidget *window) {
        // A null button means the close box, which leads the editor to ask whether to save, as the
        // closeBox test checks.
        if (button)
            driver.click(window, button);
        else
            driver.close(window);
    });
}

// A restless user of the show results: answers every window the results window opens at
// random, from a fixed seed.
class RandomRider {
public:
    RandomRider(ModalDriver &driver, TDataModule1 &data, quint32 seed)
        : driver(driver), data_(data), random(seed) {
        // The fallback handles every window that no queued expectation claims. The random run
        // queues none, so every window in that run reaches act.
        driver.setFallback([this](QWidget *window) { act(window); });
        setMsgResponder([this](const QString &, quint16 buttons) {
            // Messages that offer no Yes are answered Ok. Yes-or-No questions get Yes 60 times in
            // 100 and No otherwise.
            if (!(buttons & MsgButton::Yes))
                return int(MsgResult::Ok);
            return chance(60) ? int(MsgResult::Yes) : int(MsgResult::No);
        });
    }
    // The responder captures this, so it is cleared before the rider goes away. Otherwise a later
    // message would call into a destroyed object.
    ~RandomRider() { setMsgResponder(nullptr); }

    // bounded(100) gives 0 to 99, so chance(p) is true for p of the 100 values. chance(0) is never
    // true and chance(100) always is.
    bool chance(int percent) { return int(random.bounded(100)) < percent; }
    // A zero or negative limit gives 0 without asking the generator. This covers counts taken from
    // empty lists.
    int below(int limit) { return limit > 0 ? int(random.bounded(limit)) : 0; }

private:
    TDataModule1 &data() { return data_; }

    // A number of the list: mostly one of its rows, sometimes none or one that finds no row.
    QVariant numberIn(Table *list, const char *field) {
        const int count = list->recordCount();
        // valueAt takes a zero-based index, so below(count) covers every row. In the remaining 15
        // per cent, half the time the number is null, and otherwise it is 0 or 999.
        if (count > 0 && chance(85))
            return list->valueAt(below(count), field);
        return chance(50) ? QVariant() : QVariant(chance(50) ? 0 : 999);
    }

    void pickIn(QWidget *window, Table *list, int percent) {
        const int count = list->recordCount();
        if (count > 0 && chance(percent)) {
            // moveToRecord is one-based, which is why 1 is added here while numberIn passes the
            // raw index.
            list->moveToRecord(1 + below(count));
            driver.click(window, "OkBtn");
        } else {
            driver.click(window, "CancelBtn");
        }
    }

    void addListRow(QWidget *window, Table *list, const char *nameField) {
        list->insert();
        // The counter makes each new entry's name distinct across the whole run: "Entry 1", "Entry
        // 2" and so on.
        list->setValue(nameField, QStringLiteral("Entry %1").arg(++names));
        list->post();
        // The list window is closed with its close box after the row has been posted directly to
        // its table.
        driver.close(window);
    }

    void fillClass(QWidget *window) {
        Table *row = data().ResultsTable;
        row->setValue("ClassNum", numberIn(data().ClassTable, "ClassNum"));
        row->setValue("HorseNum", numberIn(data().HorsesTable, "HorseNum"));
        row->setValue("JudgeNum", numberIn(data().JudgesTable, "JudgeNum"));
        row->setValue("PointSystemNum", numberIn(data().PointSystemsTable, "PointSystemNum"));
        // place runs from 0 to 8. Riders run from one below the place to two above it, with a
        // floor of 1. Place 5 with below(4) giving 0 yields 4 riders, so the entry check for a
        // place above the riders is reached often.
        const int place = below(9);
        row->setValue("Place", place);
        row->setValue("NumRiders", qMax(1, place + below(4) - 1));
        // Of 100 values, 0 to 5 press New Class, 6 to 9 New Horse, 10 to 84 Ok and 85 to 99
        // Cancel.
        const int choice = below(100);
        driver.click(window, choice < 6    ? "NewClassBtn"
                             : choice < 10 ? "NewHorseBtn"
                             : choice < 85 ? "OkBtn"
                                           : "CancelBtn");
    }

    void editShow(QWidget *window) {
        Table *classes = data().ResultsTable;
        const bool hasClasses = !classes->isEmpty();
        // The post-decrement tests the value before it drops. A budget of 0 therefore ends the
        // editor at once. The budget is set only by the date dialog, so an editor opened by Change
        // Show often starts at or below 0 and ends immediately.
        if (editorSteps-- <= 0) {
            // 0 to 14 use the close box, 15 to 69 Ok and 70 to 99 Cancel.
            const int end = below(100);
            if (end < 15)
                driver.close(window);
            else
                driver.click(window, end < 70 ? "OkBtn" : "CancelBtn");
            return;
        }
        const int choice = below(100);
        // The row is moved first, and only for the values that go on to Edit (40 to 59) or Delete
        // (60 to 74), so those act on a random class.
        if (hasClasses && choice >= 40 && choice < 75)
            classes->moveToRecord(1 + below(classes->recordCount()));
        // An editor without classes always adds one, whatever value was drawn.
        if (choice < 40 || !hasClasses)
            driver.click(window, "NewBtn");
        else if (choice < 60)
            driver.click(window, "EditBtn");
        else if (choice < 75)
            driver.click(window, "DelBtn");
        else if (choice < 85)
            data().UserShowTable->setValue("JudgeNum", numberIn(data().JudgesTable, "JudgeNum"));
        else if (choice < 93)
            data().UserShowTable->setValue("PointSystemNum",
                                           numberIn(data().PointSystemsTable, "PointSystemNum"));
        else
            driver.click(window, choice < 97 ? "NewJudgeBtn" : "NewPointSysBtn");
    }

    void act(QWidget *window) {
        // Windows are told apart by object name. Any window this list does not name is closed with
        // its close box.
        const QString name = window->objectName();
        if (name == "GetShowDateForm") {
            // Dates fall on weekly steps from 2025-03-01, 40 possible in all, so the run keeps
            // meeting dates a user already has.
            window->findChild<QDateEdit *>("DateEdit")
                ->setDate(QDate(2025, 3, 1).addDays(7 * below(40)));
            // This sets how many editor actions the coming New Show will take before it ends; see
            // editShow.
            editorSteps = below(7);
            driver.click(window, chance(92) ? "OkBtn" : "CancelBtn");
        } else if (name == "GetShowNameForm") {
            pickIn(window, data().ShowTable, 92);
        } else if (name == "GetJudgeNameForm") {
            pickIn(window, data().JudgesTable, 75);
        } else if (name == "GetPointSystemForm") {
            pickIn(window, data().PointSystemsTable, 75);
        } else if (name == "EditShowForm") {
            editShow(window);
        } else if (name == "EditClassInShowForm") {
            fillClass(window);
        } else if (name == "ClassForm") {
            addListRow(window, data().ClassTable, "Class");
        } else if (name == "HorseForm") {
            addListRow(window, data().HorsesTable, "Horse");
        } else if (name == "JudgeForm") {
            addListRow(window, data().JudgesTable, "Judge");
        } else if (name == "PointSystemForm") {
            addListRow(window, data().PointSystemsTable, "PointSystem");
        } else {
            driver.close(window);
        }
    }

    ModalDriver &driver;
    TDataModule1 &data_;
    QRandomGenerator random;
    int editorSteps = 0;
    int names = 0;
};

// Presses a key as the user would: to the open drop-down list when there is one, else to the
// focused control. A word names a key ("Up", "F4", "Return"); anything else is typed.
void pressAsUser(const QString &keys) {
    // Only these five words are keys. Any other piece, such as "s" or "27", is typed as text.
    static const QMap<QString, Qt::Key> named{{"Up", Qt::Key_Up},
                                              {"Down", Qt::Key_Down},
                                              {"F4", Qt::Key_F4},
                                              {"Return", Qt::Key_Return},
                                              {"Escape", Qt::Key_Escape}};
    // Pieces are separated by spaces and sent one after another, so "F4 Up" opens the list and
    // then moves within it. The target is looked up again for each piece because a key may open or
    // close a popup.
    for (const QString &key : keys.split(' ', Qt::SkipEmptyParts)) {
        QWidget *popup = QApplication::activePopupWidget();
        // While a drop-down is open the keys go to its focused child, or to the popup itself if it
        // has none. Otherwise they go to the application's focused widget.
        QWidget *target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup)
                                : QApplication::focusWidget();
        if (named.contains(key))
            QTest::keyClick(target, named[key]);
        else
            QTest::keyClicks(target, key);
    }
}

} // namespace

// Qt Test runs each private slot as a test. A slot named X_data supplies the rows that X reads
// with QFETCH, and X runs once per row.
class ResultsTests : public QObject {
    Q_OBJECT

private slots:
    // The results window's buttons, from what the window sees of its dates.
    void buttonRules_data() {
        QTest::addColumn<ResultsFacts>("facts");
        QTest::addColumn<ResultsButtons>("expected");
        // Every fact is true in middle. Each later row copies it and turns off only the facts it
        // names, so the expected buttons show what each fact alone turns off.
        const ResultsFacts middle{.browsing = true,
                                  .hasDates = true,
                                  .hasClasses = true,
                                  .canPrint = true,
                                  .afterFirst = true,
                                  .beforeLast = true};
        QTest::newRow("no dates") << ResultsFacts{.browsing = true, .canPrint = true}
                                  << ResultsButtons{true,  false, false, true,
                                                    false, false, false, false};
        QTest::newRow("a date in the middle")
            << middle << ResultsButtons{true, true, true, true, true, true, true, true};
        ResultsFacts first = middle;
        first.afterFirst = false;
        first.hasClasses = false;
        QTest::newRow("the first date, without classes")
            << first << ResultsButtons{true, true, true, true, false, false, false, true};
        ResultsFacts noPrinting = middle;
        noPrinting.canPrint = false;
        noPrinting.beforeLast = false;
        QTest::newRow("the last date, printing not plugged in")
            << noPrinting << ResultsButtons{true, true, true, true, true, false, true, false};
        ResultsFacts editing = middle;
        editing.browsing = false;
        // With browsing off, all eight buttons are off whatever the other facts say.
        QTest::newRow("a date being changed")
            << editing << ResultsButtons{false, false, false, false, false, false, false, false};
    }
    void buttonRules() {
        QFETCH(ResultsFacts, facts);
        QFETCH(ResultsButtons, expected);
        QVERIFY(resultsButtons(facts) == expected);
    }

    void ordinalSuffix_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("placeText");
        QTest::newRow("1") << 1 << "1st Place";
        QTest::newRow("2") << 2 << "2nd Place";
        QTest::newRow("3") << 3 << "3rd Place";
        QTest::newRow("4") << 4 << "4th Place";
        QTest::newRow("8") << 8 << "8th Place";
        QTest::newRow("10") << 10 << "10th Place";
        // 11, 0 and -2 get no suffix at all, while 10 still gets "th".
        QTest::newRow("11") << 11 << "11 Place";
        QTest::newRow("0") << 0 << "0 Place";
        QTest::newRow("-2") << -2 << "-2 Place";
    }
    void ordinalSuffix() {
        QFETCH(int, number);
        QFETCH(QString, placeText);
        QCOMPARE(Places::PlaceText(number), placeText);
    }

    void describeClass_data() {
        QTest::addColumn<QVariant>("place");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("horse");
        QTest::addColumn<int>("riders");
        QTest::addColumn<QString>("judge");
        QTest::addColumn<QString>("text");
        QTest::newRow("everything")
            << QVariant(3) << "4 Points"
            << "Dusty" << 12 << "Susan Park"
            << "I came in 3rd Place\r\rI got 4 Points\r\rThe Horse I was Riding on was\rDusty"
               "\r\rThere were 12 Riders in the Class\r\rThe Judge for this Class was\rSusan Park";
        // Place 0 gives only the did-not-place sentence. No points, horse, rider count or judge
        // follow when none is given.
        QTest::newRow("did not place") << QVariant(0) << ""
                                       << "" << 0 << ""
                                       << "I did not Place";
        QTest::newRow("one point") << QVariant(6) << "1 Point"
                                   << "" << 0 << ""
                                   << "I came in 6th Place\r\rI got 1 Point";
        QTest::newRow("one rider") << QVariant(1) << ""
                                   << "" << 1 << ""
                                   << "I came in 1st Place\r\rThere was 1 Rider in the Class";
        // A null place adds no place sentence, yet the text still starts with the blank-line
        // separator before the horse.
        QTest::newRow("no place") << QVariant() << ""
                                  << "Pepper" << 0 << ""
                                  << "\r\rThe Horse I was Riding on was\rPepper";
    }
    void describeClass() {
        QFETCH(QVariant, place);
        QFETCH(QString, points);
        QFETCH(QString, horse);
        QFETCH(int, riders);
        QFETCH(QString, judge);
        QFETCH(QString, text);
        // An empty string in the table stands for a missing fact, which describeClass receives as
        // nullopt.
        auto given = [](const QString &value) {
            return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        };
        QCOMPARE(::describeClass({place, given(points), given(horse), riders, given(judge)}), text);
    }

    // The facts come from the class's lists; missing rows and point systems 0 and 1 say nothing.
    void factsOfTheCurrentClass_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("points");
        QTest::newRow("8-point system, 3rd") << 3 << 3 << "6 Points";
        QTest::newRow("6-point system, 7th") << 7 << 2 << "0 Points";
        QTest::newRow("points are not used") << 1 << 1 << "";
        QTest::newRow("did not place") << 0 << 3 << "";
        QTest::newRow("system gone") << 1 << 42 << "";
    }
    void factsOfTheCurrentClass() {
        QFETCH(int, place);
        QFETCH(int, system);
        QFETCH(QString, points);
        StoreFixture store;
        PointsFixture fixture(store);
        TDataModule1 &data = store.data();
        // The horse and judge are added after the fixture's lists, so they take the next free
        // numbers. Those numbers are returned and written into the class.
        const int dusty = store.add(data.HorsesTable, {{"Horse", "Dusty"}});
        const int judge = store.add(data.JudgesTable, {{"Judge", "Tom O'Reilly"}});
        fixture.addClasses({{1, place, system}});
        data.ResultsTable->edit();
        data.ResultsTable->setValue("HorseNum", dusty);
        // The "system gone" row also gives the class judge 99, which finds no row. The same row
        // therefore checks that a missing judge row yields no judge.
        data.ResultsTable->setValue("JudgeNum", system == 42 ? 99 : judge);
        data.ResultsTable->post();
        // facts.horse is expected in every row, so a missing point system or no place takes away
        // only the points.
        const ClassFacts facts = factsOfCurrentClass(data);
        QCOMPARE(facts.points.value_or(QString()), points);
        QCOMPARE(facts.horse.value_or(QString()), QString("Dusty"));
        QCOMPARE(facts.judge.has_value(), system != 42);
        QCOMPARE(facts.place, QVariant(place));
    }

    void pointsWindowGroupsByClassAndTotals() {
        StoreFixture store;
        PointsFixture fixture(store);
        // Trail holds two classes under the 8-point system, 2nd and not placed, and Hunter one at
        // 1st. Walk-Trot's class uses system 1, which earns no points, so it is left out. That
        // gives 3 rows and 8 + 7 + 0 = 15.
        fixture.addClasses({{2, 1, 3}, {1, 2, 3}, {1, 0, 3}, {3, 1, 1}});
        onNextModal([](QWidget *window) {
            QCOMPARE(window->objectName(), QString("CalcPointsForm"));
            QCOMPARE(window->findChild<QLabel *>("ShowTitleLabel")->text(),
                     QString("Maple Leaf Classic"));
            auto *grid = window->findChild<DataGrid *>("CalcPointGrid");
            QVERIFY(grid->isVisibleTo(window));
            QVERIFY(!window->findChild<QLabel *>("NoDataLabel")->isVisibleTo(window));
            QAbstractItemModel *model = grid->model();
            QCOMPARE(model->rowCount(), 3);
            QCOMPARE(model->index(0, 1).data().toString(), QString("Trail"));
            // Rows of the same class sit together, and only the first of them carries the class
            // name.
            QCOMPARE(model->index(1, 1).data().toString(), QString()); // not repeated
            QCOMPARE(model->index(2, 1).data().toString(), QString("Hunter"));
            QCOMPARE(model->index(1, 2).data().toString(), QString()); // did not place
            QCOMPARE(grid->footerTexts(), QStringList({"", "Total Show Points", "15"}));
            QVERIFY(!grid->verticalScrollBar()->isVisibleTo(grid));
        });
        // ExecuteCalcPoints returns once onNextModal has closed the window.
        ExecuteCalcPoints(store.data(), Hooks(), nullptr);
        // The points query is closed again once the window is gone.
        QVERIFY(!store.data().PointQuery->active()); // closed with the window
    }

    void pointsWindowScrollBarAboveThirteenRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("scrollBar");
        QTest::newRow("13") << 13 << false;
        QTest::newRow("14") << 14 << true;
    }
    void pointsWindowScrollBarAboveThirteenRows() {
        QFETCH(int, rows);
        QFETCH(bool, scrollBar);
        StoreFixture store;
        PointsFixture fixture(store);
        // Each row is the same 1st place in Trail under system 2, so only the number of rows
        // changes between the cases.
        fixture.addClasses(QList<std::array<int, 3>>(rows, {1, 1, 2}));
        onNextModal([scrollBar](QWidget *window) {
            auto *grid = window->findChild<DataGrid *>("CalcPointGrid");
            QCOMPARE(grid->verticalScrollBar()->isVisibleTo(grid), scrollBar);
        });
        ExecuteCalcPoints(store.data(), Hooks(), nullptr);
    }

    void pointsWindowWithoutPoints() {
        StoreFixture store;
        PointsFixture fixture(store);
        // One class under point system 1 earns nothing, so the window shows its message instead of
        // the grid.
        fixture.addClasses({{1, 1, 1}});
        onNextModal([](QWidget *window) {
            QVERIFY(!window->findChild<DataGrid *>("CalcPointGrid")->isVisibleTo(window));
            QLabel *noData = window->findChild<QLabel *>("NoDataLabel");
            QVERIFY(noData->isVisibleTo(window));
            QCOMPARE(noData->text(), QString("No Points\nHave been earned yet"));
            for (const char *caption : {"DateCaption", "ClassNameCaption", "PointsCaption"})
                QVERIFY2(!window->findChild<QLabel *>(caption)->isVisibleTo(window), caption);
        });
        ExecuteCalcPoints(store.data(), Hooks(), nullptr);
    }

    // A user without show dates: only New Show can be used.
    void emptyBook() {
        Book book;
        QVERIFY(book.shown("NoDataLabel"));
        QVERIFY(!book.shown("ResultsGrid"));
        // The label's plain text lays out both columns with spaces and a line break.
        QCOMPARE(book.part<QLabel>("NoDataLabel")->text(),
                 QString("No Show Results             Click New Show\n"
                         "Entered Yet                      To Add a Show"));
        // The message stands in two columns of two lines, each part whole inside the label.
        auto *noData = book.part<ColumnsLabel>("NoDataLabel");
        QCOMPARE(noData->columns(), QList<QStringList>({{"No Show Results", "Entered Yet"},
                                                        {"Click New Show", "To Add a Show"}}));
        for (int line = 0; line < 2; ++line) {
            // Each of the four parts lies wholly inside the label.
            QVERIFY(noData->rect().contains(noData->partRect(0, line)));
            QVERIFY(noData->rect().contains(noData->partRect(1, line)));
            // The first column ends left of where the second begins, on both lines, since line and
            // 1 - line pair each line with the other.
            QVERIFY(noData->partRect(0, line).right() < noData->partRect(1, 1 - line).left());
            // Here the loop variable is used as the column, so in each column the first line ends
            // above the second.
            QVERIFY(noData->partRect(line, 0).bottom() < noData->partRect(line, 1).top());
        }
        QCOMPARE(book.part<QLabel>("ShowTitleLabel")->text(), QString());
        QCOMPARE(book.part<QLabel>("ResultsLabel")->text(), QString());
        QCOMPARE(book.part<QLabel>("ShowResultsLabel")->text(), QString("Anna's "));
        QVERIFY(book.enabled("NewBtn"));
        for (const char *name : {"EditBtn", "DelBtn", "PrintBtn", "PointBtn", "PrevBtn", "NextBtn"})
            QVERIFY2(!book.enabled(name), name);
        // With no dates, both marks are null dates.
        QVERIFY(book.window->FirstMark.isNull() && book.window->LastMark.isNull());
    }

    void headingShowsTheWholeName_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("short") << "Cleo";
        QTest::newRow("30 characters") << "Anna-Marguerite Fitzgerald-Lee";
        QTest::newRow("30 wide letters") << QString(30, QLatin1Char('W'));
    }
    // "<name>'s Show Results" reads whole on the right page for a name of any length, clear of
    // the show's title on the left page.
    void headingShowsTheWholeName() {
        QFETCH(QString, name);
        Book book;
        // A third user is added with the row's name, and the window is remade for that user.
        book.store.addUser(name);
        book.choose(name);
        book.window->show();
        auto *owner = book.part<QLabel>("ShowResultsLabel");
        auto *caption = book.part<QLabel>("ShowResultsCaption");
        // The left page gets a title so the heading's clearance from it can be measured.
        book.part<QLabel>("ShowTitleLabel")->setText(QStringLiteral("Maple Leaf Classic"));
        QCOMPARE(owner->text(), name + QStringLiteral("'s "));
        QCOMPARE(crowding(owner), QStringList());
        QCOMPARE(crowding(caption), QStringList());
        QCOMPARE(owner->font(), caption->font());
        QVERIFY(owner->geometry().left() > book.part("ShowTitleLabel")->geometry().right());
        QVERIFY(caption->geometry().right() < book.window->width());
    }

    void selectionReachesRightEdge_data() {
        QTest::addColumn<int>("classes");
        QTest::newRow("without scroll bar") << 3;
        QTest::newRow("with scroll bar") << 12;
    }
    // The highlighted class's bar spans the whole width of the list.
    void selectionReachesRightEdge() {
        QFETCH(int, classes);
        Book book;
        QList<ClassRow> rows;
        // Classes cycle through 1, 2 and 3. Twelve of them fill the list past its height, which
        // brings in the scroll bar.
        for (int row = 0; row < classes; ++row)
            rows.append({1 + row % 3, 1, 1, 5, 1, 1});
        book.addDate("Anna", {2026, 5, 1}, 1, 1, 1, rows);
        book.choose("Anna");
        book.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(book.window.get()));
        auto *grid = book.part<DataGrid>("ResultsGrid");
        const QRect bar = grid->visualRect(grid->model()->index(grid->currentIndex().row(), 0));
        // The viewport excludes the scroll bar, so the bar's last pixel must meet the viewport's
        // right edge in both cases.
        QCOMPARE(bar.right(), grid->viewport()->width() - 1);
    }

    // Dates added through New Show move the marks and the Previous and Next buttons.
    void newDatesMoveTheMarks() {
        Book book;
        const QDate june(2026, 6, 1), july(2026, 7, 1), may(2026, 5, 1);
        // The first date is June, at show 1, with one class of class 1 and horse 2.
        book.addDate("Anna", june, 1, 1, 1, {{1, 1, 2, 5, 1, 1}});
        book.choose("Anna");
        QVERIFY(!book.enabled("PrevBtn") && !book.enabled("NextBtn"));
        QCOMPARE(book.part<QLabel>("ShowTitleLabel")->text(), QString("Maple Leaf Classic"));

        ModalDriver driver;
        const MessageLog messages;
        // The New Show answers are queued before the click that triggers them. NewBtnClick runs
        // the whole chain and returns once the editor has closed.
        answerNewShow(driver, book.data, july, "Spruce Meadows", "Tom O'Reilly",
                      "First Place gets 8 Points");
        answerAddClass(driver, book.data, 2, 2);
        answerEditorEnd(driver, "OkBtn");
        book.window->NewBtnClick();
        QVERIFY(driver.done());
        // A date added after the existing ones becomes both the current and the last mark, so Next
        // is off and Previous is on.
        QCOMPARE(book.window->CurrentMark, july);
        QCOMPARE(book.window->LastMark, july);
        QCOMPARE(book.window->FirstMark, june);
        QVERIFY(book.enabled("PrevBtn") && !book.enabled("NextBtn"));
        QCOMPARE(book.part<QLabel>("ShowTitleLabel")->text(), QString("Spruce Meadows"));
        QCOMPARE(book.part<QComboBox>("DateSelector")->currentText(), dateText(july));
        // 0 steps back and 1 steps forward. Going back from July to June turns Previous off and
        // Next on.
        book.window->PrevNextBtnClick(0);
        QVERIFY(!book.enabled("PrevBtn") && book.enabled("NextBtn"));

        // The judge and point system pickers are cancelled this time, and the date is still saved
        // with its class.
        answerNewShow(driver, book.data, may, "Maple Leaf Classic");
        answerAddClass(driver, book.data, 1, 1);
        answerEditorEnd(driver, "OkBtn");
        book.window->NewBtnClick();
        // A date before all others moves the first mark, and the selector then lists all three
        // dates.
        QCOMPARE(book.window->FirstMark, may);
        QCOMPARE(book.part<QComboBox>("DateSelector")->count(), 3);
        // The default MessageLog records every message, and none may appear while dates are added
        // this way.
        QVERIFY(messages.texts.isEmpty());
        VERIFY_SOUND(book.data);
    }

    void deleteDate_data() {
        QTest::addColumn<int>("deleted"); // from 0
        QTest::addColumn<int>("dates");
        QTest::addColumn<int>("currentAfter"); // -1: none left
        QTest::newRow("first") << 0 << 3 << 1;
        QTest::newRow("middle") << 1 << 3 << 2;
        QTest::newRow("last") << 2 << 3 << 1;
        QTest::newRow("only") << 0 << 1 << -1;
    }
    // Deleting a date takes back exactly the references of the date and its three classes.
    void deleteDate() {
        QFETCH(int, deleted);
        QFETCH(int, dates);
        QFETCH(int, currentAfter);
        Book book;
        const QList<QDate> days{{2026, 5, 1}, {2026, 6, 1}, {2026, 7, 1}};
        // Every Anna date uses judge 2 and point system 3, with shows alternating 1, 2, 1. Only
        // the date to be deleted gets all three classes; the others get just the third class.
        for (int i = 0; i < dates; ++i) {
            const QList<ClassRow> classes{
                {1, 1, 1, 5, 1, 3}, {2, 2, 0, 5, QVariant(), 2}, {3, 1, 4, 5, 2, 1}};
            book.addDate("Anna", days[i], 1 + i % 2, 2, 3, i == deleted ? classes : classes.mid(2));
        }
        // Bob has a date on the very day being deleted. Deleting it must not touch his rows.
        book.addDate("Bob", days[deleted], 1, 1, 1, {{1, 1, 1, 5, 1, 3}});
        book.choose("Anna");
        const QMap<QString, int> before = book.counters();
        // moveToRecord is one-based, so row deleted + 1 is the date at index deleted.
        book.data.UserShowTable->moveToRecord(deleted + 1);

        const MessageLog messages(MsgResult::Yes);
        book.window->DelBtnClick();
        QCOMPARE(messages.texts,
                 QStringList({"Do you want to Delete this Show and all of it's Classes?"}));
        QMap<QString, int> expected = before;
        // The date's classes give up class 1, 2 and 3, horses 1, 2 and 1, judges 1 and 2 (the
        // second class has none) and point systems 3, 2 and 1. The date itself gives up judge 2
        // and point system 3.
        for (const char *taken : {"Classes 1", "Classes 2", "Classes 3", "Horses 1", "Horses 2",
                                  "Horses 1", "Judges 1", "Judges 2", "PointSystems 3",
                                  "PointSystems 2", "PointSystems 1", "Judges 2", "PointSystems 3"})
            --expected[taken];
        // Dates at odd indexes use show 2 and the others show 1.
        expected[deleted % 2 ? "Shows 2" : "Shows 1"] -= 1;
        QCOMPARE(book.counters(), expected);
        // Each remaining Anna date keeps its single class, and Bob's one class stays as well.
        QCOMPARE(book.rows("Results"), (dates - 1) + 1);
        VERIFY_SOUND(book.data);
        if (currentAfter < 0) {
            QVERIFY(book.window->FirstMark.isNull() && book.window->LastMark.isNull());
            QVERIFY(book.shown("NoDataLabel"));
            QVERIFY(!book.enabled("EditBtn") && !book.enabled("DelBtn"));
            return;
        }
        // Deleting the first date lands on the next one, and deleting the middle or the last date
        // lands on the date after or before it. The indexes are 1, 2 and 1.
        QCOMPARE(book.window->CurrentMark, days[currentAfter]);
        QCOMPARE(book.window->FirstMark, days[deleted == 0 ? 1 : 0]);
        QCOMPARE(book.window->LastMark, days[deleted == 2 ? 1 : 2]);
        // Each remaining date has one class, so whichever becomes current shows one.
        QCOMPARE(book.data.ResultsTable->recordCount(), 1);
    }

    void deleteDateAnsweredNo() {
        Book book;
        book.addDate("Anna", {2026, 5, 1}, 1, 1, 3, {{1, 1, 1, 5, 1, 3}});
        book.choose("Anna");
        const QMap<QString, int> before = book.counters();
        // Answering No to the delete question must leave every counter and row as it was.
        const MessageLog messages(MsgResult::No);
        book.window->DelBtnClick();
        QCOMPARE(book.counters(), before);
        QCOMPARE(book.rows("UserShows"), 1);
        QCOMPARE(book.rows("Results"), 1);
    }

    void describeHighlightedClass_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("system");
        QTest::addColumn<QVariant>("judge");
        QTest::addColumn<QString>("text");
        QTest::newRow("3rd, 8-point system")
            << 3 << 3 << QVariant(1)
            << "I came in 3rd Place\n\nI got 6 Points\n\nThe Horse I was Riding on was\nDusty\n\n"
               "There were 9 Riders in the Class\n\nThe Judge for this Class was\nSusan Park";
        QTest::newRow("did not place") << 0 << 3 << QVariant()
                                       << "I did not Place\n\nThe Horse I was Riding on was\nDusty"
                                          "\n\nThere were 9 Riders in the Class";
        QTest::newRow("points not used")
            << 1 << 1 << QVariant()
            << "I came in 1st Place\n\nThe Horse I was Riding on was\nDusty\n\n"
               "There were 9 Riders in the Class";
        QTest::newRow("1 point") << 6 << 2 << QVariant() << "I came in 6th Place\n\nI got 1 Point";
        QTest::newRow("0 points") << 7 << 2 << QVariant()
                                  << "I came in 7th Place\n\nI got 0 Points";
        QTest::newRow("8th") << 8 << 3 << QVariant() << "I came in 8th Place\n\nI got 1 Point";
        QTest::newRow("2nd") << 2 << 3 << QVariant() << "I came in 2nd Place\n\nI got 7 Points";
    }
    // The highlighted class is told beside the ribbon of its place.
    void describeHighlightedClass() {
        QFETCH(int, place);
        QFETCH(int, system);
        QFETCH(QVariant, judge);
        QFETCH(QString, text);
        Book book;
        book.addDate("Anna", {2026, 5, 1}, 1, 1, system,
                     {{2, 2, 1, 3, 1, 1}, {1, 1, place, 9, judge, system}});
        book.choose("Anna");
        // Moving to the last class makes it the highlighted one, and the label follows that row.
        book.data.ResultsTable->last();
        // Only the start is compared because further sentences follow, such as the horse after the
        // points in the shorter rows.
        QVERIFY(book.part<QLabel>("ResultsLabel")->text().startsWith(text));
        QCOMPARE(book.shown("RibbonImage"), place > 0);
        if (place > 0)
            QCOMPARE(book.part<QLabel>("RibbonImage")->pixmap().toImage(),
                     Ribbons(book.part<QLabel>("RibbonImage")->devicePixelRatioF())[place - 1]
                         .toImage());
        QVERIFY(book.enabled("PointBtn"));
    }

    void cancelledEditorLeavesNoTrace_data() {
        QTest::addColumn<bool>("newDate");
        QTest::newRow("new date") << true;
        QTest::newRow("changed date") << false;
    }
    // Classes added, changed and deleted and a judge added through New Judge are all undone.
    void cancelledEditorLeavesNoTrace() {
        QFETCH(bool, newDate);
        Book book;
        const QDate day(2026, 5, 1);
        if (!newDate)
            book.addDate("Anna", day, 1, 1, 2, {{1, 1, 1, 5, 1, 2}});
        book.choose("Anna");
        const QMap<QString, int> before = book.counters();
        const int judges = book.rows("Judges");

        ModalDriver driver;
        // The Yes answers the delete question that the editor asks.
        const MessageLog messages(MsgResult::Yes);
        if (newDate)
            answerNewShow(driver, book.data, day, "Spruce Meadows", "Susan Park",
                          "First Place gets 6 Points");
        driver.expect("EditShowForm",
                      [&driver](QWidget *window) { driver.click(window, "NewJudgeBtn"); });
        driver.expect("JudgeForm", [&driver, &book](QWidget *window) {
            Table *list = book.data.JudgesTable;
            list->insert();
            list->setValue("Judge", "New Judge");
            list->post();
            driver.close(window);
        });
        // Three classes are added, with places 1, 2 and 3, all on horse 2.
        for (int classNum : {1, 2, 3})
            answerAddClass(driver, book.data, classNum, 2, classNum, 5);
        driver.expect("EditShowForm", [&driver, &book](QWidget *window) {
            // The first class is deleted. In the changed-date case that is the date's original
            // class, which Cancel must bring back.
            book.data.ResultsTable->first();
            driver.click(window, "DelBtn");
        });
        answerEditorEnd(driver, "CancelBtn");
        if (newDate)
            book.window->NewBtnClick();
        else
            book.window->EditBtnClick();
        QVERIFY(driver.done());
        QCOMPARE(book.counters(), before);
        QCOMPARE(book.rows("Judges"), judges);
        // A new date leaves no rows at all. A changed date keeps its one date and its one class.
        QCOMPARE(book.rows("UserShows"), newDate ? 0 : 1);
        QCOMPARE(book.rows("Results"), newDate ? 0 : 1);
        QCOMPARE(book.shown("NoDataLabel"), newDate);
        QCOMPARE(book.data.ResultsTable->recordCount(), newDate ? 0 : 1);
        // Cancel must also end the database transaction the editor had open.
        QVERIFY(!book.data.database().inTransaction());
    }

    void closeBox_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes saves") << int(MsgResult::Yes);
        QTest::newRow("No drops") << int(MsgResult::No);
    }
    // The close box asks; Yes saves a new date like Ok (without requiring a class), No drops it.
    void closeBox() {
        QFETCH(int, answer);
        Book book;
        const QMap<QString, int> before = book.counters();
        ModalDriver driver;
        const MessageLog messages(answer);
        answerNewShow(driver, book.data, {2026, 5, 1}, "Spruce Meadows", "Tom O'Reilly",
                      "First Place gets 8 Points");
        // No class is added. The close box comes straight after the pickers.
        answerEditorEnd(driver, nullptr);
        book.window->NewBtnClick();
        QCOMPARE(messages.texts, QStringList({"Do you want to save your changes?"}));
        const bool saved = answer == MsgResult::Yes;
        QMap<QString, int> expected = before;
        if (saved)
            for (const char *counted : {"Shows 2", "Judges 2", "PointSystems 3"})
                ++expected[counted];
        QCOMPARE(book.counters(), expected);
        QCOMPARE(book.rows("UserShows"), saved ? 1 : 0);
        QCOMPARE(book.window->LastMark, saved ? QDate(2026, 5, 1) : QDate());
        QCOMPARE(book.part<QLabel>("ShowTitleLabel")->text(),
                 saved ? QString("Spruce Meadows") : QString());
        QVERIFY(!book.data.database().inTransaction());
    }

    void returnInAListOnlyChooses_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("show judge, Up") << "EditShowForm"
                                        << "JudgeEdit"
                                        << "Up"
                                        << "Susan Park";
        QTest::newRow("show judge, typed") << "EditShowForm"
                                           << "JudgeEdit"
                                           << "s"
                                           << "Susan Park";
        QTest::newRow("point system, opened") << "EditShowForm"
                                              << "PointSystemEdit"
                                              << "F4 Up"
                                              << "First Place gets 6 Points";
        QTest::newRow("class, Down") << "EditClassInShowForm"
                                     << "ClassEdit"
                                     << "Down"
                                     << "Hunter";
        QTest::newRow("horse, typed") << "EditClassInShowForm"
                                      << "HorseEdit"
                                      << "p"
                                      << "Pepper";
        QTest::newRow("judge, opened") << "EditClassInShowForm"
                                       << "JudgeEdit"
                                       << "F4 Up"
                                       << "Susan Park";
    }
    // Return in a drop-down list chooses the entry and nothing else: the window stays open.
    void returnInAListOnlyChooses() {
        QFETCH(QString, window);
        QFETCH(QString, list);
        QFETCH(QString, keys);
        QFETCH(QString, chosen);
        Book book;
        // The date has judge 2 and point system 3, and its class uses horse 1, judge 2 and point
        // system 3. Each row's key presses start from these values.
        book.addDate("Anna", {2026, 5, 1}, 1, 2, 3, {{1, 1, 1, 5, 2, 3}});
        book.choose("Anna");
        ModalDriver driver;
        const MessageLog messages;
        const bool classEntry = window == "EditClassInShowForm";
        // The class form is reached through New in the editor, and that editor is then cancelled
        // after the form.
        if (classEntry)
            driver.expect("EditShowForm",
                          [&driver](QWidget *editor) { driver.click(editor, "NewBtn"); });
        bool stayedOpen = false;
        QString shown;
        driver.expect(window, [&](QWidget *form) {
            auto *combo = form->findChild<QComboBox *>(list);
            combo->setFocus();
            // Return is added after each row's keys, so it arrives either in the open drop-down or
            // in the closed combo.
            pressAsUser(keys + " Return");
            // If Return had pressed the form's default button, the form would no longer be the
            // active modal window.
            stayedOpen = QApplication::activeModalWidget() == form;
            shown = combo->currentText();
            driver.click(form, "CancelBtn");
        });
        if (classEntry)
            answerEditorEnd(driver, "CancelBtn");
        book.window->EditBtnClick();
        QVERIFY(driver.done());
        QCOMPARE(messages.texts, QStringList());
        QVERIFY(stayedOpen);
        QCOMPARE(shown, chosen);
    }

    void keysInTheOpenDateList_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QDate>("shown");
        QTest::newRow("Esc closes only the list") << "Escape" << QDate(2026, 5, 1);
        QTest::newRow("Return chooses") << "Down Return" << QDate(2026, 6, 1);
    }
    // Return and Esc in the open list of dates act on the list alone: the window stays open.
    void keysInTheOpenDateList() {
        QFETCH(QString, key);
        QFETCH(QDate, shown);
        Book book;
        // Two dates, May and June, so Down in the open list has a date to move to.
        book.addDate("Anna", {2026, 5, 1}, 1, 1, 1, {{1, 1, 1, 5, 1, 1}});
        book.addDate("Anna", {2026, 6, 1}, 2, 1, 1, {{2, 1, 1, 5, 1, 1}});
        book.choose("Anna");
        book.window->show();
        QVERIFY(QTest::qWaitForWindowActive(book.window.get()));
        auto *dates = book.part<QComboBox>("DateSelector");
        dates->setFocus();
        pressAsUser("F4");
        // F4 must have opened the list, or the keys below would reach the window instead.
        QVERIFY(QApplication::activePopupWidget());
        pressAsUser(key);
        QVERIFY(book.window->isVisible());
        QCOMPARE(book.window->CurrentMark, shown);
    }

    // Esc is bound to nothing in the show editor: it neither asks nor closes.
    void escapeDoesNothingInShowEditor() {
        Book book;
        book.addDate("Anna", {2026, 5, 1}, 1, 2, 3, {{1, 1, 1, 5, 2, 3}});
        book.choose("Anna");
        ModalDriver driver;
        const MessageLog messages;
        bool stayedOpen = false;
        driver.expect("EditShowForm", [&](QWidget *form) {
            // Escape is tried with the focus on the class grid, on a button and on a drop-down in
            // turn.
            for (const char *focus : {"ResultGrid", "OkBtn", "JudgeEdit"}) {
                form->findChild<QWidget *>(focus)->setFocus();
                pressAsUser("Escape");
            }
            stayedOpen = QApplication::activeModalWidget() == form;
            driver.click(form, "CancelBtn");
        });
        book.window->EditBtnClick();
        QVERIFY(driver.done());
        QCOMPARE(messages.texts, QStringList());
        QVERIFY(stayedOpen);
    }

    void emptyViewFollowsTheDate_data() {
        QTest::addColumn<bool>("firstHasClasses");
        QTest::addColumn<QString>("step"); // "add": Change Show adds a class; "next": Next Show
        QTest::addColumn<bool>("classesShown");
        QTest::newRow("class added to an empty date") << false << "add" << true;
        QTest::newRow("to a date with classes") << false << "next" << true;
        QTest::newRow("to a date without") << true << "next" << false;
    }
    // The list of classes or the empty message, whichever fits the date on display, after a save
    // and after a move alike.
    void emptyViewFollowsTheDate() {
        QFETCH(bool, firstHasClasses);
        QFETCH(QString, step);
        QFETCH(bool, classesShown);
        Book book;
        const QList<ClassRow> oneClass{{1, 1, 1, 5, 2, 3}};
        // The class goes to either the May date or the June date, so each row starts from the
        // layout the first date calls for.
        book.addDate("Anna", {2026, 5, 1}, 1, 2, 3, firstHasClasses ? oneClass : QList<ClassRow>());
        book.addDate("Anna", {2026, 6, 1}, 2, 2, 3, firstHasClasses ? QList<ClassRow>() : oneClass);
        book.choose("Anna");
        QCOMPARE(book.shown("ResultsGrid"), firstHasClasses);
        ModalDriver driver;
        const MessageLog messages;
        if (step == "add") {
            answerAddClass(driver, book.data, 2, 1);
            answerEditorEnd(driver, "OkBtn");
            book.window->EditBtnClick();
            QVERIFY(driver.done());
        } else {
            // 1 moves to the next date.
            book.window->PrevNextBtnClick(1);
        }
        QCOMPARE(book.shown("ResultsGrid"), classesShown);
        QCOMPARE(book.shown("GridLabel"), classesShown);
        QCOMPARE(book.shown("NoDataLabel"), !classesShown);
    }

    // Under the pointer, every caption of the results windows and the dialogs they open reads on
    // the page or dialog behind it.
    void captionsReadableUnderPointer() {
        Book book;
        book.addDate("Anna", {2026, 5, 1}, 1, 2, 3, {{1, 1, 1, 5, 2, 3}});
        book.choose("Anna");
        QStringList seen, unreadable;
        auto check = [&](QWidget *window) {
            seen << window->objectName();
            unreadable << unreadableCaptions(window);
        };
        // The results window is checked first, and then each dialog as it opens, so seen records
        // the order in which they appeared.
        check(book.window.get());
        ModalDriver driver;
        const MessageLog messages;
        driver.expect("GetShowDateForm", [&](QWidget *window) {
            check(window);
            window->findChild<QDateEdit *>("DateEdit")->setDate({2026, 6, 1});
            driver.click(window, "OkBtn");
        });
        for (const char *picker : {"GetShowNameForm", "GetJudgeNameForm", "GetPointSystemForm"})
            driver.expect(picker, [&](QWidget *window) {
                check(window);
                // Each picker takes whatever row is current, which gives the new date a show,
                // judge and point system.
                driver.click(window, "OkBtn");
            });
        driver.expect("EditShowForm", [&](QWidget *window) {
            check(window);
            driver.click(window, "NewBtn");
        });
        driver.expect("EditClassInShowForm", [&](QWidget *window) {
            check(window);
            driver.click(window, "CancelBtn");
        });
        // Both the class form and the editor are cancelled, so the window returns to the May date
        // with its class. The points window then has data to show.
        answerEditorEnd(driver, "CancelBtn");
        book.window->NewBtnClick();
        driver.expect("CalcPointsForm", [&](QWidget *window) {
            check(window);
            driver.close(window);
        });
        book.window->PointBtnClick();
        QVERIFY(driver.done());
        QCOMPARE(seen, QStringList({"ShowResultsForm", "GetShowDateForm", "GetShowNameForm",
                                    "GetJudgeNameForm", "GetPointSystemForm", "EditShowForm",
                                    "EditClassInShowForm", "CalcPointsForm"}));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));
    }

    // Ok needs a class; changing a class stored without judge and point system fills in the
    // show's and counts them.
    void okNeedsAClassAndChangeFillsIn() {
        Book book;
        // The class is stored with judge 0 and point system 0, while the date has judge 2 and
        // point system 3.
        book.addDate("Anna", {2026, 5, 1}, 1, 2, 3, {{1, 1, 1, 5, 0, 0}});
        book.choose("Anna");
        const QMap<QString, int> before = book.counters();
        ModalDriver driver;
        const MessageLog messages(MsgResult::Yes);
        driver.expect("EditShowForm",
                      [&driver](QWidget *window) { driver.click(window, "EditBtn"); });
        driver.expect("EditClassInShowForm", [&driver, &book](QWidget *window) {
            // Opening the class fills in the date's judge and point system in place of the zeros.
            QCOMPARE(book.data.ResultsTable->asInt("JudgeNum"), 2);
            QCOMPARE(book.data.ResultsTable->asInt("PointSystemNum"), 3);
            book.data.ResultsTable->setValue("HorseNum", 2);
            driver.click(window, "OkBtn");
        });
        driver.expect("EditShowForm",
                      [&driver](QWidget *window) { driver.click(window, "DelBtn"); });
        driver.expect("EditShowForm",
                      [&driver](QWidget *window) { driver.click(window, "OkBtn"); });
        answerEditorEnd(driver, "CancelBtn");
        book.window->EditBtnClick();
        QCOMPARE(messages.texts,
                 QStringList({"Do you want to Delete?", "You must have at least 1 class"}));
        QCOMPARE(book.counters(), before);
        VERIFY_SOUND(book.data);
    }

    void dateDialogTakesTheShownDate_data() {
        QTest::addColumn<QString>("year"); // typed over the shown year
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("takenYear");
        QTest::newRow("no year 0") << "0000" << false << 0;
        QTest::newRow("four digits") << "2027" << true << 2027;
        QTest::newRow("two digits") << "27" << true << 2027;
    }
    // Ok checks the date on screen: one that is no date is refused, never the last good one.
    void dateDialogTakesTheShownDate() {
        QFETCH(QString, year);
        QFETCH(bool, accepted);
        QFETCH(int, takenYear);
        Book book;
        const QDate today = QDate::currentDate();
        book.addDate("Anna", today, 1, 1, 1, {{1, 1, 1, 5, 1, 1}});
        book.choose("Anna");
        const MessageLog messages;
        QString shown;
        QDate taken;
        bool stayedOpen = false;
        whenModal("GetShowDateForm", [&](QWidget *window) {
            auto *edit = window->findChild<QDateEdit *>("DateEdit");
            edit->setFocus();
            // End and four Backspaces remove the year's digits, and the row's text is typed in
            // their place.
            QTest::keyClick(edit, Qt::Key_End);
            for (int digit = 0; digit < 4; ++digit)
                QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, year);
            shown = edit->text();
            QTest::keyClick(edit, Qt::Key_Return);
            stayedOpen = window->isVisible();
            if (stayedOpen)
                window->close();
        });
        // The year is checked only when the dialog accepts. A refused date leaves the dialog open
        // until the close above, and then nothing is taken.
        if (ExecuteGetShowDate(book.data, taken))
            QCOMPARE(taken.year(), takenYear);
        QVERIFY2(shown.endsWith(year), qPrintable(shown));
        QCOMPARE(stayedOpen, !accepted);
        QCOMPARE(messages.texts,
                 accepted ? QStringList() : QStringList({StringRes::notADate(shown)}));
    }

    // A user cannot have two shows on one date; another user can have a show that day.
    void sameDateRefusedForSameUserOnly() {
        Book book;
        const QDate day(2026, 5, 1);
        book.addDate("Anna", day, 1, 1, 1, {{1, 1, 1, 5, 1, 1}});
        book.choose("Anna");
        ModalDriver driver;
        MessageLog messages;
        driver.expect("GetShowDateForm", [&driver, day](QWidget *window) {
            window->findChild<QDateEdit *>("DateEdit")->setDate(day);
            driver.click(window, "OkBtn");
        });
        // After the refusal the date dialog opens again, and this time it is cancelled.
        driver.expect("GetShowDateForm",
                      [&driver](QWidget *window) { driver.click(window, "CancelBtn"); });
        book.window->NewBtnClick();
        QCOMPARE(messages.texts, QStringList({"you already have a show on this date"}));
        QCOMPARE(book.rows("UserShows"), 1);

        book.choose("Bob");
        messages.texts.clear();
        // Bob's judge and point system pickers are cancelled, and the same day is still accepted
        // for him.
        answerNewShow(driver, book.data, day, "Maple Leaf Classic");
        answerAddClass(driver, book.data, 3, 1);
        answerEditorEnd(driver, "OkBtn");
        book.window->NewBtnClick();
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(book.rows("UserShows"), 2);
        // The table holds both users' dates, while UserShowTable shows only the current user's one
        // date.
        QCOMPARE(book.data.UserShowTable->recordCount(), 1);
        VERIFY_SOUND(book.data);
    }

    // The points window counts the user's classes at the date's show in the date's year only.
    void pointsOfTheShowInTheYear() {
        Book book;
        // Only two dates count: May and June of 2026 at show 1, where Anna placed 1st and 2nd
        // under the 8-point system, for 8 + 7 = 15. The 2025 date, the July date at show 2 and
        // Bob's date are all left out.
        book.addDate("Anna", {2025, 8, 1}, 1, 1, 3, {{1, 1, 1, 5, 1, 3}});
        book.addDate("Anna", {2026, 5, 1}, 1, 1, 3, {{1, 1, 1, 5, 1, 3}});
        book.addDate("Anna", {2026, 6, 1}, 1, 1, 3, {{1, 1, 2, 5, 1, 3}});
        book.addDate("Anna", {2026, 7, 1}, 2, 1, 3, {{1, 1, 1, 5, 1, 3}});
        book.addDate("Bob", {2026, 5, 1}, 1, 1, 3, {{1, 1, 1, 5, 1, 3}});
        book.choose("Anna");
        // The window opens on the August 2025 date, and one step forward shows the May 2026 date.
        book.window->PrevNextBtnClick(1);
        ModalDriver driver;
        QStringList footer;
        int rows = 0;
        driver.expect("CalcPointsForm", [&](QWidget *window) {
            auto *grid = window->findChild<DataGrid *>("CalcPointGrid");
            rows = grid->model()->rowCount();
            footer = grid->footerTexts();
            driver.close(window);
        });
        book.window->PointBtnClick();
        QCOMPARE(rows, 2);
        QCOMPARE(footer.value(2), QString("15"));
    }

    void classEntryChecks_data() {
        QTest::addColumn<QVariant>("classNum");
        QTest::addColumn<QVariant>("horseNum");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("riders");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("focus");
        QTest::newRow("no class, no horse")
            << QVariant() << QVariant() << 9 << 1 << "You need to Pick a Class"
            << "ClassEdit";
        QTest::newRow("class gone")
            << QVariant(77) << QVariant(1) << 1 << 1 << "You need to Pick a Class"
            << "ClassEdit";
        QTest::newRow("no horse") << QVariant(1) << QVariant() << 1 << 1
                                  << "You need to Pick a Horse"
                                  << "HorseEdit";
        QTest::newRow("8 of 8") << QVariant(1) << QVariant(1) << 8 << 8 << ""
                                << "";
        QTest::newRow("8 of 7") << QVariant(1) << QVariant(1) << 8 << 7
                                << "Your Place is above the number of Riders"
                                << "PlaceEdit";
        // Place 0, meaning not placed, passes whatever the rider count.
        QTest::newRow("0 of 1") << QVariant(1) << QVariant(1) << 0 << 1 << ""
                                << "";
    }
    // The checks run in order and stop at the first that fails.
    void classEntryChecks() {
        QFETCH(QVariant, classNum);
        QFETCH(QVariant, horseNum);
        QFETCH(int, place);
        QFETCH(int, riders);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Book book;
        Table *row = book.data.ResultsTable;
        // The form edits a newly inserted result row, and cancel afterwards discards it.
        row->insert();
        row->setValue("ClassNum", classNum);
        row->setValue("HorseNum", horseNum);
        row->setValue("Place", place);
        row->setValue("NumRiders", riders);
        TEditClassInShowForm form(book.data);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const MessageLog messages;
        form.OkBtnClick();
        QCOMPARE(messages.texts, message.isEmpty() ? QStringList() : QStringList({message}));
        // A refused entry leaves the form open, so its result is still Rejected.
        QCOMPARE(form.result(),
                 message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
        if (!message.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        row->cancel();
    }

    // Tab follows the layout of class entry, row by row, from the class to Cancel and round; the
    // letter "a" alone on a button is Cancel's.
    void classEntryTabOrder() {
        Book book;
        book.data.ResultsTable->insert();
        TEditClassInShowForm form(book.data);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.findChild<QWidget *>("ClassEdit")->setFocus();
        QStringList visited;
        // Twelve presses visit every control once. After the last press the focus has come back
        // round to the first.
        for (int press = 0; press < 12; ++press) {
            QWidget *focus = QApplication::focusWidget();
            // a spin box's focus is its line edit
            visited << (focus->objectName().startsWith("qt_") ? focus->parentWidget() : focus)
                           ->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(visited, QStringList({"ClassEdit", "NewClassBtn", "HorseEdit", "NewHorseBtn",
                                       "JudgeEdit", "NewJudgeBtn", "PointSystemEdit", "NewPointBtn",
                                       "PlaceEdit", "NumRidersEdit", "OkBtn", "CancelBtn"}));
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("ClassEdit"));

        // With the focus on a button, the letter alone presses the button it underlines.
        form.findChild<QWidget *>("NewHorseBtn")->setFocus();
        // The A key is pressed with the focus on New Horse, yet it closes the form as a Cancel
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        // The form is closed by then, so the row it edited is cancelled here.
        book.data.ResultsTable->cancel();
    }

    void counting_data() {
        QTest::addColumn<QList<int>>("before"); // horse, class, judge, point system
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<QStringList>("changed"); // list and delta
        QTest::newRow("new class")
            << QList<int>{-1, -1, -1, -1} << QList<int>{1, 2, 0, 1}
            << QStringList{"Horses 1 +1", "Classes 2 +1", "PointSystems 1 +1"};
        // A changed horse moves one use from the old horse to the new one. Numbers that stay the
        // same change nothing.
        QTest::newRow("horse changed") << QList<int>{1, 2, 1, 3} << QList<int>{2, 2, 1, 3}
                                       << QStringList{"Horses 2 +1", "Horses 1 -1"};
        // A judge and point system of 0 count nothing, so filling them in only adds uses.
        QTest::newRow("judge filled in") << QList<int>{1, 2, 0, 0} << QList<int>{1, 2, 2, 3}
                                         << QStringList{"Judges 2 +1", "PointSystems 3 +1"};
        QTest::newRow("numbers without rows") << QList<int>{1, 2, 99, 3} << QList<int>{1, 2, 1, 98}
                                              << QStringList{"Judges 1 +1", "PointSystems 3 -1"};
    }
    // The class save step's counting, as a plain function over the data module.
    void counting() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        QFETCH(QStringList, changed);
        Book book;
        auto references = [](const QList<int> &numbers) {
            // The numbers are written into the references in the order horse, class, judge, point
            // system, which the data rows follow. A value of -1 or 0 names no row.
            QList<Reference> list = newClassReferences();
            for (int i = 0; i < list.size(); ++i)
                list[i].number = numbers[i];
            return list;
        };
        const QMap<QString, int> old = book.counters();
        countChanges(book.data, references(before), references(after));
        QMap<QString, int> expected = old;
        for (const QString &change : changed) {
            const QStringList parts = change.split(' ');
            // Each entry splits into the list name, the row number and the signed change, for
            // example "Horses 1 -1".
            expected[parts[0] + ' ' + parts[1]] += parts[2].toInt();
        }
        QCOMPARE(book.counters(), expected);
    }

    // The main window's Show Results button opens the window for the chosen user.
    void showResultsButtonOpensTheWindow() {
        QTemporaryDir folder;
        // The main window keeps its data in a temporary folder, which is removed when the test
        // ends.
        TMainForm form(folder.path());
        form.CreateDataModule();
        connectWindows(form);
        TDataModule1 &data = *form.dataModule();
        data.UserTable->insert();
        data.UserTable->setValue("User", "Anna");
        data.UserTable->post();
        // The main window is told the user's name, as happens when a user is chosen.
        form.userRenamed("Anna");
        ModalDriver driver;
        QString heading;
        QWidget *recorded = nullptr;
        driver.expect("ShowResultsForm", [&](QWidget *window) {
            heading = window->findChild<QLabel *>("ShowResultsLabel")->text();
            // While the results window is open, the main window records it as the user's results
            // window.
            recorded = form.userWindow(TMainForm::UserWindow::ShowResults);
            QCOMPARE(recorded, window);
            driver.click(window, "ExitBtn");
        });
        form.ShowBtnClick();
        QCOMPARE(heading, QString("Anna's "));
        QVERIFY(recorded);
        // After Exit, the main window no longer records a results window.
        QVERIFY(!form.userWindow(TMainForm::UserWindow::ShowResults));
    }

    // After a long random run of adding, changing and deleting classes and show dates, committed
    // and rolled back, and of deleting users, every usage counter equals the number of show
    // dates and classes that refer to its row.
    void countersSurviveARandomRun() {
        QTemporaryDir folder;
        TMainForm form(folder.path());
        form.CreateDataModule();
        connectWindows(form);
        TDataModule1 &data = *form.dataModule();
        auto add = [](Table *table, const char *field, const QString &name) {
            table->insert();
            table->setValue(field, name);
            table->post();
        };
        data.ShowTable->cancelRange();
        for (const char *name : {"Maple Leaf Classic", "Spruce Meadows", "Pine Hill"})
            add(data.ShowTable, "Show", name);
        for (const char *name : {"Trail", "Hunter", "Walk-Trot", "Equitation", "Pleasure"})
            add(data.ClassTable, "Class", name);
        for (const char *name : {"Dusty", "Pepper", "Blaze", "Willow"})
            add(data.HorsesTable, "Horse", name);
        for (const char *name : {"Susan Park", "Tom O'Reilly", "Ann Lee"})
            add(data.JudgesTable, "Judge", name);
        for (const char *name : {"Anna", "Bob", "Cara"})
            add(data.UserTable, "User", name);

        ModalDriver driver;
        // The fixed seed makes every run take the same steps, so a failing step number can be
        // repeated.
        RandomRider rider(driver, data, 20260509);
        std::unique_ptr<TShowResultsForm> window;
        // users tracks the number of users, so deleting is tried only while more than one user is
        // left.
        int users = 3;
        auto chooseUser = [&](int row) {
            window.reset();
            // moveToRecord is one-based. The window is rebuilt for the user the main window has
            // just been told about.
            data.UserTable->moveToRecord(row);
            form.userRenamed(data.UserTable->asString("User"));
            window = std::make_unique<TShowResultsForm>(data, form.hooks);
            window->openOnFirstDate();
        };
        chooseUser(1);
        auto enabled = [&](const char *name) {
            return window->findChild<QAbstractButton *>(name)->isEnabled();
        };
        for (int step = 0; step < 300; ++step) {
            // The tests form an else-if chain. A value whose button is off falls through to the
            // next test that fits. For example, 40 with Change Show off moves between dates when
            // the user has more than one.
            const int choice = rider.below(100);
            Table *dates = data.UserShowTable;
            if (choice < 30) {
                window->NewBtnClick();
            } else if (choice < 50 && enabled("EditBtn")) {
                window->EditBtnClick();
            } else if (choice < 58 && enabled("DelBtn")) {
                window->DelBtnClick();
            } else if (choice < 70 && dates->recordCount() > 1) {
                // DateSelectorChange takes a zero-based index into the dates, and PrevNextBtnClick
                // then takes a random direction, 0 or 1.
                window->DateSelectorChange(rider.below(dates->recordCount()));
                window->PrevNextBtnClick(rider.below(2));
            } else if (choice < 74 && enabled("PointBtn")) {
                window->PointBtnClick();
            } else if (choice < 78) {
                window->ResultsGridDblClick();
            } else if (choice < 88) {
                chooseUser(1 + rider.below(data.UserTable->recordCount()));
            } else if (choice < 93 && users > 1) {
                window.reset();
                // The window is gone before the current user is deleted. A remaining user is then
                // chosen at random.
                form.DeleteUserMenuClick();
                users = data.UserTable->recordCount();
                chooseUser(1 + rider.below(users));
            } else if (choice >= 93) {
                window.reset();
                add(data.UserTable, "User", QStringLiteral("Rider %1").arg(step));
                users = data.UserTable->recordCount();
                // A posted row stays current, so its record number chooses the new user.
                chooseUser(data.UserTable->recordNumber());
            }
            // The counters are checked after every step, and the failing step's number is added to
            // the message.
            const QStringList faults = counterFaults(data);
            QVERIFY2(faults.isEmpty(),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(faults.join("; "))));
        }
        Statement classes = data.database().prepare("SELECT COUNT(*) FROM Results");
        // The run must have left at least one class, or the counter checks would have had little
        // to check.
        QVERIFY(classes.step() && classes.column(0).toInt() > 0); // the run did enter classes
    }
};

// QTEST_MAIN creates the application that the widget tests need and runs every private slot. The
// moc output included below supplies the Q_OBJECT code for the class declared in this file.
QTEST_MAIN(ResultsTests)
#include "results_tests.moc"
