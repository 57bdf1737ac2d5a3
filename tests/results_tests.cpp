// The show results: place texts, the description of a class, the points window.
#include "StoreFixture.h"
#include "results/CalcPoints.h"
#include "results/ClassDescription.h"
#include "results/Places.h"
#include "ui/DataGrid.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>

namespace {

// Runs a check on the modal window that opens next, then closes it.
void onNextModal(const std::function<void(QWidget *)> &check) {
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
        TDataModule1 &data = store.data();
        data.ShowTable->cancelRange();
        store.add(data.ShowTable, {{"Show", "Maple Leaf Classic"}});
        for (const char *name : {"Trail", "Hunter", "Walk-Trot"})
            store.add(data.ClassTable, {{"Class", name}});
        anna = store.addUser("Anna");
        store.addShowDate(anna, day, 1, 3);
    }
    void addClasses(const QList<std::array<int, 3>> &classes) {
        for (const auto &[classNum, place, system] : classes)
            store.addResult(anna, day, 1, classNum, place, system);
        store.data().UserShowTable->first(); // which narrows the results and the show
    }
    StoreFixture &store;
    int anna = 0;
    const QDate day{2026, 5, 9};
};

} // namespace

class ResultsTests : public QObject {
    Q_OBJECT

private slots:
    void ordinalSuffix_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("placeText");
        QTest::newRow("1") << 1 << "1st Place";
        QTest::newRow("2") << 2 << "2nd Place";
        QTest::newRow("3") << 3 << "3rd Place";
        QTest::newRow("4") << 4 << "4th Place";
        QTest::newRow("8") << 8 << "8th Place";
        QTest::newRow("10") << 10 << "10th Place";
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
        QTest::newRow("did not place") << QVariant(0) << ""
                                       << "" << 0 << ""
                                       << "I did not Place";
        QTest::newRow("one point") << QVariant(6) << "1 Point"
                                   << "" << 0 << ""
                                   << "I came in 6th Place\r\rI got 1 Point";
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
        const int dusty = store.add(data.HorsesTable, {{"Horse", "Dusty"}});
        const int judge = store.add(data.JudgesTable, {{"Judge", "Tom O'Reilly"}});
        fixture.addClasses({{1, place, system}});
        data.ResultsTable->edit();
        data.ResultsTable->setValue("HorseNum", dusty);
        data.ResultsTable->setValue("JudgeNum", system == 42 ? 99 : judge);
        data.ResultsTable->post();
        const ClassFacts facts = factsOfCurrentClass(data);
        QCOMPARE(facts.points.value_or(QString()), points);
        QCOMPARE(facts.horse.value_or(QString()), QString("Dusty"));
        QCOMPARE(facts.judge.has_value(), system != 42);
        QCOMPARE(facts.place, QVariant(place));
    }

    void pointsWindowGroupsByClassAndTotals() {
        StoreFixture store;
        PointsFixture fixture(store);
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
            QCOMPARE(model->index(1, 1).data().toString(), QString()); // not repeated
            QCOMPARE(model->index(2, 1).data().toString(), QString("Hunter"));
            QCOMPARE(model->index(1, 2).data().toString(), QString()); // did not place
            QCOMPARE(grid->footerTexts(), QStringList({"", "Total Show Points", "15"}));
            QVERIFY(!grid->verticalScrollBar()->isVisibleTo(grid));
        });
        ExecuteCalcPoints(nullptr);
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
        fixture.addClasses(QList<std::array<int, 3>>(rows, {1, 1, 2}));
        onNextModal([scrollBar](QWidget *window) {
            auto *grid = window->findChild<DataGrid *>("CalcPointGrid");
            QCOMPARE(grid->verticalScrollBar()->isVisibleTo(grid), scrollBar);
        });
        ExecuteCalcPoints(nullptr);
    }

    void pointsWindowWithoutPoints() {
        StoreFixture store;
        PointsFixture fixture(store);
        fixture.addClasses({{1, 1, 1}});
        onNextModal([](QWidget *window) {
            QVERIFY(!window->findChild<DataGrid *>("CalcPointGrid")->isVisibleTo(window));
            QLabel *noData = window->findChild<QLabel *>("NoDataLabel");
            QVERIFY(noData->isVisibleTo(window));
            QCOMPARE(noData->text(), QString("No Points\nHave been earned yet"));
        });
        ExecuteCalcPoints(nullptr);
    }
};

QTEST_MAIN(ResultsTests)
#include "results_tests.moc"
