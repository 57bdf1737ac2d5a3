#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// A PNG read row by row with libpng and made smaller while it is read, so that a picture far
// larger than memory allows is shown fitted without ever being held whole. Failures throw
// std::runtime_error with libpng's own words.
namespace PngRows {

struct Header {
    QSize size;
    bool interlaced = false; // its rows come in passes: it cannot be read row by row
};

Header header(const QByteArray &bytes);
// The picture at the given size (smaller than its own), each pixel the average of those it
// covers; the file must not be interlaced.
QImage readScaled(const QByteArray &bytes, const QSize &shown);

} // namespace PngRows
