/*
 * Supplies the shared drawing primitives and pixel effects the pictures are built from: scaled
 * blank images and painters, outline pens, colour mixing, top-lit fills, stars, rosettes and a
 * horse head drawn from fixed 100 x 100 paths. Shape helpers fill through fillShaded and then
 * stroke with outlinePen, so shapes share one lit fill and one round-joined outline, and mix does
 * all lightening and darkening. The pixel effects convert to straight ARGB32 before reading or
 * writing pixels. fadedImage and glowingImage return premultiplied images, while hardenAlpha
 * leaves its image straight.
 */
#include "style.h"

#include <QtMath>
#include <algorithm>
#include <vector>

namespace art {

QImage blankImage(int width, int height, int scale) {
    // A new QImage's pixel data is uninitialised, so it must be filled before painting.
    QImage img(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void setupPainter(QPainter &p, int scale) {
    // Scaling comes first so every later coordinate and pen width is in 1x units. A 2-unit outline
    // covers 4 pixels at scale 2.
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::TextAntialiasing);
}

QPen outlinePen(const QColor &c, qreal width) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QColor mix(const QColor &a, const QColor &b, qreal t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

void fillShaded(QPainter &p, const QPainterPath &path, const QColor &fill) {
    const QRectF r = path.boundingRect();
    // The gradient follows the path's own bounding box, so each shape is lit from its own top. It
    // is 28% towards white there, the plain fill at 55% of its height and 8% towards black at the
    // bottom.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, mix(fill, Qt::white, 0.28));
    g.setColorAt(0.55, fill);
    g.setColorAt(1, mix(fill, Qt::black, 0.08));
    p.fillPath(path, g);
}

void body(QPainter &p, const QPainterPath &path, const Tone &t) {
    fillShaded(p, path, t.fill);
    p.strokePath(path, outlinePen(t.line));
}

void body(QPainter &p, const QRectF &r, const Tone &t, qreal radius) {
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    body(p, path, t);
}

void ellipseBody(QPainter &p, const QPointF &centre, qreal rx, qreal ry, const Tone &t) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    body(p, path, t);
}

QPainterPath starPath(const QPointF &centre, qreal radius, qreal innerRatio) {
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the outer and inner radius, starting
        // straight up at -90 degrees as y grows downward. With radius 10 and the default ratio,
        // the inner points lie 4.5 from the centre.
        const qreal r = (i % 2 == 0) ? radius : radius * innerRatio;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF pt(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

namespace {

// One hanging tail of a rosette, from the disc's centre down to a notched end.
QPainterPath rosetteTail(qreal topLeft, qreal topRight, qreal top, qreal bottomLeft,
                         qreal bottomRight, qreal bottom, qreal notch) {
    QPainterPath path;
    path.moveTo(topLeft, top);
    path.lineTo(topRight, top);
    path.lineTo(bottomRight, bottom);
    path.lineTo((bottomLeft + bottomRight) / 2, bottom - notch);
    path.lineTo(bottomLeft, bottom);
    path.closeSubpath();
    return path;
}

} // namespace

void rosette(QPainter &p, const QRectF &r, const Tone &t) {
    const qreal w = r.width();
    // The outline thins on small rosettes: a 25-wide ribbon gets 25 / 16 = 1.5625. The disc's
    // radius leaves room for it, 12.5 - 1.5625 = 10.9375, with its top half a line below the
    // rectangle's.
    const qreal line = std::clamp(w / 16.0, 1.0, lineWidth);
    const qreal radius = w / 2 - line;
    const QPointF c(r.center().x(), r.top() + line / 2 + radius);
    const qreal bottom = r.bottom() - line / 2;
    const qreal tailWidth = radius * 0.78;
    const qreal notch = radius * 0.42;

    const QColor tailFill = mix(t.fill, Qt::black, 0.06);
    const QPainterPath left =
        rosetteTail(c.x() - tailWidth * 0.9, c.x() + tailWidth * 0.1, c.y(), r.left() + line,
                    r.left() + line + tailWidth, bottom, notch);
    // The right tail ends a quarter radius higher than the left. Both start at the disc's centre
    // so the ring painted later hides their tops, and the right is painted first so the left lies
    // over it.
    const QPainterPath right =
        rosetteTail(c.x() - tailWidth * 0.1, c.x() + tailWidth * 0.9, c.y(),
                    r.right() - line - tailWidth, r.right() - line, bottom - radius * 0.25, notch);
    for (const QPainterPath &tail : {right, left}) {
        fillShaded(p, tail, tailFill);
        p.strokePath(tail, outlinePen(t.line, line));
    }

    // The pleated outer ring: a scalloped edge of rounded pleats.
    const int pleats = w < 40 ? 14 : 20;
    QPainterPath ring;
    for (int i = 0; i < pleats; ++i) {
        const qreal a0 = 2 * M_PI * i / pleats;
        const qreal a1 = 2 * M_PI * (i + 0.5) / pleats;
        const qreal a2 = 2 * M_PI * (i + 1) / pleats;
        const qreal inner = radius * 0.86;
        const QPointF p0(c.x() + inner * qCos(a0), c.y() + inner * qSin(a0));
        const QPointF p1(c.x() + radius * 1.08 * qCos(a1), c.y() + radius * 1.08 * qSin(a1));
        const QPointF p2(c.x() + inner * qCos(a2), c.y() + inner * qSin(a2));
        if (i == 0)
            ring.moveTo(p0);
        ring.quadTo(p1, p2);
    }
    ring.closeSubpath();
    fillShaded(p, ring, t.fill);
    p.strokePath(ring, outlinePen(t.line, line));

    // The rays between the pleats and the centre.
    p.setPen(outlinePen(mix(t.fill, t.line, 0.45), line * 0.6));
    for (int i = 0; i < pleats; ++i) {
        const qreal a = 2 * M_PI * i / pleats;
        p.drawLine(QPointF(c.x() + radius * 0.55 * qCos(a), c.y() + radius * 0.55 * qSin(a)),
                   QPointF(c.x() + radius * 0.84 * qCos(a), c.y() + radius * 0.84 * qSin(a)));
    }

    QPainterPath button;
    button.addEllipse(c, radius * 0.52, radius * 0.52);
    fillShaded(p, button, mix(t.fill, Qt::white, 0.3));
    p.strokePath(button, outlinePen(t.line, line));
}

QPainterPath horseHeadPath() {
    QPainterPath h;
    h.moveTo(57, 0);
    h.cubicTo(62, 3, 66, 8, 68, 14);
    h.cubicTo(80, 22, 89, 38, 92, 60);
    h.cubicTo(94, 76, 95, 94, 96, 110);
    h.lineTo(46, 110);
    h.cubicTo(51, 90, 60, 70, 62, 52);
    h.cubicTo(63, 58, 58, 64, 50, 66);
    h.cubicTo(44, 72, 36, 76, 30, 80);
    h.cubicTo(27, 82, 24, 83, 20, 82);
    h.cubicTo(15, 83, 11, 79, 10, 74);
    h.cubicTo(8, 70, 12, 64, 16, 60);
    h.cubicTo(24, 46, 38, 26, 50, 14);
    h.cubicTo(51, 9, 53, 4, 57, 0);
    h.closeSubpath();
    return h;
}

QPainterPath horseManePath() {
    QPainterPath m;
    m.moveTo(60, 6);
    m.cubicTo(80, 12, 93, 36, 96, 60);
    m.cubicTo(98, 78, 99, 92, 101, 110);
    m.lineTo(88, 110);
    m.cubicTo(87, 90, 86, 74, 84, 58);
    m.cubicTo(81, 40, 74, 26, 60, 18);
    m.cubicTo(56, 14, 56, 9, 60, 6);
    m.closeSubpath();
    return m;
}

void horseHead(QPainter &p, const QRectF &r, const Tone &coat, const QColor &mane, qreal outline) {
    // side keeps the head square, and the translation centres that square in r. unit turns widths
    // in the caller's units into box units: with side 198 an outline of 2.5 becomes 1.26 box units
    // and is 2.5 again after scaling.
    const qreal side = std::min(r.width(), r.height());
    p.save();
    p.translate(r.center().x() - side / 2, r.center().y() - side / 2);
    p.scale(side / 100.0, side / 100.0);
    const qreal unit = 100.0 / side;
    // The neck runs on below the box and is cut at its bottom edge.
    p.setClipRect(QRectF(-20, -20, 140, 120));

    const QPainterPath head = horseHeadPath();
    fillShaded(p, head, coat.fill);
    p.strokePath(head, outlinePen(coat.line, outline * unit));

    // A soft shadow along the jaw and the cheek line give the head its shape.
    QPainterPath cheek;
    cheek.moveTo(46, 40);
    cheek.cubicTo(56, 44, 60, 52, 56, 62);
    p.strokePath(cheek, outlinePen(mix(coat.fill, coat.line, 0.5), outline * unit * 0.75));

    const QPainterPath manePath = horseManePath();
    fillShaded(p, manePath, mane);
    p.strokePath(manePath, outlinePen(mix(mane, Qt::black, 0.35), outline * unit));

    horseFace(p, coat, outline * unit);
    p.restore();
}
void horseFace(QPainter &p, const Tone &coat, qreal outline) {
    // Expects the painter already in the 100 x 100 box and outline in box units, as horseHead sets
    // up. The pen is cleared so the eye ellipses are filled only.
    p.setPen(Qt::NoPen);
    p.setBrush(coat.line);
    p.drawEllipse(QPointF(43, 29), 3.4, 2.8);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(42, 28), 1.1, 1.1);

    QPainterPath nostril;
    nostril.moveTo(13, 67);
    nostril.cubicTo(16, 67, 18, 70, 17, 73);
    p.strokePath(nostril, outlinePen(coat.line, outline * 0.8));
}

QImage fadedImage(const QImage &src) {
    // Straight ARGB32 lets qGray and qAlpha read unpremultiplied values. Grey moves 45% of the way
    // to light's red channel with integer maths, so grey 100 becomes 100 + 128 * 45 / 100 = 157.
    // Blue is 3 higher, capped at 255, and alpha drops to 55%.
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    const QColor light(0xe4, 0xe7, 0xeb);
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = row[x];
            const int grey = qGray(px);
            const int g = grey + (light.red() - grey) * 45 / 100;
            row[x] = qRgba(g, g, g + 3 > 255 ? 255 : g + 3, qAlpha(px) * 55 / 100);
        }
    }
    return img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

namespace {

// Alpha channel of src, spread and softened by a box blur of the given radius.
std::vector<float> blurredAlpha(const QImage &src, int radius) {
    const int w = src.width();
    const int h = src.height();
    // A separable box blur: each pass averages 2 * radius + 1 samples along a row into tmp, then
    // along a column back into a, and two passes give a softer, tent-like falloff. Samples beyond
    // the image repeat its edge pixel, and radius 0 leaves the alpha unchanged.
    std::vector<float> a(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] = qAlpha(src.pixel(x, y)) / 255.0f;
    std::vector<float> tmp(a.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += a[size_t(y) * w + std::clamp(x + k, 0, w - 1)];
                tmp[size_t(y) * w + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += tmp[size_t(std::clamp(y + k, 0, h - 1)) * w + x];
                a[size_t(y) * w + x] = sum / (2 * radius + 1);
            }
    }
    return a;
}

QColor brightened(const QColor &c) {
    float h, s, v, a;
    // getHsvF gives a hue of -1 for greys, so it is clamped to 0. Saturation rises 8% and value
    // 12% plus 0.03, both capped at 1, and the result is then mixed 8% towards white.
    c.getHsvF(&h, &s, &v, &a);
    QColor out = QColor::fromHsvF(h < 0 ? 0 : h, std::min(1.0f, s * 1.08f),
                                  std::min(1.0f, v * 1.12f + 0.03f), a);
    return mix(out, Qt::white, 0.08);
}

} // namespace

QImage glowingImage(const QImage &src, int scale) {
    const QImage straight = src.convertToFormat(QImage::Format_ARGB32);
    // The blur radius follows the scale so the glow reaches as far in 1x units. The halo's alpha
    // is the blurred alpha times 1.9, capped at 1, times 235, so 0.3 becomes 133. Pixels with
    // alpha 0 are skipped so they stay transparent in the lit copy painted over the halo.
    const std::vector<float> glow = blurredAlpha(straight, 2 * scale);
    QImage out(src.size(), QImage::Format_ARGB32);
    const QColor halo(0xff, 0xd8, 0x4a);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const float g = std::min(1.0f, glow[size_t(y) * out.width() + x] * 1.9f);
            out.setPixel(x, y, qRgba(halo.red(), halo.green(), halo.blue(), int(g * 235)));
        }
    QImage lit = straight;
    for (int y = 0; y < lit.height(); ++y)
        for (int x = 0; x < lit.width(); ++x) {
            const QColor c = QColor::fromRgba(lit.pixel(x, y));
            if (c.alpha() > 0)
                lit.setPixel(x, y, brightened(c).rgba());
        }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&out);
    p.drawImage(0, 0, lit);
    p.end();
    return out;
}

void hardenAlpha(QImage &img) {
    img = img.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            row[x] = qAlpha(row[x]) >= 128 ? (row[x] | 0xff000000u) : 0u;
    }
}

} // namespace art
