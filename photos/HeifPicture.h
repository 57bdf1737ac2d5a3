#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Phone photos (HEIC) and AVIF pictures, read by libheif straight into 8-bit RGB: the primary
// image, turned and cropped as the file says. Failures throw std::runtime_error with libheif's
// own words.
namespace HeifPicture {

enum class Coding { Hevc, Av1 };

// Loads libheif's decoders; once, before any other call.
void initialise();

bool reads(Coding coding);
// The size as shown, from the file's boxes without decoding the pixels.
QSize size(const QByteArray &bytes);
// The whole picture: RGB, or RGBA where it has an alpha channel.
QImage decode(const QByteArray &bytes);

} // namespace HeifPicture
