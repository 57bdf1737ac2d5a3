#pragma once

#include "reports/engine/BandReport.h"

#include <QFont>

class TDataModule1;

// What the three report layouts share: Arial, page headers of centred labels, and the points
// a class earned worded as the windows word them.
namespace ReportLayout {

// Letter paper, 8.5 inches wide.
constexpr qreal PaperWidth = 8.5;
constexpr qreal LineHeight = 0.2; // a line of Arial 10, in inches

QFont arial(int points, bool bold = false);

// The show results and points reports' margins, and their page header of the user's, the show's
// and the date's labels centred one under the other, in a band of the given height.
void addShowHeading(BandReport &report, qreal height);

// A bold label centred across the band at the given height, in inches from the band's top.
BandText &addCentredLabel(Band &band, const QString &name, const QMarginsF &margins, qreal top,
                          int points);

// "6 Points" for a place under a point system that awards points; empty for point system 1
// or none, for no place, and for a point system that does not exist. Moves the point systems'
// cursor.
QString pointsOfPlace(TDataModule1 &data, const QVariant &pointSystem, const QVariant &place);

} // namespace ReportLayout
