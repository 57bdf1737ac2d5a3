/*
 * Shows rows in a Qt item view through a Source of three functions: row count, field value and
 * cursor row. The Table constructor builds that Source from a Table and follows its signals,
 * resetting on row changes and repainting on field changes. Without a Table, moving just sets the
 * current row. One current row is tracked and announced with currentRowChanged.
 */
#include "ui/TableModel.h"

#include <QLocale>
#include <utility>

TableModel::TableModel(Table *table, QList<GridColumn> columns, QObject *parent)
    : TableModel(Source{[table] { return table->active() ? table->recordCount() : 0; },
                        [table](int row, const QString &field) {
                            return table->active() ? table->valueAt(row, field) : QVariant();
                        },
                        [table] { return table->recordNumber() - 1; }},
                 std::move(columns), parent) {
    table_ = table;
    connect(table, &Table::rowsChanged, this, &TableModel::reset);
    // Closing a table sends no rowsChanged: its rows go with the state.
    connect(table, &Table::stateChanged, this, [this] {
        // A changed row count means rows came or went, so the whole model is reset; otherwise only
        // the current row is followed.
        if (source_.count() != rowCount_)
            reset();
        else
            followCursor();
    });
    connect(table, &Table::dataChanged, this, [this](const QString &field) {
        // An empty field name is taken as a cursor move; a named field changes only the current
        // row, which is repainted.
        if (field.isEmpty())
            followCursor();
        else
            repaintRow(currentRow_);
    });
    reset();
}

TableModel::TableModel(Source source, QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), source_(std::move(source)), columns_(std::move(columns)),
      dateFormat_([](const QDate &date) {
          // By default dates use the locale's short format, looked up at each call.
          return date.toString(QLocale().dateFormat(QLocale::ShortFormat));
      }) {}

void TableModel::setDateFormat(DateFormat format) {
    dateFormat_ = std::move(format);
    repaintAll();
}

void TableModel::setGroupColumn(int column) {
    groupColumn_ = column;
    repaintAll();
}

bool TableModel::moveToRow(int row) {
    if (row == currentRow_)
        return true;
    if (!table_) {
        setCurrentRow(row);
        return true;
    }
    // A table that is editing or inserting refuses the move, and the caller gets false.
    if (!table_->browsing())
        return false;
    table_->moveToRecord(row + 1);
    followCursor(); // also while the table holds its signals back
    // False also when the table's cursor landed on another row.
    return currentRow_ == row;
}

void TableModel::reset() {
    beginResetModel();
    rowCount_ = source_.count();
    currentRow_ = cursorRow();
    endResetModel();
    emit currentRowChanged(currentRow_);
}

// While a row is edited the table reports no current row: the old one stays. While a new row is
// inserted, none of the rows listed is current.
void TableModel::followCursor() {
    if (table_->state() == Table::State::Insert)
        setCurrentRow(-1);
    else
        setCurrentRow(table_->editing() ? currentRow_ : cursorRow());
}

int TableModel::cursorRow() const {
    // Clamped to the last row; with no rows this gives -1, no current row.
    return std::min(source_.cursorRow(), rowCount_ - 1);
}

void TableModel::setCurrentRow(int row) {
    // Both old and new rows are repainted so the view moves its highlight; the signal is sent even
    // when the row stays.
    const int old = std::exchange(currentRow_, row);
    if (old != row)
        repaintRow(old);
    repaintRow(row);
    emit currentRowChanged(row);
}

void TableModel::repaintAll() {
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

void TableModel::repaintRow(int row) {
    // Rows outside the model, such as -1 for none, are ignored.
    if (row >= 0 && row < rowCount_)
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

int TableModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int TableModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

// The row being edited shows its pending values.
QVariant TableModel::value(int row, int column) const {
    const QString &field = columns_[column].field;
    if (table_ && table_->state() == Table::State::Edit && row == currentRow_)
        return table_->value(field);
    return source_.valueAt(row, field);
}

QString TableModel::text(int row, int column) const {
    const QVariant value = this->value(row, column);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return dateFormat_(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

bool TableModel::startsGroup(int row) const {
    // For the group values A, A, B, only row 2 starts a group; row 0 never does.
    return groupColumn_ >= 0 && row > 0 && text(row, groupColumn_) != text(row - 1, groupColumn_);
}

QVariant TableModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= rowCount_)
        return {};
    const int row = index.row();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // The group column shows a value only where it changes, and on row 0.
        if (column == groupColumn_ && row > 0 && !startsGroup(row))
            return QString();
        return text(row, column);
    case Qt::AccessibleTextRole: // a screen reader reads every cell, grouped or not
        return text(row, column);
    case Qt::TextAlignmentRole:
        return int(columns_[column].alignment);
    case GroupStartRole:
        return startsGroup(row);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columns_.size())
        return columns_[section].title;
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const {
    // Cells can be selected but not edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
