#pragma once

#include <QList>
#include <QPixmap>

// Makes the pictures compiled into the program available under ":/". Safe to call often.
void ensureResourcesLoaded();

// The 65 button and menu pictures (32 x 32), by position; a missing picture is a null pixmap.
const QList<QPixmap> &ImageList1();

// The 8 ribbons (25 x 41); index 0 is the ribbon of 1st place.
const QList<QPixmap> &Ribbons();

// The picture at a position of ImageList1, or a null pixmap for -1 and other positions outside it.
QPixmap imageListPicture(int position);

// The width every ImageList1 picture has, also while the artwork is missing.
constexpr int ImageList1Width = 32;
