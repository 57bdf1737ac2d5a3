#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// The formats Qt lacks, read by ImageMagick's Magick++. Failures throw std::runtime_error with
// ImageMagick's own words.
namespace MagickPicture {

// Sets ImageMagick's limits; pictures larger than largestBytes of pixels are refused instead of
// being spread over the disk.
void setLimits(qint64 largestBytes);
bool reads(const char *coder);
// The size as stored, read from the header without decoding the pixels.
QSize storedSize(const QByteArray &bytes, const QByteArray &coder);
// The whole picture upright in sRGB: RGB where it has no opacity, RGBA where it has.
QImage decode(const QByteArray &bytes, const QByteArray &coder);

} // namespace MagickPicture
