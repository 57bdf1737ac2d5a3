/*
 * Draws the label's text itself instead of using QLabel's painting. lineParts splits the text into
 * lines and parts, columns turns those into columns, columnWidths measures them, fittedFont
 * shrinks the font until everything fits, and partRect places each part for paintEvent. Nothing is
 * cached: each call works again from text(), font() and the current size.
 */
#include "ui/ColumnsLabel.h"

#include "ui/Fonts.h"

#include <QPainter>
#include <QRegularExpression>

namespace {

constexpr int ColumnGap = 12;

// The width of columns side by side with their gaps.
int spanOf(const QList<int> &widths) {
    // n columns have n-1 gaps; widths 40, 50 and 60 span 2*12+150=174.
    int span = ColumnGap * int(widths.size() - 1);
    for (int width : widths)
        span += width;
    return span;
}

} // namespace

ColumnsLabel::ColumnsLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

QList<QStringList> ColumnsLabel::lineParts() const {
    // Single blanks stay inside a part; trimming first keeps leading or trailing blanks from
    // making empty parts.
    static const QRegularExpression partBreak(QStringLiteral(" {2,}"));
    QList<QStringList> lines;
    for (const QString &line : text().split(QLatin1Char('\n')))
        lines << line.trimmed().split(partBreak);
    return lines;
}

QList<QStringList> ColumnsLabel::columns() const {
    QList<QStringList> result;
    for (const QStringList &parts : lineParts())
        for (int column = 0; column < parts.size(); ++column) {
            // Lines with fewer parts leave the later columns shorter, so an entry's place in a
            // column is not always its line number.
            if (result.size() <= column)
                result.append(QStringList());
            result[column] << parts[column];
        }
    return result;
}

QList<int> ColumnsLabel::columnWidths(const QFontMetrics &metrics) const {
    QList<int> widths;
    for (const QStringList &parts : columns()) {
        int widest = 0;
        for (const QString &part : parts)
            widest = qMax(widest, metrics.horizontalAdvance(part));
        widths << widest;
    }
    return widths;
}

// The label's own font, made smaller while the columns or the lines do not fit.
QFont ColumnsLabel::fittedFont() const {
    const int lines = int(lineParts().size());
    return shrunkToFit(font(), [&](const QFont &fitted) {
        const QFontMetrics metrics(fitted);
        // The lines are checked against the full height(), but the columns against the contents
        // width.
        return spanOf(columnWidths(metrics)) <= contentsRect().width() &&
               lines * metrics.lineSpacing() <= height();
    });
}

QRect ColumnsLabel::partRect(int column, int line) const {
    const QList<QStringList> lines = lineParts();
    // A column or line out of range gives an empty rect.
    if (line < 0 || line >= lines.size() || column < 0 || column >= lines[line].size())
        return {};
    const QFontMetrics metrics(fittedFont());
    const QList<int> widths = columnWidths(metrics);
    const QRect area = contentsRect();
    // The columns are centred as a block: a width of 300 with a span of 174 starts at left+63, and
    // each earlier column adds its width plus the gap.
    int left = area.left() + (area.width() - spanOf(widths)) / 2;
    for (int before = 0; before < column; ++before)
        left += widths[before] + ColumnGap;
    // The block of lines is centred vertically, and each line sits one lineSpacing below the one
    // before it.
    const int top = area.top() + (area.height() - int(lines.size()) * metrics.lineSpacing()) / 2 +
                    line * metrics.lineSpacing();
    const int partWidth = metrics.horizontalAdvance(lines[line][column]);
    // Each part is centred in its column's width and is one font height tall.
    return {left + (widths[column] - partWidth) / 2, top, partWidth, metrics.height()};
}

void ColumnsLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(fittedFont());
    painter.setPen(palette().color(foregroundRole()));
    const QList<QStringList> lines = lineParts();
    // partRect works out the fitted font again for every part drawn.
    for (int line = 0; line < lines.size(); ++line)
        for (int column = 0; column < lines[line].size(); ++column)
            painter.drawText(partRect(column, line), Qt::AlignCenter, lines[line][column]);
}
