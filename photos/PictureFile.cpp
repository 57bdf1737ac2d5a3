#include "photos/PictureFile.h"

#include "base/StringRes.h"
#include "photos/HeifPicture.h"
#include "photos/MagickPicture.h"
#include "photos/PngRows.h"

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
// The memory a picture may take while it is decoded whole. With the rest of the program the
// album then stays below 400 MB whatever picture it shows.
constexpr qint64 DecodeBudget = qint64(288) * 1024 * 1024;

// Which of libheif's decoders reads an extension's files.
enum class Heif { No, Hevc, Av1 };

// An extension the album takes, its decoders (null: none) and how a rider would name the format.
struct PictureKind {
    const char *extension;
    const char *qtFormat;
    const char *magickCoder;
    Heif heif;
    const char *formatName;
    bool onlyWhenReadable; // listed only where a decoder here reads it (the phones' formats)
};

// The Windows formats' variants are named by their decoders: .win and .vst are Targa files,
// .pcc and .scr PCX files, .rgb and .bw SGI files, .pdd a Photoshop file.
const PictureKind Kinds[] = {
    {"bmp", "bmp", "BMP", Heif::No, "Windows bitmap", false},
    {"dib", "bmp", "BMP", Heif::No, "Windows bitmap", false},
    {"rle", "bmp", "BMP", Heif::No, "run-length encoded Windows bitmap", false},
    {"ico", "ico", "ICO", Heif::No, "Windows icon", false},
    {"wmf", nullptr, "WMF", Heif::No, "Windows metafile", false},
    {"emf", nullptr, nullptr, Heif::No, "enhanced Windows metafile", false},
    {"jpg", "jpeg", "JPEG", Heif::No, "JPEG", false},
    {"jpeg", "jpeg", "JPEG", Heif::No, "JPEG", false},
    {"gif", "gif", "GIF", Heif::No, "GIF", false},
    {"png", "png", "PNG", Heif::No, "PNG", false},
    {"tif", "tiff", "TIFF", Heif::No, "TIFF", false},
    {"tiff", "tiff", "TIFF", Heif::No, "TIFF", false},
    {"fax", nullptr, "FAX", Heif::No, "Group 3 fax", false},
    {"tga", nullptr, "TGA", Heif::No, "Targa", false},
    {"win", nullptr, "TGA", Heif::No, "Targa", false},
    {"vst", nullptr, "TGA", Heif::No, "Targa", false},
    {"vda", nullptr, "TGA", Heif::No, "Targa", false},
    {"icb", nullptr, "TGA", Heif::No, "Targa", false},
    {"pcx", nullptr, "PCX", Heif::No, "PCX", false},
    {"pcc", nullptr, "PCX", Heif::No, "PCX", false},
    {"scr", nullptr, "PCX", Heif::No, "PCX", false},
    {"rla", nullptr, "RLA", Heif::No, "Wavefront RLA", false},
    {"rpf", nullptr, "RLA", Heif::No, "Wavefront RLA", false},
    {"sgi", nullptr, "SGI", Heif::No, "SGI", false},
    {"rgb", nullptr, "SGI", Heif::No, "SGI", false},
    {"rgba", nullptr, "SGI", Heif::No, "SGI", false},
    {"bw", nullptr, "SGI", Heif::No, "SGI", false},
    {"psd", nullptr, "PSD", Heif::No, "Photoshop", false},
    {"pdd", nullptr, "PSD", Heif::No, "Photoshop", false},
    {"psp", nullptr, nullptr, Heif::No, "Paint Shop Pro", false},
    {"ppm", "ppm", "PPM", Heif::No, "portable pixmap", false},
    {"pgm", "pgm", "PGM", Heif::No, "portable graymap", false},
    {"pbm", "pbm", "PBM", Heif::No, "portable bitmap", false},
    {"cel", nullptr, nullptr, Heif::No, "Autodesk Animator cel", false},
    {"pic", nullptr, nullptr, Heif::No, "Autodesk Animator picture", false},
    {"pcd", nullptr, "PCD", Heif::No, "Kodak Photo CD", false},
    {"cut", nullptr, "CUT", Heif::No, "Dr. Halo", false},
    {"heic", nullptr, "HEIC", Heif::Hevc, "HEIF (phone photo)", true},
    {"heif", nullptr, "HEIC", Heif::Hevc, "HEIF (phone photo)", true},
    {"webp", "webp", "WEBP", Heif::No, "WebP", true},
    {"avif", nullptr, "AVIF", Heif::Av1, "AVIF", true},
};

QString tr(const char *text) {
    return QCoreApplication::translate("PictureFile", text);
}

// The decoders' limits are set before the first picture is read, whichever it is.
void initialiseDecoders() {
    static std::once_flag once;
    std::call_once(once, [] {
        MagickPicture::setLimits(DecodeBudget);
        HeifPicture::initialise();
        QImageReader::setAllocationLimit(int(DecodeBudget / (1024 * 1024)));
    });
}

bool qtReads(const QByteArray &format) {
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    return !format.isEmpty() && formats.contains(format);
}

bool heifReads(Heif heif) {
    return heif != Heif::No && HeifPicture::reads(heif == Heif::Hevc ? HeifPicture::Coding::Hevc
                                                                     : HeifPicture::Coding::Av1);
}

bool readable(const PictureKind &kind) {
    initialiseDecoders();
    return qtReads(kind.qtFormat) || heifReads(kind.heif) || MagickPicture::reads(kind.magickCoder);
}

const PictureKind *kindOf(const QString &extension) {
    for (const PictureKind &kind : Kinds)
        if (extension == QLatin1String(kind.extension))
            return &kind;
    return nullptr;
}

// The album's kind of a format Qt's reader recognised by the file's content.
const PictureKind *kindOfQtFormat(const QByteArray &format) {
    for (const PictureKind &kind : Kinds)
        if (kind.qtFormat && format == kind.qtFormat)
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

bool turnedOnSide(const QImageReader &reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// Memory per pixel while a picture is decoded whole: Qt's picture and its turned or scaled
// copy; libheif's planes, its RGB picture and the scaled one; ImageMagick's 16-bit channels and
// the copy taken from them.
int bytesPerPixel(bool magick) {
    return magick ? 12 : 8;
}

qint64 largestPixels(bool magick) {
    return DecodeBudget / bytesPerPixel(magick);
}

bool tooLarge(const QSize &size, bool magick) {
    return qint64(size.width()) * size.height() > largestPixels(magick);
}

int megapixels(qint64 pixels) {
    return int(pixels / 1000000);
}

// Runs one decoder's step; false, with the decoder's own words, when it cannot read the file.
template <typename Step> bool succeeds(Step step, QString &details) {
    try {
        step();
        return true;
    } catch (const PictureError &) {
        throw;
    } catch (const std::runtime_error &error) {
        details = QString::fromUtf8(error.what());
        return false;
    }
}

} // namespace

QSize sizeInside(const QSize &picture, const QSize &bound) {
    if (bound.isEmpty() || (picture.width() <= bound.width() && picture.height() <= bound.height()))
        return picture;
    return picture.scaled(bound, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

PictureFile::PictureFile(const QString &path, Formats formats) : path_(path) {
    initialiseDecoders();
    extension_ = QFileInfo(path).suffix().toLower();
    readBytes();
    pickDecoder(formats);
}

void PictureFile::fail(PictureError::Reason reason, const QString &text,
                       const QString &details) const {
    throw PictureError(reason, text, details);
}

// The reason in plain words: an empty file, a picture of another format under this name, or a
// damaged one.
void PictureFile::failUnreadable(const QString &details) const {
    const auto unreadable = PictureError::Reason::Unreadable;
    if (bytes_.isEmpty())
        fail(unreadable, StringRes::pictureEmpty(path_), details);
    QByteArray bytes = bytes_;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const PictureKind *actual = kindOfQtFormat(QImageReader::imageFormat(&buffer));
    if (actual && tr(actual->formatName) != formatName_)
        fail(unreadable,
             StringRes::pictureMisnamed(path_, tr(actual->formatName), extension_,
                                        QLatin1String(actual->extension)),
             details);
    fail(unreadable, StringRes::pictureDamaged(path_, formatName_), details);
}

// Opened without blocking, so that a pipe standing where a picture was gives an answer at once.
void PictureFile::readBytes() {
    const QByteArray name = QFile::encodeName(path_);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            fail(PictureError::Reason::Missing, StringRes::pictureNotFound(path_));
        fail(PictureError::Reason::Unreadable,
             StringRes::pictureCannotOpen(path_, QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct ::stat facts {};
    const bool known = ::fstat(fd, &facts) == 0;
    if (!known || !S_ISREG(facts.st_mode) || facts.st_size > LargestFile) {
        ::close(fd);
        if (known && S_ISDIR(facts.st_mode))
            fail(PictureError::Reason::Unreadable, StringRes::pictureIsAFolder(path_));
        if (!known || !S_ISREG(facts.st_mode))
            fail(PictureError::Reason::Unreadable, StringRes::pictureIsNoFile(path_));
        fail(PictureError::Reason::TooLarge,
             StringRes::pictureFileTooLarge(path_, LargestFile / (1024 * 1024)));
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

// Qt's reader first, then libheif, then ImageMagick: each where it reads the format and the
// ones before could not make sense of the file.
void PictureFile::pickDecoder(Formats formats) {
    const PictureKind *kind = kindOf(extension_);
    const QByteArray ownFormat = extension_.toLatin1();
    if (!kind && formats == Formats::AnyReadable && qtReads(ownFormat)) {
        formatName_ = extension_.toUpper();
        QString details;
        if (!useQt(ownFormat, details))
            failUnreadable(details);
        return;
    }
    if (!kind)
        fail(PictureError::Reason::Unreadable,
             StringRes::pictureExtensionNotTaken(path_, extension_));
    formatName_ = tr(kind->formatName);
    if (!readable(*kind))
        fail(PictureError::Reason::Unreadable,
             StringRes::pictureFormatUnreadable(path_, formatName_, extension_));
    QString details;
    if ((qtReads(kind->qtFormat) && useQt(kind->qtFormat, details)) ||
        (heifReads(kind->heif) && useHeif(details)) ||
        (MagickPicture::reads(kind->magickCoder) && useMagick(kind->magickCoder, details)))
        return;
    failUnreadable(details);
}

// A PNG too large to decode whole is read row by row where its rows come in order.
bool PictureFile::useQt(const QByteArray &format, QString &details) {
    QBuffer buffer(&bytes_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize stored = reader.size();
    if (!stored.isValid()) {
        details = reader.errorString();
        return false;
    }
    decoder_ = Decoder::Qt;
    format_ = format;
    qtScales_ = reader.supportsOption(QImageIOHandler::ScaledSize);
    size_ = turnedOnSide(reader) ? stored.transposed() : stored;
    PngRows::Header header;
    if (format == "png" && tooLarge(size_, false) &&
        succeeds([&] { header = PngRows::header(bytes_); }, details) && !header.interlaced)
        decoder_ = Decoder::PngRows;
    return true;
}

bool PictureFile::useHeif(QString &details) {
    return succeeds(
        [this] {
            size_ = HeifPicture::size(bytes_);
            decoder_ = Decoder::Heif;
        },
        details);
}

// ImageMagick decodes the whole picture once; it is then only scaled.
bool PictureFile::useMagick(const QByteArray &coder, QString &details) {
    return succeeds(
        [&] {
            const QSize stored = MagickPicture::storedSize(bytes_, coder);
            if (tooLarge(stored, true))
                fail(PictureError::Reason::TooLarge,
                     StringRes::pictureTooLarge(path_, stored, megapixels(largestPixels(true))));
            decoded_ = MagickPicture::decode(bytes_, coder);
            decoder_ = Decoder::Magick;
            format_ = coder;
            size_ = decoded_.size();
            bytes_.clear();
        },
        details);
}

bool PictureFile::decodesWhole(const QSize &shown) const {
    switch (decoder_) {
    case Decoder::Qt:
        return shown == size_ || !qtScales_;
    case Decoder::PngRows:
        return shown == size_;
    case Decoder::Heif:
        return true;
    case Decoder::Magick:
        return false; // decoded when the file was made
    }
    return true;
}

// A picture that could be shown fitted is refused only at its own size.
void PictureFile::refuseIfTooLarge(const QSize &shown) const {
    if (!decodesWhole(shown) || !tooLarge(size_, false))
        return;
    const int largest = megapixels(largestPixels(false));
    const bool scales = decoder_ == Decoder::PngRows || (decoder_ == Decoder::Qt && qtScales_);
    fail(PictureError::Reason::TooLarge,
         scales ? StringRes::pictureTooLargeToZoom(path_, size_, largest)
                : StringRes::pictureTooLarge(path_, size_, largest));
}

QImage PictureFile::read(const QSize &bound) const {
    const QSize shown = sizeInside(size_, bound);
    refuseIfTooLarge(shown);
    QString details;
    QImage image;
    switch (decoder_) {
    case Decoder::Qt:
        return readWithQt(shown);
    case Decoder::PngRows:
        if (!succeeds([&] { image = PngRows::readScaled(bytes_, shown); }, details))
            failUnreadable(details);
        return image;
    case Decoder::Heif:
        return readWithHeif(shown);
    case Decoder::Magick:
        break;
    }
    return shown == size_ ? decoded_
                          : decoded_.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The reader scales before it turns the picture, so a picture on its side is scaled to the
// bound turned the same way.
QImage PictureFile::readWithQt(const QSize &shown) const {
    QByteArray bytes = bytes_;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format_);
    reader.setAutoTransform(true);
    if (shown != size_)
        reader.setScaledSize(turnedOnSide(reader) ? shown.transposed() : shown);
    QImage image = reader.read();
    if (image.isNull())
        failUnreadable(reader.errorString());
    return image;
}

QImage PictureFile::readWithHeif(const QSize &shown) const {
    QImage image;
    QString details;
    if (!succeeds([&] { image = HeifPicture::decode(bytes_); }, details))
        failUnreadable(details);
    return image.size() == shown
               ? image
               : image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
