#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Why a picture file cannot be shown. The text names the file and says in plain words what is
// wrong with it; the details keep the decoder's own words, for the log.
class PictureError : public std::runtime_error {
public:
    enum class Reason { Missing, Unreadable, TooLarge };

    PictureError(Reason reason, const QString &text, const QString &details = QString())
        : std::runtime_error(text.toStdString()), reason_(reason), details_(details) {}

    Reason reason() const { return reason_; }
    QString text() const { return QString::fromStdString(what()); }
    QString details() const { return details_; }

private:
    Reason reason_;
    QString details_;
};

// One picture file, read into memory when it is made. The decoder is picked by the file's
// extension: Qt's image reader where it reads the format, libheif for phone photos and AVIF,
// ImageMagick otherwise (which decodes the picture once, when the file is made). Photos are
// turned the way their EXIF orientation says. Qt's reader and libpng decode a picture no larger
// than it is shown; one decoded whole must fit the memory the album allows, or is refused.
class PictureFile {
public:
    // The album takes its own extensions; the background also any other format Qt reads.
    enum class Formats { Album, AnyReadable };

    // Throws PictureError for a missing file, a path that is no regular file (a folder, a pipe),
    // an extension that is not taken, a format no decoder here reads, and a damaged file.
    explicit PictureFile(const QString &path, Formats formats = Formats::Album);

    QString path() const { return path_; }
    // The picture's size as shown, upright.
    QSize size() const { return size_; }
    // The picture upright; larger than bound, it is scaled down to fit inside it with its
    // proportions kept. An empty bound gives the full size. Throws PictureError.
    QImage read(const QSize &bound = QSize()) const;

    // Every extension the album takes, in lower case.
    static QStringList extensions();
    // The open dialog's file types: all pictures together, then one entry per extension.
    static QStringList dialogFilters();

private:
    enum class Decoder { Qt, PngRows, Heif, Magick };

    void readBytes();
    void pickDecoder(Formats formats);
    bool useQt(const QByteArray &format, QString &details);
    bool useHeif(QString &details);
    bool useMagick(const QByteArray &coder, QString &details);
    bool decodesWhole(const QSize &shown) const;
    void refuseIfTooLarge(const QSize &shown) const;
    QImage readWithQt(const QSize &shown) const;
    QImage readWithHeif(const QSize &shown) const;
    [[noreturn]] void fail(PictureError::Reason reason, const QString &text,
                           const QString &details = QString()) const;
    [[noreturn]] void failUnreadable(const QString &details) const;

    QString path_;
    QString extension_;
    QByteArray bytes_;
    Decoder decoder_ = Decoder::Qt;
    QByteArray format_; // Qt's format name or ImageMagick's coder
    QString formatName_;
    bool qtScales_ = false; // Qt's reader for the format decodes at a smaller size
    QSize size_;
    QImage decoded_; // the whole picture, where ImageMagick read it
};

// The size at which a picture of the given size is shown inside bound: its own size when it
// fits, else scaled down with its proportions kept. An empty bound keeps the size.
QSize sizeInside(const QSize &picture, const QSize &bound);
