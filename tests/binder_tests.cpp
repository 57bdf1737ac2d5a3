/*
 * Checks how the data-aware widgets follow and write the tables of a data module: TableModel over
 * a Table or a made-up query, DataGrid showing that model, and FieldEdit, LookupCombo and SpinEdit
 * bound to one field. Each test builds its own StoreFixture, fills it with the helpers below,
 * builds the model or widget, and only then drives the table through moveToRecord, edit, setValue,
 * post, cancel, insert or ranges. It then checks what the widget shows or what the table now
 * holds. Widgets shown on screen are waited for before clicks or grabs, since events and painting
 * need an exposed window.
 */
#include "StoreFixture.h"
#include "ui/DataGrid.h"
#include "ui/FieldEdit.h"
#include "ui/LookupCombo.h"
#include "ui/SpinEdit.h"
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QToolTip>

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// A read-only source shaped like the points query, whose rows are made up as they are read.
class FakeQuery : public QObject {
    Q_OBJECT

public:
    using Rows = std::function<QVariant(int row, const QString &field)>;

    // count is the number of rows the query reports, and rows makes each value only when it is
    // asked for, so a huge count costs nothing up front.
    FakeQuery(int count, Rows rows) : count_(count), rows_(std::move(rows)) {}

    int recordCount() const { return count_; }
    // The cursor is on record 1 whenever there is any row, and on 0 for an empty query. Records
    // are counted from 1, as moveToRecord(2500) landing on row 2499 in the grid test shows.
    int recordNumber() const { return count_ > 0 ? 1 : 0; }
    // Each call is counted in reads, which is mutable so that the const read can still count;
    // modelReadsOnlyShownRows uses this tally to see how many cells the model fetched.
    QVariant valueAt(int row, const QString &field) const {
        ++reads;
        return rows_(row, field);
    }

    mutable int reads = 0;

signals:
    void rowsChanged();

private:
    int count_;
    Rows rows_;
};

// Pads to four digits, so 7 gives "Horse 0007", the same text that printf('Horse %04d') in
// addHorses stores.
QString horseName(int number) {
    return QStringLiteral("Horse %1").arg(number, 4, 10, QLatin1Char('0'));
}

// Adds horses numbered from 1 in one statement, so thousands take no time.
void addHorses(TDataModule1 &data, int count) {
    // The recursive CTE counts i from 1 up to count and inserts one horse per value, each with
    // UsedNum 0. The seed SELECT 1 always yields a row, so a count of 0 still adds Horse 0001.
    data.database().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                        "FROM n WHERE i < %1) INSERT INTO Horses (Horse, UsedNum) "
                                        "SELECT printf('Horse %04d', i), 0 FROM n")
                             .arg(count));
    // The insert went straight to the database rather than through the Table, so the write is
    // noted for Horses and the table refreshed before any model reads it.
    data.database().noteWrite(QStringLiteral("Horses"));
    data.HorsesTable->refresh();
}

QList<GridColumn> horseColumns() {
    // One column whose field and title are both Horse; headerData in modelShowsThousandsOfRows
    // reads the title back from the second entry.
    return {{QStringLiteral("Horse"), QStringLiteral("Horse"), 30}};
}

// A grid on screen over the horses, ready for clicks.
struct HorseGrid {
    // model is declared before grid, so it is built first and destroyed last, and the grid never
    // outlives the model it points at.
    explicit HorseGrid(Table *horses) : model(horses, horseColumns()) {
        grid.setModel(&model);
        grid.resize(220, 240);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
    }
    // The centre of the row's first cell in viewport coordinates, which is where the mouse clicks
    // in the tests land.
    QPoint centreOfRow(int row) const { return grid.visualRect(model.index(row, 0)).center(); }

    TableModel model;
    DataGrid grid;
};

// Reads each row's display text through index().data(), the same path a view takes, so formatting
// and grouping show up in the list.
QStringList shownColumn(const TableModel &model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Whether any pixel of a strip of an image differs from the colour of its top-left corner.
bool hasInk(const QImage &image, int left, int right) {
    // The corner pixel counts as background, and the strip is clipped to the image, so a right
    // edge past the width or a left edge below 0 reads no pixels outside it.
    const QRgb background = image.pixel(0, 0);
    for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != background)
                return true;
    return false;
}

// A window with an editor and a line edit to move the focus to.
struct FocusWindow {
    // The layout reparents both the editor and the line edit to window, which then owns them. The
    // window must be active, because the tests move the keyboard focus.
    explicit FocusWindow(QWidget *editor) {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        layout->addWidget(other);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    // Has no parent until the layout adopts it; the SpinEdit test moves the focus here to make the
    // editor give up its text.
    QLineEdit *other = new QLineEdit;
};

using TableChange = void (*)(TDataModule1 &);

} // namespace

// Lets a function pointer travel through a QTest data column. The captureless lambdas in the _data
// functions convert to this type.
Q_DECLARE_METATYPE(TableChange)

class BinderTests : public QObject {
    Q_OBJECT

private slots:
    void modelShowsThousandsOfRows();
    void modelReadsOnlyShownRows();
    void modelFollowsThePointsQuery();
    void modelResetsWhenRowsChange_data();
    void modelResetsWhenRowsChange();
    void modelShowsThePendingValuesOfTheEditedRow();
    void modelFormatsValues_data();
    void modelFormatsValues();
    void selectionFollowsTheCursor();
    void clicksMoveTheCursor();
    void clickWhileEditingIsRefused();
    void scrollBarAboveThreshold_data();
    void scrollBarAboveThreshold();
    void groupingShowsEachGroupValueOnce();
    void gridReadsAloudEveryCellAndTitle();
    void footerShowsTextsUnderTheirColumns();
    void fieldEditWritesOnlyWhileEditing();
    void fieldEditFollowsTheCursor();
    void fieldEditKeepsToTheFieldSize();
    void fieldEditSaysWhenAPasteIsCut_data();
    void fieldEditSaysWhenAPasteIsCut();
    void lookupListsNamesInOrderWithoutMovingTheCursor();
    void lookupWritesTheKeyOnlyWhileEditing_data();
    void lookupWritesTheKeyOnlyWhileEditing();
    void lookupShowsTheNameOfTheKey();
    void lookupClearKey_data();
    void lookupClearKey();
    void spinEditClampsWhenTheFocusLeaves_data();
    void spinEditClampsWhenTheFocusLeaves();
    void spinEditShowsAnEmptyFieldAsNoNumber();

private:
    // Each class is stored with UsedNum 0 in the order given, and the lookup tests rely on the
    // keys following that order: Western gets 1 and Equitation gets 2.
    void addClasses(StoreFixture &store, const QStringList &names) {
        for (const QString &name : names)
            store.add(store.data().ClassTable, {{"Class", name}, {"UsedNum", 0}});
    }
};

// 3000 rows: the first and the last row must carry the right names, and the header must show the
// column's title.
void BinderTests::modelShowsThousandsOfRows() {
    StoreFixture store;
    addHorses(store.data(), 3000);
    TableModel model(store.data().HorsesTable, horseColumns());
    QCOMPARE(model.rowCount(), 3000);
    QCOMPARE(model.index(0, 0).data().toString(), horseName(1));
    QCOMPARE(model.index(2999, 0).data().toString(), horseName(3000));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Horse"));
}

// A 100000-row query returns its row number as each value; after scrolling to the bottom, the
// whole run may have read fewer than 1000 cells, so the model only fetches rows that are painted.
void BinderTests::modelReadsOnlyShownRows() {
    FakeQuery query(100000, [](int row, const QString &) { return row; });
    TableModel model(&query, {{"Number", "Number", 8}});
    DataGrid grid;
    grid.setModel(&model);
    grid.resize(200, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.scrollToBottom();
    // Gives the grid time to paint the rows at the bottom, so the reads for them are counted too.
    QTest::qWait(20);
    QCOMPARE(model.rowCount(), 100000);
    QVERIFY2(query.reads < 1000, qPrintable(QString::number(query.reads)));
}

// The model is built over PointQuery while it is still closed. Opening it for the show and date
// must reset the model to the one Hunter row with the cursor on row 0, and closing it must leave
// no rows.
void BinderTests::modelFollowsThePointsQuery() {
    StoreFixture store;
    TDataModule1 &data = store.data();
    const int user = store.addUser("Ann");
    QVERIFY(store.chooseUser("Ann"));
    const int show = store.add(data.ShowTable, {{"Show", "Spring Classic"}, {"UsedNum", 0}});
    addClasses(store, {"Hunter"});
    const QDate date(2024, 5, 4);
    store.addShowDate(user, date, show, 2);
    store.addResult(user, date, show, 1, 1, 2);
    TableModel model(data.PointQuery, {{"ClassName", "Class", 30}});
    data.OpenPointQuery(show, date);
    QCOMPARE(shownColumn(model, 0), QStringList({"Hunter"}));
    QCOMPARE(model.currentRow(), 0);
    data.ClosePointQuery();
    QCOMPARE(model.rowCount(), 0);
}

// Each row starts from 100 horses. A range of keys 10 to 29 leaves 20 rows; cancelRange brings
// back all 100; a posted insert makes 101; one delete makes 99; close makes 0. Two deletes made
// while controls are disabled still make 98 once enableControls lets the change through.
void BinderTests::modelResetsWhenRowsChange_data() {
    QTest::addColumn<TableChange>("change");
    QTest::addColumn<int>("rows");
    QTest::newRow("range") << TableChange([](TDataModule1 &data) {
        data.HorsesTable->setRange({10}, {29});
    }) << 20;
    QTest::newRow("range lifted") << TableChange([](TDataModule1 &data) {
        data.HorsesTable->setRange({10}, {29});
        data.HorsesTable->cancelRange();
    }) << 100;
    QTest::newRow("insert posted") << TableChange([](TDataModule1 &data) {
        data.HorsesTable->insert();
        data.HorsesTable->setValue("Horse", "Zed");
        data.HorsesTable->post();
    }) << 101;
    QTest::newRow("delete") << TableChange([](TDataModule1 &data) {
        data.HorsesTable->deleteRecord();
    }) << 99;
    QTest::newRow("closed") << TableChange([](TDataModule1 &data) { data.HorsesTable->close(); })
                            << 0;
    QTest::newRow("signals held back, then let go") << TableChange([](TDataModule1 &data) {
        data.HorsesTable->disableControls();
        data.HorsesTable->deleteRecord();
        data.HorsesTable->deleteRecord();
        data.HorsesTable->enableControls();
    }) << 98;
}

void BinderTests::modelResetsWhenRowsChange() {
    QFETCH(TableChange, change);
    QFETCH(int, rows);
    StoreFixture store;
    addHorses(store.data(), 100);
    TableModel model(store.data().HorsesTable, horseColumns());
    // Reading row 99 puts it in whatever the model keeps, so after a change to 20 rows a kept row
    // would still answer for row 99.
    model.index(99, 0).data(); // a row read before the change must not linger
    change(store.data());
    QCOMPARE(model.rowCount(), rows);
    Table *horses = store.data().HorsesTable;
    QStringList names;
    // A closed table gives an empty list, matching the zero rows the model must then report.
    for (const QVariant &name : horses->active() ? columnOf(horses, "Horse") : QVariantList())
        names << name.toString();
    QCOMPARE(shownColumn(model, 0), names);
}

// Record 4 is row 3. The value set while editing must show before any post, with dataChanged
// raised for row 3, and cancel must bring back Horse 0004.
void BinderTests::modelShowsThePendingValuesOfTheEditedRow() {
    StoreFixture store;
    addHorses(store.data(), 10);
    Table *horses = store.data().HorsesTable;
    TableModel model(horses, horseColumns());
    horses->moveToRecord(4);
    horses->edit();
    // The spy is made after edit(), so only the signals caused by setValue are counted.
    QSignalSpy repaints(&model, &TableModel::dataChanged);
    horses->setValue("Horse", "Zed");
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("Zed"));
    QVERIFY(!repaints.isEmpty());
    QCOMPARE(repaints.last().at(0).toModelIndex().row(), 3);
    horses->cancel();
    QCOMPARE(model.index(3, 0).data().toString(), horseName(4));
}

// Dates use the formatter the model is given, booleans read True or False, numbers are shown
// plainly, and a null value shows as an empty text.
void BinderTests::modelFormatsValues_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << QVariant(QDate(2024, 3, 9)) << QStringLiteral("09.03.2024");
    QTest::newRow("true") << QVariant(true) << QStringLiteral("True");
    QTest::newRow("false") << QVariant(false) << QStringLiteral("False");
    QTest::newRow("number") << QVariant(42) << QStringLiteral("42");
    QTest::newRow("empty") << QVariant() << QString();
}

void BinderTests::modelFormatsValues() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Every cell of the single-row query returns the value under test, whatever field is asked
    // for.
    FakeQuery query(1, [value](int, const QString &) { return value; });
    TableModel model(&query, {{"Value", "Value", 10}});
    // The date formatter is a function handed to the model, so this row's expected 09.03.2024
    // depends on this pattern and not on the locale.
    model.setDateFormat([](const QDate &date) { return date.toString("dd.MM.yyyy"); });
    QCOMPARE(model.index(0, 0).data().toString(), text);
}

// 3000 rows, so the grid must scroll. moveToRecord(2500) must make row 2499 current, selected and
// visible. A range of keys 5 to 9 sends the cursor back to row 0 with exactly one row selected. A
// range of negative keys, which none of these horses have, must leave nothing selected.
void BinderTests::selectionFollowsTheCursor() {
    StoreFixture store;
    addHorses(store.data(), 3000);
    Table *horses = store.data().HorsesTable;
    HorseGrid view(horses);
    QCOMPARE(view.grid.currentIndex().row(), 0);
    horses->moveToRecord(2500);
    QCOMPARE(view.grid.currentIndex().row(), 2499);
    QVERIFY(view.grid.selectionModel()->isRowSelected(2499));
    QVERIFY(view.grid.viewport()->rect().contains(view.centreOfRow(2499)));
    horses->setRange({5}, {9});
    QCOMPARE(view.grid.currentIndex().row(), 0);
    QCOMPARE(view.grid.selectionModel()->selectedRows().size(), 1);
    horses->setRange({-2}, {-1});
    QVERIFY(!view.grid.selectionModel()->hasSelection());
}

void BinderTests::clicksMoveTheCursor() {
    StoreFixture store;
    addHorses(store.data(), 3);
    Table *horses = store.data().HorsesTable;
    HorseGrid view(horses);
    // A click on row 1 puts the table on record 2, and the Down key then moves it to record 3.
    QTest::mouseClick(view.grid.viewport(), Qt::LeftButton, {}, view.centreOfRow(1));
    QCOMPARE(horses->recordNumber(), 2);
    QTest::keyClick(&view.grid, Qt::Key_Down);
    QCOMPARE(horses->asString("Horse"), horseName(3));
    QSignalSpy doubleClicks(&view.grid, &DataGrid::gridDoubleClicked);
    // A double-click at the bottom-left corner of the viewport must emit gridDoubleClicked exactly
    // once and leave the cursor on record 3.
    QTest::mouseDClick(view.grid.viewport(), Qt::LeftButton, {},
                       view.grid.viewport()->rect().bottomLeft() + QPoint(5, -5));
    QCOMPARE(doubleClicks.size(), 1);
    QCOMPARE(horses->recordNumber(), 3);
}

// While record 2 (row 1) is being edited, a click on row 6 must not move the table, and the
// selection must come back to row 1. QTRY waits, since the selection may be put back after the
// click returns.
void BinderTests::clickWhileEditingIsRefused() {
    StoreFixture store;
    addHorses(store.data(), 20);
    Table *horses = store.data().HorsesTable;
    HorseGrid view(horses);
    horses->moveToRecord(2);
    horses->edit();
    QTest::mouseClick(view.grid.viewport(), Qt::LeftButton, {}, view.centreOfRow(6));
    QVERIFY(horses->editing());
    QTRY_COMPARE(view.grid.selectionModel()->selectedRows().value(0).row(), 1);
    horses->cancel();
    QCOMPARE(horses->recordNumber(), 2);
}

// The scroll bar shows only when there are more rows than the threshold of 14: 14 rows show no bar
// and 15 do. A posted insert that takes 14 to 15 must bring the bar, and a delete from 15 to 14
// must hide it.
void BinderTests::scrollBarAboveThreshold_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<TableChange>("change");
    QTest::addColumn<bool>("bar");
    const TableChange none = [](TDataModule1 &) {};
    QTest::newRow("at the threshold") << 14 << none << false;
    QTest::newRow("one above") << 15 << none << true;
    QTest::newRow("saved up to one above") << 14 << TableChange([](TDataModule1 &data) {
        data.HorsesTable->insert();
        data.HorsesTable->post();
    }) << true;
    QTest::newRow("deleted down to the threshold")
        << 15 << TableChange([](TDataModule1 &data) { data.HorsesTable->deleteRecord(); }) << false;
}

void BinderTests::scrollBarAboveThreshold() {
    QFETCH(int, rows);
    QFETCH(TableChange, change);
    QFETCH(bool, bar);
    StoreFixture store;
    addHorses(store.data(), rows);
    HorseGrid view(store.data().HorsesTable);
    // The threshold is set after the grid is shown, and the change then alters the row count, so
    // the grid has to check the bar again both times.
    view.grid.setScrollBarThreshold(14);
    change(store.data());
    QCOMPARE(view.grid.verticalScrollBar()->isVisible(), bar);
}

// With column 1 grouped, a value equal to the one in the row above shows empty: Hunter, Hunter,
// Jumper, Jumper, Jumper, Hunter shows as Hunter, "", Jumper, "", "", Hunter. GroupStartRole marks
// each row whose value differs from the row above, other than row 0, so rows 2 and 5.
void BinderTests::groupingShowsEachGroupValueOnce() {
    const QStringList classes{"Hunter", "Hunter", "Jumper", "Jumper", "Jumper", "Hunter"};
    FakeQuery query(int(classes.size()), [classes](int row, const QString &field) {
        return field == QLatin1String("ClassName") ? QVariant(classes[row]) : QVariant(row);
    });
    TableModel model(&query, {{"Date", "Date", 11}, {"ClassName", "Class", 30}});
    model.setGroupColumn(1);
    QCOMPARE(shownColumn(model, 1), QStringList({"Hunter", "", "Jumper", "", "", "Hunter"}));
    // The ungrouped column keeps every value, so only the group column is blanked.
    QCOMPARE(shownColumn(model, 0), QStringList({"0", "1", "2", "3", "4", "5"}));
    QList<int> groupStarts;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data(TableModel::GroupStartRole).toBool())
            groupStarts << row;
    QCOMPARE(groupStarts, QList<int>({2, 5}));

    DataGrid grid;
    grid.setModel(&model);
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.viewport()->grab().toImage();
    // The background is sampled one pixel inside row 1. The top line of row 1, which starts no
    // group, must match it, and the top line of row 2, which starts a group, must differ.
    const QRgb background = image.pixel(1, grid.rowViewportPosition(1) + 1);
    QCOMPARE(image.pixel(1, grid.rowViewportPosition(1)), background);
    QVERIFY(image.pixel(1, grid.rowViewportPosition(2)) != background);
}

// A screen reader hears the group value in every row, the column titles even while they are
// hidden, and Tab takes the focus on to the next control instead of from cell to cell.
void BinderTests::gridReadsAloudEveryCellAndTitle() {
    const QStringList classes{"Hunter", "Hunter", "Jumper"};
    // The same query shape as in the grouping test, cut to three rows, with only the first two
    // sharing a class.
    FakeQuery query(int(classes.size()), [classes](int row, const QString &field) {
        return field == QLatin1String("ClassName") ? QVariant(classes[row]) : QVariant(row);
    });
    TableModel model(&query, {{"Date", "Date", 11}, {"ClassName", "Class", 30}});
    model.setGroupColumn(1);
    QWidget window;
    auto *grid = new DataGrid(&window);
    grid->setModel(&model);
    auto *next = new QLineEdit(&window);
    next->move(0, 220);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The grid's accessible interface must offer a table interface, which gives the titles and
    // cells a screen reader reads.
    QAccessibleTableInterface *table =
        QAccessible::queryAccessibleInterface(grid)->tableInterface();
    QStringList titles, heard;
    for (int column = 0; column < table->columnCount(); ++column)
        titles << table->columnDescription(column);
    for (int row = 0; row < table->rowCount(); ++row)
        heard << table->cellAt(row, 1)->text(QAccessible::Name);
    QCOMPARE(titles, QStringList({"Date", "Class"}));
    QCOMPARE(heard, classes);

    // The line edit sits below the grid at y 220 in the same window, so it is the next control in
    // the tab order.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), next);
}

// Three columns with empty titles, the last aligned right. Setting footer texts must show the
// "GridFooter" child, shrink the viewport by the footer's height and place the footer right under
// it. Setting no texts must hide the footer and give the height back.
void BinderTests::footerShowsTextsUnderTheirColumns() {
    StoreFixture store;
    addHorses(store.data(), 30);
    TableModel model(store.data().HorsesTable,
                     {{"HorseNum", "", 8}, {"Horse", "", 20}, {"UsedNum", "", 8, Qt::AlignRight}});
    DataGrid grid;
    grid.setModel(&model);
    grid.resize(300, 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    const int fullHeight = grid.viewport()->height();
    grid.setFooterTexts({"", "Total", "12"});
    auto *footer = grid.findChild<QWidget *>("GridFooter");
    QVERIFY(footer && footer->isVisible());
    QCOMPARE(grid.viewport()->height(), fullHeight - footer->height());
    // QRect::bottom() is top + height - 1, so the footer's top is one past it.
    QCOMPARE(footer->y(), grid.viewport()->geometry().bottom() + 1);

    // Ink checks on the footer image: the first column's empty text leaves no ink, "Total" marks
    // the second column, and the right-aligned "12" may mark only the right half of the third.
    const QImage image = footer->grab().toImage();
    const int second = grid.columnViewportPosition(1);
    const int third = grid.columnViewportPosition(2);
    const int end = third + grid.columnWidth(2);
    QVERIFY(!hasInk(image, 0, second));
    QVERIFY(hasInk(image, second, third));
    // (third + end) / 2 is the middle of the third column; for example, a column running from 200
    // to 260 splits at 230.
    QVERIFY(!hasInk(image, third, (third + end) / 2)); // right-aligned
    QVERIFY(hasInk(image, (third + end) / 2, end));

    grid.setFooterTexts({});
    QVERIFY(!footer->isVisible());
    QCOMPARE(grid.viewport()->height(), fullHeight);
}

// The edit is read-only while the table is browsed, so a typed x changes nothing. After edit(),
// the x is written to the table at once, and post stores it and makes the edit read-only again.
// insert shows an empty field, and cancel shows record 1's stored value again.
void BinderTests::fieldEditWritesOnlyWhileEditing() {
    StoreFixture store;
    addHorses(store.data(), 3);
    Table *horses = store.data().HorsesTable;
    FieldEdit edit(horses, "Horse");
    QVERIFY(edit.isReadOnly());
    QTest::keyClicks(&edit, "x");
    QCOMPARE(edit.text(), horseName(1));

    horses->edit();
    QVERIFY(!edit.isReadOnly());
    QTest::keyClicks(&edit, "x");
    QCOMPARE(horses->asString("Horse"), horseName(1) + "x");
    horses->post();
    QVERIFY(edit.isReadOnly());
    QCOMPARE(horses->valueAt(0, "Horse").toString(), horseName(1) + "x");

    horses->insert();
    QCOMPARE(edit.text(), QString());
    horses->cancel();
    QCOMPARE(edit.text(), horseName(1) + "x");
}

// The edit follows the cursor: last() shows Horse 0003, and a value set by code while editing
// appears without any typing.
void BinderTests::fieldEditFollowsTheCursor() {
    StoreFixture store;
    addHorses(store.data(), 3);
    Table *horses = store.data().HorsesTable;
    FieldEdit edit(horses, "Horse");
    horses->last();
    QCOMPARE(edit.text(), horseName(3));
    horses->edit();
    horses->setValue("Horse", "Set by code");
    QCOMPARE(edit.text(), QStringLiteral("Set by code"));
}

// maxLength comes from the field's size of 30, so of 40 typed letters only 30 reach the new
// record.
void BinderTests::fieldEditKeepsToTheFieldSize() {
    StoreFixture store;
    Table *horses = store.data().HorsesTable;
    FieldEdit edit(horses, "Horse");
    QCOMPARE(edit.maxLength(), 30);
    horses->insert();
    QTest::keyClicks(&edit, QString(40, QLatin1Char('a')));
    QCOMPARE(horses->asString("Horse"), QString(30, QLatin1Char('a')));
}

void BinderTests::fieldEditSaysWhenAPasteIsCut_data() {
    QTest::addColumn<bool>("throughTheMenu");
    QTest::newRow("Ctrl+V") << false;
    QTest::newRow("Paste in the context menu") << true;
}

// Pasting more than the field holds keeps what fits and says that the rest was cut, whichever
// way the paste is made.
void BinderTests::fieldEditSaysWhenAPasteIsCut() {
    QFETCH(bool, throughTheMenu);
    StoreFixture store;
    Table *horses = store.data().HorsesTable;
    FieldEdit edit(horses, "Horse");
    edit.show();
    horses->insert();
    auto paste = [&edit, throughTheMenu] {
        if (!throughTheMenu) {
            QTest::keySequence(&edit, QKeySequence::Paste);
            return;
        }
        // The event is sent straight to the edit, and the menu it opens is then found as the
        // application's active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        // The Paste entry is found by the start of its text, and it must be enabled, since the
        // record is in insert mode and the clipboard holds text.
        const auto action = std::find_if(actions.begin(), actions.end(), [](QAction *action) {
            return action->text().startsWith(QLatin1String("&Paste"));
        });
        QVERIFY(action != actions.end() && (*action)->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*action).center());
        // The test waits until the click has closed the menu, so the paste has run before the
        // field is read.
        QTRY_VERIFY(!menu->isVisible());
    };
    // Starts with no tooltip, so the first check sees only what the first paste raised.
    QToolTip::hideText();
    QTRY_VERIFY(QToolTip::text().isEmpty());
    QGuiApplication::clipboard()->setText(QString(25, QLatin1Char('b')));
    paste();
    QCOMPARE(horses->asString("Horse"), QString(25, 'b'));
    QVERIFY(QToolTip::text().isEmpty());
    QGuiApplication::clipboard()->setText(QString(10003, QLatin1Char('c')));
    paste();
    QCOMPARE(horses->asString("Horse"), QString(25, 'b') + QString(5, 'c'));
    QVERIFY2(QToolTip::text().contains("cut"), qPrintable(QToolTip::text()));
    QToolTip::hideText();
    horses->cancel();
}

// Built while the class table is on record 2, the combo must list names sorted with their keys as
// item data and leave that cursor where it was. Adding Jumper and renaming record 1, Western, to
// Trail must refresh the list, and the rename must keep the cursor on record 1.
void BinderTests::lookupListsNamesInOrderWithoutMovingTheCursor() {
    StoreFixture store;
    addClasses(store, {"Western", "Equitation", "Hunter"});
    Table *classes = store.data().ClassTable;
    classes->moveToRecord(2);
    LookupCombo combo(store.data().ResultsTable, "ClassNum", classes, "ClassNum", "Class");
    QCOMPARE(classes->recordNumber(), 2);
    auto items = [&combo] {
        QStringList names;
        for (int i = 0; i < combo.count(); ++i)
            names << combo.itemText(i);
        return names;
    };
    QCOMPARE(items(), QStringList({"Equitation", "Hunter", "Western"}));
    // Western was added first, so Equitation, listed first by name, carries key 2.
    QCOMPARE(combo.itemData(0).toInt(), 2);

    addClasses(store, {"Jumper"});
    QCOMPARE(items(), QStringList({"Equitation", "Hunter", "Jumper", "Western"}));
    classes->first();
    classes->edit();
    classes->setValue("Class", "Trail");
    classes->post();
    QCOMPARE(items(), QStringList({"Equitation", "Hunter", "Jumper", "Trail"}));
    QCOMPARE(classes->recordNumber(), 1);
}

// Only while a record is being inserted does Down open the list and Return write Equitation's key
// 2. While browsing, no list opens, the key stays null and the combo shows no text.
void BinderTests::lookupWritesTheKeyOnlyWhileEditing_data() {
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QVariant>("key");
    QTest::newRow("editing") << true << QVariant(2); // Equitation, first by name
    QTest::newRow("browsing") << false << QVariant();
}

void BinderTests::lookupWritesTheKeyOnlyWhileEditing() {
    QFETCH(bool, editing);
    QFETCH(QVariant, key);
    StoreFixture store;
    addClasses(store, {"Western", "Equitation"});
    Table *results = store.data().ResultsTable;
    LookupCombo combo(results, "ClassNum", store.data().ClassTable, "ClassNum", "Class");
    if (editing)
        results->insert();
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Down opens the list on its first entry; Return there chooses it.
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(bool(QApplication::activePopupWidget()), editing);
    if (QWidget *list = QApplication::activePopupWidget())
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Return);
    QCOMPARE(results->value("ClassNum"), key);
    QCOMPARE(combo.currentText(), editing ? QStringLiteral("Equitation") : QString());
}

// Key 1 shows Western; key 99 matches no class, so the combo shows an empty text rather than a
// stale name.
void BinderTests::lookupShowsTheNameOfTheKey() {
    StoreFixture store;
    addClasses(store, {"Western", "Equitation"});
    Table *results = store.data().ResultsTable;
    LookupCombo combo(results, "ClassNum", store.data().ClassTable, "ClassNum", "Class");
    results->insert();
    results->setValue("ClassNum", 1);
    QCOMPARE(combo.currentText(), QStringLiteral("Western"));
    results->setValue("ClassNum", 99);
    QCOMPARE(combo.currentText(), QString());
}

// Delete clears the key to null only when the combo is clearable; otherwise key 1 stays and
// Western is still shown.
void BinderTests::lookupClearKey_data() {
    QTest::addColumn<bool>("clearable");
    QTest::addColumn<QVariant>("key");
    QTest::newRow("clearable") << true << QVariant();
    QTest::newRow("not clearable") << false << QVariant(1);
}

void BinderTests::lookupClearKey() {
    QFETCH(bool, clearable);
    QFETCH(QVariant, key);
    StoreFixture store;
    addClasses(store, {"Western"});
    Table *results = store.data().ResultsTable;
    LookupCombo combo(results, "ClassNum", store.data().ClassTable, "ClassNum", "Class");
    combo.setClearable(clearable);
    results->insert();
    results->setValue("ClassNum", 1);
    QTest::keyClick(&combo, Qt::Key_Delete);
    QCOMPARE(results->value("ClassNum"), key);
    QCOMPARE(combo.currentText(), key.isNull() ? QString() : QStringLiteral("Western"));
}

// Values typed outside the range are clamped when the focus leaves: 12 for Place (0 to 8) gives 8,
// and 0 for NumRiders (1 to 99) gives 1. For "123", the third digit is not taken, so 12 is stored.
void BinderTests::spinEditClampsWhenTheFocusLeaves_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("place above") << "Place" << 0 << 8 << "12" << 8;
    QTest::newRow("place inside") << "Place" << 0 << 8 << "5" << 5;
    QTest::newRow("riders below") << "NumRiders" << 1 << 99 << "0" << 1;
    QTest::newRow("riders, three digits") << "NumRiders" << 1 << 99 << "123" << 12;
}

void BinderTests::spinEditClampsWhenTheFocusLeaves() {
    QFETCH(QString, field);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    StoreFixture store;
    Table *results = store.data().ResultsTable;
    results->insert();
    // Made with new, because FocusWindow's layout takes ownership of it.
    auto *spin = new SpinEdit(results, field, minimum, maximum, 2);
    FocusWindow window(spin);
    spin->setFocus();
    // Selecting everything first makes the typed text replace the shown value instead of adding to
    // it.
    spin->selectAll();
    QTest::keyClicks(spin, typed);
    // Moving the focus away is what makes the edit clamp its text and write the value to the
    // record.
    window.other->setFocus();
    QCOMPARE(spin->value(), stored);
    QCOMPARE(results->value(field), QVariant(stored));
}

// While browsing, the editor is read-only. On a new record a null Place shows as an empty text
// rather than as 0. Once 0 is set it shows "0", and Up steps to 1 and writes 1 to the record.
void BinderTests::spinEditShowsAnEmptyFieldAsNoNumber() {
    StoreFixture store;
    Table *results = store.data().ResultsTable;
    SpinEdit spin(results, "Place", 0, 8, 2);
    QVERIFY(spin.isReadOnly());
    results->insert();
    QVERIFY(!spin.isReadOnly());
    QCOMPARE(spin.text(), QString());
    QVERIFY(results->isNull("Place"));
    results->setValue("Place", 0);
    QCOMPARE(spin.text(), QStringLiteral("0"));
    QTest::keyClick(&spin, Qt::Key_Up);
    QCOMPARE(results->value("Place"), QVariant(1));
}

// QTEST_MAIN makes a QApplication, which the shown widgets need, and the moc include builds the
// Q_OBJECT classes declared in this file.
QTEST_MAIN(BinderTests)
#include "binder_tests.moc"
