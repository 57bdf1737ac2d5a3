// The ribbons and the large pictures: the about picture, the shapes of the book, album and
// clipboard windows, and the default background of the main window.
#pragma once

#include <QImage>

namespace art {

constexpr int ribbonCount = 8;

// The ribbon for a place from 1 to 8.
QImage ribbonPicture(int place, int scale);

QImage aboutPicture(int scale);
QImage openBookPicture(int scale);
QImage photoBookPicture(int scale);
QImage clipboardPicture(int scale);

} // namespace art
