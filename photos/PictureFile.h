#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <stdexcept>

// Why a picture file cannot be shown; the text names the file and says what is wrong with it.
class PictureError : public std::runtime_error {
public:
    explicit PictureError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// One picture file of the album, read into memory when it is made. The decoder is picked by the
// file's extension: Qt's image reader where it reads the format, ImageMagick otherwise (which
// decodes the picture once, when the file is made). Photos are turned the way their EXIF
// orientation says; Qt's reader decodes them no larger than they are shown.
class PictureFile {
public:
    // Throws PictureError for a missing file, a path that is no regular file (a folder, a pipe),
    // an extension the album does not take, and a format no decoder here reads.
    explicit PictureFile(const QString &path);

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
    enum class Decoder { Qt, Magick };

    void readBytes();
    void pickDecoder();
    QImage decodeWithMagick() const;
    QImage readWithQt(const QSize &bound) const;
    QImage readWithMagick(const QSize &bound) const;
    [[noreturn]] void fail(const QString &text) const;
    [[noreturn]] void failToDecode(const QString &reason) const;

    QString path_;
    QString extension_;
    QByteArray bytes_;
    Decoder decoder_ = Decoder::Qt;
    QByteArray format_; // Qt's format name or ImageMagick's coder
    QString formatName_;
    QSize size_;
    QImage decoded_; // the whole picture, where ImageMagick read it
};

// The size at which a picture of the given size is shown inside bound: its own size when it
// fits, else scaled down with its proportions kept. An empty bound keeps the size.
QSize sizeInside(const QSize &picture, const QSize &bound);
