/*
 * Paints the ribbons and the large pictures into transparent images, built from local cover, page,
 * fence and hill helpers and from the shared style's body, mix, rosette and horseHead. Each public
 * function makes a blank image of the picture's 1x size times scale and sets up a painter that
 * draws in 1x coordinates before painting. The book, album and clipboard pictures then go through
 * hardenAlpha, so each of their pixels ends fully opaque or fully transparent. The ribbons and the
 * about picture keep soft edges. In every routine later fills cover earlier ones, so the order of
 * calls decides what shows.
 */
#include "pictures.h"

#include "style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace art {

namespace {

// The ribbon colours for places 1 to 8.
const std::array<Tone, ribbonCount> ribbonTones{{
    tone::blue,
    tone::red,
    Tone{QColor(0xf6, 0xd0, 0x3c), QColor(0xa0, 0x78, 0x0c)},
    Tone{QColor(0xf7, 0xf7, 0xf5), QColor(0x84, 0x8d, 0x97)},
    tone::pink,
    tone::green,
    tone::purple,
    tone::brown,
}};

const QColor pageColour(0xfc, 0xf9, 0xf1);

// The draw routine gets the 1x width and height, not the pixel size. At scale 2 a 300 x 300
// picture is a 600 x 600 image, while draw still works in 0 to 300. The painter is ended here so
// all painting is finished before the image is handed back.
QImage paintedImage(int width, int height, int scale, void (*draw)(QPainter &, int, int)) {
    QImage img = blankImage(width, height, scale);
    QPainter p(&img);
    setupPainter(p, scale);
    draw(p, width, height);
    p.end();
    return img;
}

// A page whose top and bottom edges bow towards the spine of an open book. spineX is the x of
// the spine, outerX of the page's outer edge; sag is how far the edges dip at the spine.
QPainterPath bowedPage(qreal spineX, qreal outerX, qreal top, qreal bottom, qreal sag) {
    // d is negative for a page left of the spine, so the same fractions of d mirror the control
    // points. With spine 300 and outerX 24, d is -276 and the top edge's controls sit at x 231 and
    // 106.8.
    const qreal d = outerX - spineX;
    QPainterPath page;
    // Both edges start or end sag lower at the spine, since y grows downward. The top edge's
    // controls lift it slightly above top before it reaches the outer corner at top.
    page.moveTo(spineX, top + sag);
    page.cubicTo(spineX + d * 0.25, top - sag * 0.3, spineX + d * 0.7, top - sag * 0.2, outerX,
                 top);
    page.lineTo(outerX, bottom);
    page.cubicTo(spineX + d * 0.7, bottom - sag * 0.2, spineX + d * 0.25, bottom - sag * 0.3,
                 spineX, bottom + sag);
    page.closeSubpath();
    return page;
}

// Fills a page with its paper colour, darkening softly towards the spine.
void paintPage(QPainter &p, const QPainterPath &page, qreal spineX, qreal outerX,
               const QColor &paper) {
    p.fillPath(page, paper);
    // The gradient runs from the spine to the outer edge on either side, and its stops are
    // fractions of that distance: strongest at the spine, gone by 16%, clear up to 96%, then a
    // faint darkening at the outer edge. Its colours are translucent, so the paper fill shows
    // through.
    QLinearGradient shade(spineX, 0, outerX, 0);
    shade.setColorAt(0, QColor(90, 70, 40, 70));
    shade.setColorAt(0.07, QColor(90, 70, 40, 18));
    shade.setColorAt(0.16, QColor(90, 70, 40, 0));
    shade.setColorAt(0.96, QColor(90, 70, 40, 0));
    shade.setColorAt(1, QColor(90, 70, 40, 22));
    p.fillPath(page, shade);
}

// The edges of the pages below the top page, drawn as a few thin offset strokes.
void pageEdges(QPainter &p, const QPainterPath &page, qreal dx, qreal dy, int count,
               const QColor &paper) {
    // Copies go from the farthest offset to the nearest, so each nearer copy covers the one behind
    // it. Copy i is moved by i times (dx, dy) and darkened by 0.04 + 0.02 i; with count 4 the
    // farthest is 12% and the nearest 6% towards black. The caller paints the top page over them
    // afterwards.
    for (int i = count; i >= 1; --i) {
        const QPainterPath edge = page.translated(dx * i, dy * i);
        p.fillPath(edge, mix(paper, Qt::black, 0.04 + 0.02 * i));
        p.strokePath(edge, outlinePen(mix(paper, Qt::black, 0.22), 1));
    }
}

// A cover of leather with a soft sheen and a stitched seam along its border.
void cover(QPainter &p, const QRectF &r, qreal radius, const Tone &t) {
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, mix(t.fill, Qt::white, 0.12));
    g.setColorAt(0.5, t.fill);
    g.setColorAt(1, mix(t.fill, Qt::black, 0.12));
    p.fillPath(shape, g);
    p.strokePath(shape, outlinePen(t.line));
    // Qt measures a dash pattern in pen widths, so {3, 3} gives dashes and gaps of 4.5 units at
    // width 1.5.
    QPen seam(mix(t.fill, Qt::white, 0.35), 1.5, Qt::DashLine, Qt::RoundCap);
    seam.setDashPattern({3, 3});
    p.setPen(seam);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(6, 6, -6, -6), radius - 4, radius - 4);
}

void drawOpenBook(QPainter &p, int w, int h) {
    const qreal spine = w / 2.0;
    cover(p, QRectF(5, 12, w - 10, h - 34), 14, tone::leather);

    // The bookmark hangs out over the bottom edge of the cover.
    QPainterPath ribbon;
    // The ribbon is 14 units wide just right of the spine and runs from the pages' bottom edge to
    // h - 3, 19 units past the cover's bottom at h - 22. It ends in a V notch at h - 10, and the
    // pages painted later hide its top.
    ribbon.moveTo(spine + 18, h - 40);
    ribbon.lineTo(spine + 18, h - 3);
    ribbon.lineTo(spine + 25, h - 10);
    ribbon.lineTo(spine + 32, h - 3);
    ribbon.lineTo(spine + 32, h - 40);
    ribbon.closeSubpath();
    body(p, ribbon, tone::gold);

    const qreal top = 26;
    const qreal bottom = h - 40;
    const QPainterPath left = bowedPage(spine, 24, top, bottom, 6);
    const QPainterPath right = bowedPage(spine, w - 24, top, bottom, 6);
    // The page stacks are drawn first, offset outward and down, so only their outer and lower rims
    // show beyond the top pages.
    pageEdges(p, left, -1.6, 1.6, 4, pageColour);
    pageEdges(p, right, 1.6, 1.6, 4, pageColour);
    paintPage(p, left, spine, 24, pageColour);
    paintPage(p, right, spine, w - 24, pageColour);
    p.strokePath(left, outlinePen(mix(pageColour, Qt::black, 0.3), 1));
    p.strokePath(right, outlinePen(mix(pageColour, Qt::black, 0.3), 1));
    p.setPen(outlinePen(QColor(120, 95, 60, 90), 1.5));
    // The spine line is shifted 6 down to meet the points where the sag of 6 puts both page edges
    // at the spine.
    p.drawLine(QPointF(spine, top + 6), QPointF(spine, bottom + 6));
}

// A gold protector over one corner of a cover.
void coverCorner(QPainter &p, const QPointF &corner, qreal sx, qreal sy) {
    // sx and sy are +1 or -1 and pick which way from the corner the protector runs. Its inner edge
    // is a quadratic with its control at 0.45 of the size on both axes, just inside the straight
    // diagonal, so it bows slightly in towards the corner.
    const qreal size = 34;
    QPainterPath c;
    c.moveTo(corner);
    c.lineTo(corner.x() + sx * size, corner.y());
    c.quadTo(corner.x() + sx * size * 0.45, corner.y() + sy * size * 0.45, corner.x(),
             corner.y() + sy * size);
    c.closeSubpath();
    body(p, c, tone::gold);
}

void drawPhotoBook(QPainter &p, int w, int h) {
    const Tone albumCover{QColor(0x2f, 0x5d, 0x6e), QColor(0x16, 0x33, 0x3e)};
    const QRectF outer(4, 4, w - 8, h - 8);
    cover(p, outer, 16, albumCover);
    coverCorner(p, outer.topLeft() + QPointF(1, 1), 1, 1);
    coverCorner(p, outer.topRight() + QPointF(-1, 1), -1, 1);
    coverCorner(p, outer.bottomLeft() + QPointF(1, -1), 1, -1);
    coverCorner(p, outer.bottomRight() + QPointF(-1, -1), -1, -1);

    const QColor albumPage(0xf8, 0xf6, 0xf1);
    const qreal spine = w / 2.0;
    const qreal top = 26;
    const qreal bottom = h - 28;
    // The pages stop 7 units either side of the centre, leaving a 14-unit gap for the binding.
    // Their sag of 2 makes them flatter than the open book's.
    const QPainterPath left = bowedPage(spine - 7, 26, top, bottom, 2);
    const QPainterPath right = bowedPage(spine + 7, w - 26, top, bottom, 2);
    pageEdges(p, left, -1.5, 1.2, 3, albumPage);
    pageEdges(p, right, 1.5, 1.2, 3, albumPage);
    paintPage(p, left, spine - 7, 26, albumPage);
    paintPage(p, right, spine + 7, w - 26, albumPage);
    p.strokePath(left, outlinePen(mix(albumPage, Qt::black, 0.3), 1));
    p.strokePath(right, outlinePen(mix(albumPage, Qt::black, 0.3), 1));

    // The binding between the pages.
    QLinearGradient binding(spine - 7, 0, spine + 7, 0);
    binding.setColorAt(0, albumCover.line);
    binding.setColorAt(0.5, mix(albumCover.fill, Qt::white, 0.15));
    binding.setColorAt(1, albumCover.line);
    // The binding strip is 12 wide, inside the 14-unit gradient, and is painted after the pages so
    // it covers their inner ends.
    p.fillRect(QRectF(spine - 6, top + 1, 12, bottom - top), binding);
}

void drawClipboard(QPainter &p, int w, int h) {
    const Tone board{QColor(0xb9, 0x86, 0x56), QColor(0x6b, 0x45, 0x22)};
    // A narrow rim, so that the paper holds the lists' fixed layout from x 13 to 337.
    const QRectF boardRect(4, 28, w - 8, h - 32);
    QPainterPath boardShape;
    boardShape.addRoundedRect(boardRect, 18, 18);
    QLinearGradient g(boardRect.topLeft(), boardRect.bottomRight());
    g.setColorAt(0, mix(board.fill, Qt::white, 0.15));
    g.setColorAt(1, mix(board.fill, Qt::black, 0.1));
    p.fillPath(boardShape, g);
    p.strokePath(boardShape, outlinePen(board.line));

    const QRectF sheet(13, 44, w - 26, h - 56);
    p.fillRect(sheet.translated(3, 4), QColor(60, 35, 10, 70));
    p.fillRect(sheet, QColor(0xfe, 0xfe, 0xfc));
    p.setPen(outlinePen(QColor(0xc9, 0xc4, 0xb8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet);

    // The clip: a rounded tab with its slot over a wide clamping plate.
    const qreal cx = w / 2.0;
    QPainterPath tab;
    tab.addRoundedRect(QRectF(cx - 34, 3, 68, 36), 14, 14);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(cx - 74, 26, 148, 38), 8, 8);
    // The tab and the plate overlap from y 26 to 39. Uniting them gives one outline with no seam
    // across the join, and the metal gradient from y 3 to 64 spans both.
    const QPainterPath clip = tab.united(plate);
    QLinearGradient metal(0, 3, 0, 64);
    metal.setColorAt(0, QColor(0xe8, 0xec, 0xf0));
    metal.setColorAt(0.5, QColor(0xb4, 0xbc, 0xc6));
    metal.setColorAt(1, QColor(0x8d, 0x97, 0xa3));
    p.fillPath(clip.translated(0, 3), QColor(40, 30, 20, 60));
    p.fillPath(clip, metal);
    p.strokePath(clip, outlinePen(tone::steel.line));
    QPainterPath slot;
    slot.addRoundedRect(QRectF(cx - 20, 11, 40, 11), 5.5, 5.5);
    p.fillPath(slot, board.line);
    p.setPen(outlinePen(QColor(255, 255, 255, 150), 1.5));
    p.drawLine(QPointF(cx - 66, 33), QPointF(cx + 66, 33));
    p.setPen(outlinePen(tone::steel.line, 1.5));
    p.drawLine(QPointF(cx - 66, 55), QPointF(cx + 66, 55));
}

// A rail fence across the picture: posts and two rails.
void fence(QPainter &p, qreal left, qreal right, qreal ground, qreal height, const Tone &t) {
    // With the about picture's fence height of 48, rails are 6.72 thick and posts 76.8 apart.
    // Rails are painted before posts so every post covers them.
    const qreal rail = height * 0.14;
    for (qreal y : {ground - height * 0.85, ground - height * 0.45})
        body(p, QRectF(left, y, right - left, rail), t, rail / 3);
    for (qreal x = left + height * 0.3; x < right; x += height * 1.6)
        body(p, QRectF(x, ground - height, rail * 1.2, height), t, rail / 3);
}

// Rolling hills: a far and a near ridge across the lower part of the picture.
void hills(QPainter &p, int w, int h, const QColor &farColour, const QColor &nearColour) {
    QPainterPath far;
    far.moveTo(0, h);
    far.lineTo(0, h * 0.62);
    far.cubicTo(w * 0.25, h * 0.5, w * 0.45, h * 0.56, w * 0.6, h * 0.6);
    far.cubicTo(w * 0.8, h * 0.64, w * 0.9, h * 0.55, w, h * 0.56);
    far.lineTo(w, h);
    far.closeSubpath();
    p.fillPath(far, farColour);
    QPainterPath near;
    near.moveTo(0, h);
    near.lineTo(0, h * 0.76);
    near.cubicTo(w * 0.3, h * 0.66, w * 0.6, h * 0.78, w, h * 0.7);
    near.lineTo(w, h);
    near.closeSubpath();
    QLinearGradient g(0, h * 0.66, 0, h);
    g.setColorAt(0, nearColour);
    g.setColorAt(1, mix(nearColour, Qt::black, 0.08));
    p.fillPath(near, g);
}

void drawAbout(QPainter &p, int w, int h) {
    QLinearGradient sky(0, 0, 0, h * 0.65);
    sky.setColorAt(0, QColor(0xd6, 0xea, 0xf8));
    sky.setColorAt(1, QColor(0xf4, 0xf9, 0xfd));
    p.fillRect(QRectF(0, 0, w, h), sky);
    hills(p, w, h, QColor(0xa9, 0xd3, 0x98), QColor(0x7d, 0xbb, 0x6c));
    // The fence runs 10 units past each side, so the rails' rounded ends and outlines fall outside
    // the picture.
    fence(p, -10, w + 10, h * 0.9, h * 0.16, tone::paper);
    const Tone chestnut{QColor(0xb0, 0x6a, 0x38), QColor(0x5a, 0x31, 0x14)};
    // The box reaches past the right edge. horseHead keeps a square of the smaller side, 198 at
    // 300 x 300, centred in it.
    horseHead(p, QRectF(w * 0.38, h * 0.32, w * 0.66, h * 0.66), chestnut, QColor(0x4a, 0x2a, 0x14),
              2.5);
    // A blue first place ribbon hangs on the fence.
    rosette(p, QRectF(w * 0.22, h * 0.72, w * 0.12, h * 0.2), tone::blue);
    QPainterPath frame;
    frame.addRect(QRectF(1, 1, w - 2, h - 2));
    p.strokePath(frame, outlinePen(QColor(0x5a, 0x6b, 0x7a), 2));
}

} // namespace

QImage ribbonPicture(int place, int scale) {
    // at() throws std::out_of_range for a place outside 1 to 8. Place 1 takes index 0.
    const Tone &t = ribbonTones.at(size_t(place - 1));
    QImage img = blankImage(25, 41, scale);
    QPainter p(&img);
    setupPainter(p, scale);
    rosette(p, QRectF(0, 0, 25, 41), t);
    p.end();
    return img;
}

QImage aboutPicture(int scale) {
    return paintedImage(300, 300, scale, drawAbout);
}

QImage openBookPicture(int scale) {
    QImage img = paintedImage(600, 450, scale, drawOpenBook);
    // Applied after painting, since hardenAlpha replaces the image with a straight ARGB32 copy.
    hardenAlpha(img);
    return img;
}

QImage photoBookPicture(int scale) {
    QImage img = paintedImage(700, 508, scale, drawPhotoBook);
    hardenAlpha(img);
    return img;
}

QImage clipboardPicture(int scale) {
    QImage img = paintedImage(350, 470, scale, drawClipboard);
    hardenAlpha(img);
    return img;
}

} // namespace art
