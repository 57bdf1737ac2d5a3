#include "icon.h"

#include "style.h"

#include <QSvgGenerator>
#include <algorithm>

namespace art {

namespace {

constexpr int svgSize = 512;

// The medallion in the head's 100 x 100 box: the neck ends at its edge. The head is cut by
// geometry rather than by clipping, which an SVG file would not keep.
const QPointF medallionCentre(53, 56);
constexpr qreal medallionRadius = 58;

void medallionHead(QPainter &p, const QPointF &centre, qreal radius, qreal outline) {
    const QColor mane(0x4a, 0x2c, 0x17);
    const qreal scale = radius / medallionRadius;
    p.save();
    p.translate(centre - medallionCentre * scale);
    p.scale(scale, scale);
    const qreal line = outline / scale;
    QPainterPath medallion;
    medallion.addEllipse(medallionCentre, medallionRadius, medallionRadius);
    fillShaded(p, medallion, mix(tone::blue.fill, Qt::white, 0.55));
    const QPainterPath head = horseHeadPath().intersected(medallion);
    fillShaded(p, head, tone::brown.fill);
    p.strokePath(head, outlinePen(tone::brown.line, line));
    const QPainterPath manePath = horseManePath().intersected(medallion);
    fillShaded(p, manePath, mane);
    p.strokePath(manePath, outlinePen(mix(mane, Qt::black, 0.35), line));
    horseFace(p, tone::brown, line);
    p.strokePath(medallion, outlinePen(tone::blue.line, line));
    p.restore();
}

// Drawn in pixels at each size, so that the outlines stay one or two pixels wide.
void drawIcon(QPainter &p, qreal size) {
    setupPainter(p);
    const QRectF badge(size * 0.08, size * 0.02, size * 0.84, size * 0.96);
    rosette(p, badge, tone::blue);
    const QPointF centre(badge.center().x(), badge.top() + badge.width() / 2);
    medallionHead(p, centre, badge.width() * 0.33, std::clamp(size / 24.0, 1.0, lineWidth));
}

} // namespace

const QList<int> &iconSizes() {
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

QImage iconPicture(int size) {
    QImage img = blankImage(size, size);
    QPainter p(&img);
    drawIcon(p, size);
    return img;
}

bool writeIconSvg(const QString &path) {
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(svgSize, svgSize));
    svg.setViewBox(QRect(0, 0, svgSize, svgSize));
    svg.setResolution(96);
    svg.setTitle(QStringLiteral("Haltrin"));
    QPainter p;
    if (!p.begin(&svg))
        return false;
    drawIcon(p, svgSize);
    return p.end();
}

} // namespace art
