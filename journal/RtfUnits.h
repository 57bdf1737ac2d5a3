#pragma once

#include <QString>
#include <QUrl>

// The units and bounds the RTF reader and writer share, so that what one writes the other reads
// back the same.
namespace RtfUnits {

// 1440 twips to the inch, and the document's pixels are at 96 to the inch.
constexpr qreal TwipsPerPixel = 15.0;

// The first line of a list item hangs by this for its bullet.
constexpr int ListHangTwips = 360;

// 1638 points, the largest size word processors allow.
constexpr int MaxHalfPoints = 3276;

// 22 inches, the widest page word processors allow.
constexpr int MaxTwips = 31680;

// The width a table's columns share when the document does not say (6.5 inches: a letter page
// within its margins).
constexpr int PageTextTwips = 9360;

// The padding of table cells, in pixels (\trgaph108, the gap word processors write by default,
// is half the space between two cells' text).
constexpr int CellPaddingTwips = 108;
constexpr qreal CellPadding = CellPaddingTwips / TwipsPerPixel;

// A document image read from RTF keeps the picture's own bytes in a second resource of the
// document, so that it is written back as it came (a JPEG stays the same JPEG).
inline QUrl pictureBytesUrl(const QString &imageName) {
    return QUrl(QStringLiteral("rtf-bytes:") + imageName);
}

// Both directions keep the text of a table inside a table, as lines in its cell, not its rows.
inline QString nestedTablesText() {
    return QStringLiteral("tables inside tables (their text is kept)");
}

inline int twips(qreal pixels) {
    return qRound(pixels * TwipsPerPixel);
}

inline qreal pixels(int twips) {
    return twips / TwipsPerPixel;
}

} // namespace RtfUnits
