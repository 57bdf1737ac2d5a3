#pragma once

#include "ui/TableModel.h"

#include <QTableView>

class GridFooter;

// A read-only grid over a TableModel: whole rows selected one at a time, the selection
// following the current row and moving it, columns as wide as their characters, no title row
// or lines unless asked, and optionally a footer row, group lines and a vertical scroll bar
// only above a number of rows.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The model must be a TableModel.
    void setModel(QAbstractItemModel *model) override;
    TableModel *tableModel() const;

    void setTitlesVisible(bool visible);
    // The vertical scroll bar is shown exactly when there are more rows; negative: as needed.
    void setScrollBarThreshold(int rows);
    // One text per column; none hides the footer.
    void setFooterTexts(const QStringList &texts);
    QStringList footerTexts() const { return footerTexts_; }

signals:
    // A double-click anywhere in the grid, also below the last row.
    void gridDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void updateGeometries() override;

private:
    void fitToFont();
    void updateScrollBar();
    void selectCurrentRow(int row);
    void placeFooter();

    int scrollBarThreshold_ = -1;
    QStringList footerTexts_;
    GridFooter *footer_;
};
