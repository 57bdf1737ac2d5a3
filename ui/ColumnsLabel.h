#pragma once

#include <QLabel>

// A large message whose lines hold columns: the parts of each line, parted by a run of two or
// more blanks, stand side by side, each column centred over its own parts, and the letters
// shrink until every column fits the label. "No Results   Click New\nEntered Yet   To Add" reads
// as two columns of two lines each.
class ColumnsLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColumnsLabel(const QString &text, QWidget *parent = nullptr);

    // The parts of each column, top to bottom.
    QList<QStringList> columns() const;
    // Where a part is drawn, in the label's coordinates; empty for a part that is not there.
    QRect partRect(int column, int line) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QStringList> lineParts() const;
    QFont fittedFont() const;
    QList<int> columnWidths(const QFontMetrics &metrics) const;
};
