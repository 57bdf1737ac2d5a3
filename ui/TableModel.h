#pragma once

#include "store/Table.h"

#include <QAbstractTableModel>
#include <QDate>
#include <functional>

// One column of a grid: the field it shows, its title, its width in characters.
struct GridColumn {
    QString field;
    QString title;
    int width = 10;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The rows of a Table, or of a read-only query offering recordCount(), valueAt(row, field),
// recordNumber() and a rowsChanged signal, as a model for a grid. Rows are read only when they
// are shown, so a table of any size opens at once. Over a Table the model follows the table's
// current row and moves it; over a query it only remembers which row is current.
class TableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // True for a row whose group value differs from the row above (see setGroupColumn).
    static constexpr int GroupStartRole = Qt::UserRole + 1;
    using DateFormat = std::function<QString(const QDate &)>;

    TableModel(Table *table, QList<GridColumn> columns, QObject *parent = nullptr);

    template <class Query>
    TableModel(Query *query, QList<GridColumn> columns, QObject *parent = nullptr)
        : TableModel(
              Source{[query] { return query->recordCount(); },
                     [query](int row, const QString &field) { return query->valueAt(row, field); },
                     [query] { return query->recordNumber() - 1; }},
              std::move(columns), parent) {
        connect(query, &Query::rowsChanged, this, &TableModel::reset);
        reset();
    }

    const QList<GridColumn> &columns() const { return columns_; }
    void setDateFormat(DateFormat format);
    // A column whose value is shown only on the first of consecutive rows holding it; -1: none.
    void setGroupColumn(int column);

    // The current row from 0, or -1 when there is none.
    int currentRow() const { return currentRow_; }
    // Makes a row current, moving the table's cursor; false when the table is not browsing.
    bool moveToRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    // Sent whenever the current row may have changed.
    void currentRowChanged(int row);

private:
    struct Source {
        std::function<int()> count;
        std::function<QVariant(int, const QString &)> valueAt;
        std::function<int()> cursorRow;
    };
    TableModel(Source source, QList<GridColumn> columns, QObject *parent);

    void reset();
    void followCursor();
    int cursorRow() const;
    void setCurrentRow(int row);
    void repaintAll();
    void repaintRow(int row);
    QVariant value(int row, int column) const;
    QString text(int row, int column) const;
    bool startsGroup(int row) const;

    Source source_;
    Table *table_ = nullptr; // none over a query
    QList<GridColumn> columns_;
    DateFormat dateFormat_;
    int groupColumn_ = -1;
    int rowCount_ = 0;
    int currentRow_ = -1;
};
