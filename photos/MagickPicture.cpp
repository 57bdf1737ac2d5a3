#include "photos/MagickPicture.h"

#include <Magick++.h>
#include <stdexcept>

namespace MagickPicture {

namespace {

constexpr int LargestSide = 32768;

Magick::Image quietImage(const QByteArray &coder) {
    Magick::Image image;
    image.quiet(true);
    image.magick(coder.toStdString());
    return image;
}

Magick::Blob blobOf(const QByteArray &bytes) {
    return Magick::Blob(bytes.constData(), size_t(bytes.size()));
}

// Only a photo's EXIF orientation turns it: the orientation some formats keep in their own
// header (a Targa file stored bottom up) is already applied to the pixels.
void turnUpright(Magick::Image &image) {
    if (!image.attribute("exif:Orientation").empty())
        image.autoOrient();
}

// Row by row, since a QImage's rows are padded to whole words and an export is not.
QImage exportPixels(Magick::Image &image) {
    const bool opaque = !image.matte();
    QImage picture(int(image.columns()), int(image.rows()),
                   opaque ? QImage::Format_RGB888 : QImage::Format_RGBA8888);
    if (picture.isNull())
        throw std::runtime_error("no memory for the decoded picture");
    const std::string channels = opaque ? "RGB" : "RGBA";
    for (int y = 0; y < picture.height(); ++y)
        image.write(0, y, image.columns(), 1, channels, Magick::CharPixel, picture.scanLine(y));
    return picture;
}

} // namespace

void setLimits(qint64 largestBytes) {
    Magick::InitializeMagick(nullptr);
    Magick::ResourceLimits::width(LargestSide);
    Magick::ResourceLimits::height(LargestSide);
    Magick::ResourceLimits::memory(MagickCore::MagickSizeType(largestBytes));
    Magick::ResourceLimits::map(MagickCore::MagickSizeType(largestBytes));
    Magick::ResourceLimits::disk(0);
}

bool reads(const char *coder) {
    try {
        return coder && Magick::CoderInfo(coder).isReadable();
    } catch (const Magick::Exception &) {
        return false;
    }
}

QSize storedSize(const QByteArray &bytes, const QByteArray &coder) {
    try {
        Magick::Image image = quietImage(coder);
        image.ping(blobOf(bytes));
        return QSize(int(image.columns()), int(image.rows()));
    } catch (const Magick::Exception &error) {
        throw std::runtime_error(error.what());
    }
}

// Photo CD and phone pictures come in YCbCr and are brought to sRGB first.
QImage decode(const QByteArray &bytes, const QByteArray &coder) {
    try {
        Magick::Image image = quietImage(coder);
        image.read(blobOf(bytes));
        turnUpright(image);
        image.colorSpace(Magick::sRGBColorspace);
        return exportPixels(image);
    } catch (const Magick::Exception &error) {
        throw std::runtime_error(error.what());
    }
}

} // namespace MagickPicture
