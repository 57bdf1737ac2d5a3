#include "ui/DataGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

constexpr int RowPadding = 3; // pixels above and below the text of a row
constexpr int TextMargin = 3; // pixels between a cell's edge and its text

// Paints cells as usual and a line above each row that starts a group.
class GroupLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!index.data(TableModel::GroupStartRole).toBool())
            return;
        painter->save();
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        painter->restore();
    }
};

} // namespace

// The footer row under the rows, its texts placed and aligned like the columns above.
class GridFooter : public QWidget {
public:
    explicit GridFooter(DataGrid *grid) : QWidget(grid), grid_(grid) {
        setObjectName(QStringLiteral("GridFooter"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().color(QPalette::ButtonText));
        const TableModel *model = grid_->tableModel();
        const QStringList texts = grid_->footerTexts();
        for (int column = 0; model && column < texts.size() && column < model->columnCount();
             ++column) {
            const QRect cell(grid_->columnViewportPosition(column), 0, grid_->columnWidth(column),
                             height());
            painter.drawText(cell.adjusted(TextMargin, 0, -TextMargin, 0),
                             int(model->columns()[column].alignment), texts[column]);
        }
    }

private:
    DataGrid *grid_;
};

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), footer_(new GridFooter(this)) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    // Tab leaves the grid for the next control; the arrow keys move between rows.
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setItemDelegate(new GroupLineDelegate(this));
    // The selection stays visible when the grid has no focus.
    QPalette colours = palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_,
            qOverload<>(&QWidget::update));
    fitToFont();
}

void DataGrid::setModel(QAbstractItemModel *model) {
    auto *rows = qobject_cast<TableModel *>(model);
    Q_ASSERT(rows);
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    QTableView::setModel(rows);
    connect(rows, &TableModel::currentRowChanged, this, &DataGrid::selectCurrentRow);
    connect(rows, &QAbstractItemModel::modelReset, this, &DataGrid::updateScrollBar);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, rows](const QModelIndex &current) {
                // A refused move puts the selection back once the click is done with.
                if (current.isValid() && !rows->moveToRow(current.row()))
                    QTimer::singleShot(0, this,
                                       [this, rows] { selectCurrentRow(rows->currentRow()); });
            });
    fitToFont();
    updateScrollBar();
    selectCurrentRow(rows->currentRow());
}

TableModel *DataGrid::tableModel() const {
    return qobject_cast<TableModel *>(model());
}

void DataGrid::setTitlesVisible(bool visible) {
    horizontalHeader()->setVisible(visible);
}

void DataGrid::setScrollBarThreshold(int rows) {
    scrollBarThreshold_ = rows;
    updateScrollBar();
}

void DataGrid::setFooterTexts(const QStringList &texts) {
    footerTexts_ = texts;
    updateGeometries();
    footer_->update();
}

void DataGrid::updateScrollBar() {
    if (scrollBarThreshold_ < 0) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return;
    }
    const int rows = model() ? model()->rowCount() : 0;
    setVerticalScrollBarPolicy(rows > scrollBarThreshold_ ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
}

void DataGrid::selectCurrentRow(int row) {
    if (row < 0)
        clearSelection();
    else if (currentIndex().row() != row || !selectionModel()->isRowSelected(row))
        selectRow(row);
}

void DataGrid::fitToFont() {
    const QFontMetrics metrics = fontMetrics();
    verticalHeader()->setMinimumSectionSize(metrics.height());
    verticalHeader()->setDefaultSectionSize(metrics.height() + 2 * RowPadding);
    if (const TableModel *rows = tableModel())
        for (int column = 0; column < rows->columnCount(); ++column)
            setColumnWidth(column, rows->columns()[column].width * metrics.averageCharWidth());
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableView::mouseDoubleClickEvent(event);
    emit gridDoubleClicked();
}

void DataGrid::changeEvent(QEvent *event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitToFont();
}

// The table view lays out its viewport with no bottom margin; the footer takes one back.
// Resizing the viewport comes back here while the view blocks its own layout, which ends it.
void DataGrid::updateGeometries() {
    QTableView::updateGeometries();
    const int footerHeight = footerTexts_.isEmpty() ? 0 : verticalHeader()->defaultSectionSize();
    QMargins margins = viewportMargins();
    if (margins.bottom() != footerHeight) {
        margins.setBottom(footerHeight);
        setViewportMargins(margins);
    }
    placeFooter();
}

void DataGrid::placeFooter() {
    const QRect area = viewport()->geometry();
    footer_->setGeometry(area.left(), area.bottom() + 1, area.width(), viewportMargins().bottom());
    footer_->setVisible(!footerTexts_.isEmpty());
}
