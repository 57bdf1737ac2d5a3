#pragma once

#include <QList>
#include <QPixmap>

// Makes the pictures compiled into the program available under ":/". Safe to call often.
void ensureResourcesLoaded();

// The program's picture resource NAME for a screen of the given device pixel ratio: at ratio 1
// the 1x drawing (":/NAME.png"), above it the 2x drawing (":/NAME@2x.png") brought to exactly
// ratio times the 1x size, so that it is drawn pixel for pixel and never blown up. The pixmap's
// devicePixelRatio is the ratio; a missing picture is a null pixmap.
QPixmap resourcePicture(const QString &name, qreal ratio);

// The 65 button and menu pictures (32 x 32), by position, for a screen of the given ratio; a
// missing picture is a null pixmap.
const QList<QPixmap> &ImageList1(qreal ratio);

// The 8 ribbons (25 x 41) for a screen of the given ratio; index 0 is the ribbon of 1st place.
const QList<QPixmap> &Ribbons(qreal ratio);

// The picture at a position of ImageList1, or a null pixmap for -1 and other positions outside it.
QPixmap imageListPicture(int position, qreal ratio);

// The width every ImageList1 picture has, also while the artwork is missing.
constexpr int ImageList1Width = 32;
