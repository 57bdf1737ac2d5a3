// The toolbar pictures: small, plain shapes in the artwork's palette, drawn on a 20 x 20 grid.
#include "toolbar.h"

#include "style.h"

#include <QFont>
#include <functional>

namespace art {

namespace {

// The 17 px letter is centred in a 20 x 19 box moved up 1 unit, so it sits slightly high in the 20
// x 20 picture.
void styledLetter(QPainter &p, const QString &text, bool bold, bool italic) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(17);
    font.setBold(bold);
    font.setItalic(italic);
    p.setFont(font);
    p.setPen(tone::dark.line);
    p.drawText(QRectF(0, -1, 20, 19), Qt::AlignCenter, text);
}

void drawBold(QPainter &p) {
    styledLetter(p, QStringLiteral("B"), true, false);
}

void drawItalic(QPainter &p) {
    styledLetter(p, QStringLiteral("I"), false, true);
}

void drawUnderline(QPainter &p) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(15);
    p.setFont(font);
    p.setPen(tone::dark.line);
    // The letter is smaller and raised so the 2-unit bar from y 16 to 18 fits beneath it.
    p.drawText(QRectF(0, -2, 20, 17), Qt::AlignCenter, QStringLiteral("U"));
    p.fillRect(QRectF(4, 16, 12, 2), tone::dark.line);
}

// A letter A over a bar of colour, as word processors show the text colour.
void drawColor(QPainter &p) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(tone::dark.line);
    p.drawText(QRectF(0, -2, 20, 16), Qt::AlignCenter, QStringLiteral("A"));
    p.fillRect(QRectF(2, 14, 16, 4), tone::red.fill);
    p.setPen(outlinePen(tone::red.line, 1));
    // The outline rect sits at half units, so the 1-unit stroke covers exactly the bar's area from
    // x 2 to 18 and y 14 to 18.
    p.drawRect(QRectF(2.5, 14.5, 15, 3));
}

void drawCut(QPainter &p) {
    p.setPen(outlinePen(tone::steel.line, 1.6));
    p.drawLine(QPointF(6, 2), QPointF(13.5, 12.5));
    p.drawLine(QPointF(14, 2), QPointF(6.5, 12.5));
    // No brush, so the handle rings are hollow.
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(tone::red.line, 1.8));
    p.drawEllipse(QPointF(5.5, 15), 3, 3);
    p.drawEllipse(QPointF(14.5, 15), 3, 3);
}

void sheet(QPainter &p, const QRectF &r) {
    body(p, r, tone::paper, 1);
    p.setPen(outlinePen(inkLight, 1));
    // Rules start 3.5 below the top and run every 2.5 while more than 2 above the bottom. A
    // 12-high sheet at y 2.5 gets rules at 6, 8.5 and 11.
    for (qreal y = r.top() + 3.5; y < r.bottom() - 2; y += 2.5)
        p.drawLine(QPointF(r.left() + 2.5, y), QPointF(r.right() - 2.5, y));
}

void drawCopy(QPainter &p) {
    sheet(p, QRectF(2.5, 2.5, 10, 12));
    // The front sheet is painted second, so it covers the back one's lower right.
    sheet(p, QRectF(7.5, 6.5, 10, 12));
}

void drawPaste(QPainter &p) {
    body(p, QRectF(3, 3.5, 13, 15), tone::brown, 1.5);
    body(p, QRectF(6.5, 2, 6, 3.5), tone::steel, 1);
    sheet(p, QRectF(8.5, 8.5, 9, 10));
}

// A curved arrow turning back to the left (undo) or on to the right (redo).
void curvedArrow(QPainter &p, bool forward) {
    p.save();
    if (forward) {
        // Redo mirrors the undo arrow about x 10: translating by 20 and then flipping x maps x to
        // 20 - x. restore undoes the flip.
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    QPainterPath curve;
    curve.moveTo(6, 8);
    curve.cubicTo(12, 4, 18, 7, 16, 13);
    curve.cubicTo(15, 16, 12, 17, 9, 17);
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(tone::blue.line, 2.2));
    p.drawPath(curve);
    QPainterPath head;
    head.moveTo(2, 8);
    head.lineTo(8.5, 3.5);
    head.lineTo(8.5, 12.5);
    head.closeSubpath();
    body(p, head, tone::blue);
    p.restore();
}

void drawUndo(QPainter &p) {
    curvedArrow(p, false);
}

void drawRedo(QPainter &p) {
    curvedArrow(p, true);
}

// The table's order is the order toolbarNames returns.
const struct {
    const char *name;
    void (*draw)(QPainter &);
} Pictures[] = {{"bold", drawBold},   {"italic", drawItalic}, {"underline", drawUnderline},
                {"color", drawColor}, {"cut", drawCut},       {"copy", drawCopy},
                {"paste", drawPaste}, {"undo", drawUndo},     {"redo", drawRedo}};

} // namespace

QStringList toolbarNames() {
    QStringList names;
    for (const auto &picture : Pictures)
        names << QLatin1String(picture.name);
    return names;
}

QImage toolbarPicture(const QString &name, int scale) {
    QImage image = blankImage(toolbarSize, toolbarSize, scale);
    QPainter p(&image);
    setupPainter(p, scale);
    // An unknown name, compared exactly and case-sensitively, draws nothing and leaves a
    // transparent image.
    for (const auto &picture : Pictures)
        if (name == QLatin1String(picture.name))
            picture.draw(p);
    return image;
}

} // namespace art
