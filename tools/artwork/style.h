// The shared drawing style of the artwork: one palette, shaded fills with a 2 px outline, and the
// common shapes several pictures are built from.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace art {

// A palette entry: the fill of a shape and the darker outline drawn around it.
struct Tone {
    QColor fill;
    QColor line;
};

namespace tone {
inline const Tone blue{QColor(0x3b, 0x82, 0xc4), QColor(0x1d, 0x4f, 0x86)};
inline const Tone sky{QColor(0x8f, 0xc8, 0xf0), QColor(0x3f, 0x7f, 0xb5)};
inline const Tone green{QColor(0x4c, 0xa8, 0x4f), QColor(0x22, 0x6b, 0x2a)};
inline const Tone red{QColor(0xde, 0x4b, 0x3f), QColor(0x93, 0x26, 0x1f)};
inline const Tone gold{QColor(0xf4, 0xb9, 0x3a), QColor(0xa0, 0x68, 0x0c)};
inline const Tone brown{QColor(0xa0, 0x6b, 0x43), QColor(0x5a, 0x37, 0x1d)};
inline const Tone steel{QColor(0xa7, 0xb1, 0xbc), QColor(0x4a, 0x55, 0x63)};
inline const Tone dark{QColor(0x4f, 0x5b, 0x69), QColor(0x27, 0x2f, 0x3a)};
inline const Tone paper{QColor(0xfd, 0xfd, 0xfb), QColor(0x5f, 0x6b, 0x78)};
inline const Tone purple{QColor(0x90, 0x5f, 0xbc), QColor(0x55, 0x31, 0x7c)};
inline const Tone teal{QColor(0x2f, 0xa5, 0x9a), QColor(0x15, 0x63, 0x5c)};
inline const Tone pink{QColor(0xf2, 0x8d, 0xb6), QColor(0xa8, 0x3f, 0x6d)};
inline const Tone leather{QColor(0xa9, 0x3f, 0x37), QColor(0x62, 0x1f, 0x1a)};
} // namespace tone

// Colour of the fine lines drawn inside shapes (text lines, rulings, seams).
inline const QColor inkLight(0xb8, 0xc2, 0xcc);

// The outline weight of every shape.
constexpr qreal lineWidth = 2.0;

// A transparent image of width x height at the given scale (1 or 2: the picture for screens of
// twice the density), with its painter drawing in the 1x picture's coordinates.
QImage blankImage(int width, int height, int scale);
void setupPainter(QPainter &p, int scale);

QPen outlinePen(const QColor &c, qreal width = lineWidth);
QColor mix(const QColor &a, const QColor &b, qreal t);

// Fills a path with the tone's fill, lit from above, and outlines it.
void body(QPainter &p, const QPainterPath &path, const Tone &t);
void body(QPainter &p, const QRectF &r, const Tone &t, qreal radius = 0);
void ellipseBody(QPainter &p, const QPointF &centre, qreal rx, qreal ry, const Tone &t);
// Fills a path with the lit fill only.
void fillShaded(QPainter &p, const QPainterPath &path, const QColor &fill);

// A five-pointed star around centre with the given outer radius.
QPainterPath starPath(const QPointF &centre, qreal radius, qreal innerRatio = 0.45);

// A show rosette: a pleated disc with two notched tails hanging from it, filling the rectangle.
void rosette(QPainter &p, const QRectF &r, const Tone &t);

// The horse head in profile facing left, in a 100 x 100 box.
QPainterPath horseHeadPath();
QPainterPath horseManePath();
// The head drawn into the rectangle (kept square): coat, mane, eye and nostril.
void horseHead(QPainter &p, const QRectF &r, const Tone &coat, const QColor &mane,
               qreal outline = lineWidth);
// The eye and the nostril of the head, in its 100 x 100 box.
void horseFace(QPainter &p, const Tone &coat, qreal outline);

// Colour operations for the picture states.
QImage fadedImage(const QImage &src);
// The glow spreads as far at 2x as at 1x: its radius in pixels follows the scale.
QImage glowingImage(const QImage &src, int scale);
// Makes every pixel either fully transparent or fully opaque, for pictures that shape a window.
void hardenAlpha(QImage &img);

} // namespace art
