/*
 * Holds the layout helpers the report forms share: an Arial font maker, bold labels centred across
 * the paper inside the margins, the three-label show heading built from them, and the points text
 * for a placing.
 */
#include "reports/ReportLayout.h"

#include "store/DataMod.h"

namespace ReportLayout {

QFont arial(int points, bool bold) {
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

BandText &addCentredLabel(Band &band, const QString &name, const QMarginsF &margins, qreal top,
                          int points) {
    // With the heading's margins, the width is 8.5 − 0.25 − 0.25 = 8.0 inches. A height of 0 lets
    // the laid-out text set how tall the label is.
    const qreal width = PaperWidth - margins.left() - margins.right();
    return band.addText(name, QRectF(0, top, width, 0), arial(points, true), Qt::AlignHCenter);
}

void addShowHeading(BandReport &report, qreal height) {
    const QMarginsF margins(0.25, 0.5, 0.25, 0.5);
    report.setMargins(margins);
    Band &header = report.pageHeader;
    addCentredLabel(header, QStringLiteral("UserLabel"), margins, 0, 12);
    addCentredLabel(header, QStringLiteral("ShowLabel"), margins, 0.24, 14);
    addCentredLabel(header, QStringLiteral("DateLabel"), margins, 0.52, 12);
    header.setHeight(height);
}

QString pointsOfPlace(TDataModule1 &data, const QVariant &pointSystem, const QVariant &place) {
    // The cheap checks come first, so findKey runs and moves the point systems' cursor only for a
    // system of 2 or more and a place above 0.
    if (pointSystem.toInt() < 2 || place.toInt() <= 0 ||
        !data.PointSystemsTable->findKey({pointSystem.toInt()}))
        return {};
    return data.PointsText(place.toInt());
}

} // namespace ReportLayout
