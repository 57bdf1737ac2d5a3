/*
 * Breaks the label's text into lines and paints them as one glyph path with a stepped 3-D
 * extrusion and an outline. Each setter stores its value and schedules a repaint. linesAt splits
 * the text at line breaks and wraps each paragraph with QTextLayout at the text area's width;
 * heightForWidth, widestLineWidth and textOutline all use that same breaking, so the measured size
 * matches what is drawn. paintEvent fills shifted copies of the path from textOutline, then the
 * face, then the outline.
 */
#include "DecoratedLabel.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// Room for the outline pen around the letters.
constexpr int OutlineMargin = 1;

// Only spaces are dropped, so the blank where a line broke does not add to its width when it is
// aligned right or centred.
QString withoutTrailingBlanks(QString line) {
    while (line.endsWith(QLatin1Char(' ')))
        line.chop(1);
    return line;
}

} // namespace

DecoratedLabel::DecoratedLabel(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void DecoratedLabel::setText(const QString &text) {
    labelText = text;
    update();
}

void DecoratedLabel::setFaceColor(const QColor &color) {
    faceColor = color;
    update();
}

void DecoratedLabel::setOutlineColor(const QColor &color) {
    outlineColor = color;
    update();
}

void DecoratedLabel::setDepth(int pixels) {
    // Clamping keeps the extrusion loop from running and keeps the size sums from shrinking below
    // the text.
    depth = qMax(0, pixels);
    update();
}

void DecoratedLabel::setAlignment(Qt::Alignment newAlignment) {
    alignment = newAlignment;
    update();
}

void DecoratedLabel::setWordWrap(bool wrap) {
    wordWrap = wrap;
    update();
}

int DecoratedLabel::textAreaWidth(int labelWidth) const {
    // The width left for the letters after the extrusion on the right and the outline on both
    // sides, e.g. 100 - 4 - 2 = 94 at depth 4; never below 1, so the layout never gets a zero or
    // negative width.
    return qMax(1, labelWidth - depth - 2 * OutlineMargin);
}

QStringList DecoratedLabel::wrapped(const QString &paragraph, int areaWidth) const {
    // An empty paragraph still gives one empty line, so blank lines keep their height.
    if (!wordWrap || paragraph.isEmpty())
        return {paragraph};
    // A zero-width space after each separator lets a path break there rather than anywhere.
    QString breakable = paragraph;
    breakable.replace(QLatin1Char('/'), QStringLiteral("/\u200b"))
        .replace(QLatin1Char('\\'), QStringLiteral("\\\u200b"));
    QStringList result;
    QTextLayout layout(breakable, font());
    QTextOption option;
    // Lines break at word boundaries, and inside a word only when that word alone is wider than
    // the area.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // Each new line takes text up to the width; an invalid line means the text is used up. The
    // zero-width spaces are removed from the copied text, so the lines hold only the label's own
    // characters.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(areaWidth);
        result.append(withoutTrailingBlanks(
            breakable.mid(line.textStart(), line.textLength()).remove(QChar(0x200b))));
    }
    layout.endLayout();
    return result;
}

QStringList DecoratedLabel::lines() const {
    return linesAt(width());
}

QStringList DecoratedLabel::linesAt(int labelWidth) const {
    // "\r\n" is tried first, so a CR LF pair makes one break, not an extra empty line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList result;
    for (const QString &paragraph : labelText.split(lineBreak))
        result.append(wrapped(paragraph, textAreaWidth(labelWidth)));
    return result;
}

int DecoratedLabel::heightForWidth(int labelWidth) const {
    const int lineCount = int(linesAt(labelWidth).size());
    // For example, 3 lines at a spacing of 16 with depth 4 need 48 + 4 + 2 = 54 pixels.
    return lineCount * QFontMetrics(font()).lineSpacing() + depth + 2 * OutlineMargin;
}

int DecoratedLabel::widestLineWidth() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const QString &line : lines())
        widest = qMax(widest, metrics.horizontalAdvance(line));
    return widest;
}

QPainterPath DecoratedLabel::textOutline() const {
    const QFontMetrics metrics(font());
    const QStringList textLines = lines();
    const int blockHeight = int(textLines.size()) * metrics.lineSpacing();
    // Vertical centring adds half the spare height, e.g. (60 - 48) / 2 = 6 pixels below the
    // margin.
    const int areaHeight = height() - depth - 2 * OutlineMargin;
    int top = OutlineMargin;
    if (alignment & Qt::AlignVCenter)
        top += (areaHeight - blockHeight) / 2;
    else if (alignment & Qt::AlignBottom)
        top += areaHeight - blockHeight;

    QPainterPath path;
    for (const QString &line : textLines) {
        const int spare = textAreaWidth(width()) - metrics.horizontalAdvance(line);
        int left = OutlineMargin;
        if (alignment & Qt::AlignHCenter)
            left += spare / 2;
        else if (alignment & Qt::AlignRight)
            left += spare;
        // addText places text by its baseline, so the ascent is added to the line's top.
        path.addText(left, top + metrics.ascent(), font(), line);
        top += metrics.lineSpacing();
    }
    return path;
}

void DecoratedLabel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = textOutline();
    const QColor extrusionColor = faceColor.darker(220);
    // The deepest copy is painted first, so each nearer step covers the one behind it and the face
    // ends on top.
    for (int step = depth; step >= 1; --step)
        painter.fillPath(outline.translated(step, step), extrusionColor);
    painter.fillPath(outline, faceColor);
    // The outline is stroked last so the fills do not cover it.
    painter.strokePath(outline, QPen(outlineColor, 1));
}
