#include "photos/PictureFile.h"

#include <Magick++.h>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file larger than this is refused before it is read: no photo comes near it.
constexpr qint64 LargestFile = qint64(512) * 1024 * 1024;
// Room for a full-size decode of a large photo (a 100-megapixel one takes 400 MB).
constexpr int DecodeLimitMegabytes = 1024;
constexpr int LargestSide = 32768;

// An extension the album takes, its decoders (null: none) and how a rider would name the format.
struct PictureKind {
    const char *extension;
    const char *qtFormat;
    const char *magickCoder;
    const char *formatName;
    bool onlyWhenReadable; // listed only where a decoder here reads it (the phones' formats)
};

// The Windows formats' variants are named by their decoders: .win and .vst are Targa files,
// .pcc and .scr PCX files, .rgb and .bw SGI files, .pdd a Photoshop file.
const PictureKind Kinds[] = {
    {"bmp", "bmp", "BMP", "Windows bitmap", false},
    {"dib", "bmp", "BMP", "Windows bitmap", false},
    {"rle", "bmp", "BMP", "run-length encoded Windows bitmap", false},
    {"ico", "ico", "ICO", "Windows icon", false},
    {"wmf", nullptr, "WMF", "Windows metafile", false},
    {"emf", nullptr, nullptr, "enhanced Windows metafile", false},
    {"jpg", "jpeg", "JPEG", "JPEG", false},
    {"jpeg", "jpeg", "JPEG", "JPEG", false},
    {"gif", "gif", "GIF", "GIF", false},
    {"png", "png", "PNG", "PNG", false},
    {"tif", "tiff", "TIFF", "TIFF", false},
    {"tiff", "tiff", "TIFF", "TIFF", false},
    {"fax", nullptr, "FAX", "Group 3 fax", false},
    {"tga", nullptr, "TGA", "Targa", false},
    {"win", nullptr, "TGA", "Targa", false},
    {"vst", nullptr, "TGA", "Targa", false},
    {"vda", nullptr, "TGA", "Targa", false},
    {"icb", nullptr, "TGA", "Targa", false},
    {"pcx", nullptr, "PCX", "PCX", false},
    {"pcc", nullptr, "PCX", "PCX", false},
    {"scr", nullptr, "PCX", "PCX", false},
    {"rla", nullptr, "RLA", "Wavefront RLA", false},
    {"rpf", nullptr, "RLA", "Wavefront RLA", false},
    {"sgi", nullptr, "SGI", "SGI", false},
    {"rgb", nullptr, "SGI", "SGI", false},
    {"rgba", nullptr, "SGI", "SGI", false},
    {"bw", nullptr, "SGI", "SGI", false},
    {"psd", nullptr, "PSD", "Photoshop", false},
    {"pdd", nullptr, "PSD", "Photoshop", false},
    {"psp", nullptr, nullptr, "Paint Shop Pro", false},
    {"ppm", "ppm", "PPM", "portable pixmap", false},
    {"pgm", "pgm", "PGM", "portable graymap", false},
    {"pbm", "pbm", "PBM", "portable bitmap", false},
    {"cel", nullptr, nullptr, "Autodesk Animator cel", false},
    {"pic", nullptr, nullptr, "Autodesk Animator picture", false},
    {"pcd", nullptr, "PCD", "Kodak Photo CD", false},
    {"cut", nullptr, "CUT", "Dr. Halo", false},
    {"heic", nullptr, "HEIC", "HEIF (phone photo)", true},
    {"heif", nullptr, "HEIC", "HEIF (phone photo)", true},
    {"webp", "webp", "WEBP", "WebP", true},
    {"avif", nullptr, "AVIF", "AVIF", true},
};

QString tr(const char *text) {
    return QCoreApplication::translate("PictureFile", text);
}

void initialiseDecoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::width(LargestSide);
        Magick::ResourceLimits::height(LargestSide);
        // A picture too large for memory is refused instead of being spread over the disk.
        Magick::ResourceLimits::memory(MagickCore::MagickSizeType(DecodeLimitMegabytes) * 1024 *
                                       1024);
        Magick::ResourceLimits::map(MagickCore::MagickSizeType(DecodeLimitMegabytes) * 1024 * 1024);
        Magick::ResourceLimits::disk(0);
        QImageReader::setAllocationLimit(DecodeLimitMegabytes);
    });
}

bool qtReads(const char *format) {
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return format && formats.contains(format);
}

bool magickReads(const char *coder) {
    if (!coder)
        return false;
    initialiseDecoders();
    try {
        return Magick::CoderInfo(coder).isReadable();
    } catch (const Magick::Exception &) {
        return false;
    }
}

bool readable(const PictureKind &kind) {
    return qtReads(kind.qtFormat) || magickReads(kind.magickCoder);
}

const PictureKind *kindOf(const QString &extension) {
    for (const PictureKind &kind : Kinds)
        if (extension == QLatin1String(kind.extension))
            return &kind;
    return nullptr;
}

bool offered(const PictureKind &kind) {
    return !kind.onlyWhenReadable || readable(kind);
}

// Patterns in both letter cases: cameras and phones write .JPG and .HEIC.
QString patternsOf(const char *extension) {
    const QString lower = QLatin1String(extension);
    return QStringLiteral("*.%1 *.%2").arg(lower, lower.toUpper());
}

// Only a photo's EXIF orientation turns it: the orientation some formats keep in their own
// header (a Targa file stored bottom up) is already applied to the pixels.
void turnUpright(Magick::Image &image) {
    if (!image.attribute("exif:Orientation").empty())
        image.autoOrient();
}

} // namespace

QSize sizeInside(const QSize &picture, const QSize &bound) {
    if (bound.isEmpty() || (picture.width() <= bound.width() && picture.height() <= bound.height()))
        return picture;
    return picture.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

PictureFile::PictureFile(const QString &path) : path_(path) {
    extension_ = QFileInfo(path).suffix().toLower();
    readBytes();
    pickDecoder();
}

void PictureFile::fail(const QString &text) const {
    throw PictureError(text);
}

void PictureFile::failToDecode(const QString &reason) const {
    fail(tr("The picture file \"%1\" could not be read as a %2 picture: %3")
             .arg(path_, formatName_, reason));
}

// Opened without blocking, so that a pipe standing where a picture was gives an answer at once.
void PictureFile::readBytes() {
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            fail(tr("The picture file \"%1\" was not found.").arg(path_));
        fail(tr("The picture file \"%1\" cannot be opened: %2.")
                 .arg(path_, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct ::stat facts {};
    const bool regular = ::fstat(fd, &facts) == 0 && S_ISREG(facts.st_mode);
    if (!regular || facts.st_size > LargestFile) {
        ::close(fd);
        if (!regular)
            fail(
                tr("\"%1\" is not a picture file: it is a folder, a device or a pipe.").arg(path_));
        fail(tr("The picture file \"%1\" is too large to show.").arg(path_));
    }
    bytes_.resize(qsizetype(facts.st_size));
    qsizetype done = 0;
    while (done < bytes_.size()) {
        const ssize_t got = ::read(fd, bytes_.data() + done, size_t(bytes_.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    bytes_.truncate(done);
}

// Qt's reader first; ImageMagick where Qt lacks the format or cannot make sense of the file.
void PictureFile::pickDecoder() {
    const PictureKind *kind = kindOf(extension_);
    if (!kind)
        fail(tr("The picture file \"%1\" cannot be shown: the photo album takes no .%2 files.")
                 .arg(path_, extension_));
    formatName_ = tr(kind->formatName);
    if (qtReads(kind->qtFormat)) {
        decoder_ = Decoder::Qt;
        format_ = kind->qtFormat;
        QBuffer buffer(&bytes_);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format_);
        const QSize stored = reader.size();
        if (stored.isValid()) {
            size_ = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                        ? stored.transposed()
                        : stored;
            return;
        }
    }
    if (!magickReads(kind->magickCoder)) {
        if (!format_.isEmpty())
            failToDecode(tr("the file is damaged or not of that format"));
        fail(tr("The picture file \"%1\" is a %2 picture (.%3), and no picture reader on this "
                "computer reads that format.")
                 .arg(path_, formatName_, extension_));
    }
    decoder_ = Decoder::Magick;
    format_ = kind->magickCoder;
    decoded_ = decodeWithMagick();
    bytes_.clear();
    size_ = decoded_.size();
}

QImage PictureFile::read(const QSize &bound) const {
    return decoder_ == Decoder::Qt ? readWithQt(bound) : readWithMagick(bound);
}

// The reader scales before it turns the picture, so a picture on its side is scaled to the
// bound turned the same way.
QImage PictureFile::readWithQt(const QSize &bound) const {
    QByteArray bytes = bytes_;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    reader.setAutoTransform(true);
    const QSize shown = sizeInside(size_, bound);
    if (shown != size_) {
        const bool onSide =
            reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
        reader.setScaledSize(onSide ? shown.transposed() : shown);
    }
    QImage image = reader.read();
    if (image.isNull())
        failToDecode(reader.errorString());
    return image;
}

// ImageMagick decodes the whole picture once; it is then only scaled. Photo CD and phone
// pictures come in YCbCr and are brought to sRGB first.
QImage PictureFile::decodeWithMagick() const {
    try {
        Magick::Image image;
        image.quiet(true);
        image.magick(format_.toStdString());
        image.read(Magick::Blob(bytes_.constData(), size_t(bytes_.size())));
        turnUpright(image);
        image.colorSpace(Magick::sRGBColorspace);
        QImage picture(int(image.columns()), int(image.rows()), QImage::Format_RGBA8888);
        image.write(0, 0, image.columns(), image.rows(), "RGBA", Magick::CharPixel, picture.bits());
        return picture;
    } catch (const Magick::Exception &error) {
        failToDecode(QString::fromLocal8Bit(error.what()));
    }
}

QImage PictureFile::readWithMagick(const QSize &bound) const {
    const QSize shown = sizeInside(size_, bound);
    if (shown == size_)
        return decoded_;
    return decoded_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QStringList PictureFile::extensions() {
    QStringList all;
    for (const PictureKind &kind : Kinds)
        if (offered(kind))
            all << QLatin1String(kind.extension);
    return all;
}

QStringList PictureFile::dialogFilters() {
    QStringList patterns;
    QStringList each;
    for (const PictureKind &kind : Kinds) {
        if (!offered(kind))
            continue;
        patterns << patternsOf(kind.extension);
        each << QStringLiteral("%1 (%2)").arg(tr(kind.formatName), patternsOf(kind.extension));
    }
    return QStringList{tr("All pictures (%1)").arg(patterns.join(QLatin1Char(' ')))} + each;
}
