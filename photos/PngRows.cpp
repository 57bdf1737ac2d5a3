/*
 * Reads a PNG's header, or decodes a non-interlaced PNG row by row straight into a smaller
 * picture, so the full-size picture is never held in memory. Each call makes its own Reader over
 * the caller's bytes, and libpng's errors come back as std::runtime_error with libpng's message.
 * readScaled reads the header, refuses interlaced files, expands each row to 8-bit RGBA and feeds
 * it to BoxScaler, which averages each box of source pixels into one shown pixel.
 */
#include "photos/PngRows.h"

#include <csetjmp>
#include <cstring>
#include <png.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace PngRows {

namespace {

// Given to libpng as the largest width and height it accepts; a larger header becomes a libpng
// error.
constexpr int LargestSide = 1 << 20;

// One read of the file. libpng reports an error by a long jump back into run(); what runs
// between the jump's start and its end creates no objects with destructors.
class Reader {
public:
    explicit Reader(const QByteArray &bytes) : bytes_(bytes) {
        // The Reader is the error pointer, so onError can store libpng's message in it before
        // jumping back.
        png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, &onError, &onWarning);
        if (!png_)
            throw std::runtime_error("libpng could not start");
        info_ = png_create_info_struct(png_);
        png_set_read_fn(png_, this, &readBytes);
        png_set_user_limits(png_, LargestSide, LargestSide);
    }
    ~Reader() { png_destroy_read_struct(&png_, &info_, nullptr); }
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    template <typename Step> void run(Step step) {
        if (!info_)
            throw std::runtime_error("libpng could not start");
        // setjmp returns nonzero when onError jumps back; the stored message becomes the
        // exception, and the destructor then frees libpng's structs.
        if (setjmp(png_jmpbuf(png_)))
            throw std::runtime_error(error_);
        step(png_, info_);
    }

private:
    static void readBytes(png_structp png, png_bytep out, png_size_t length) {
        auto *reader = static_cast<Reader *>(png_get_io_ptr(png));
        // Subtracting from the size, rather than adding to the offset, keeps a huge length from
        // wrapping; a short file becomes a libpng error.
        if (length > size_t(reader->bytes_.size()) - reader->offset_)
            png_error(png, "the file ends before the picture does");
        std::memcpy(out, reader->bytes_.constData() + reader->offset_, length);
        reader->offset_ += length;
    }
    static void onError(png_structp png, png_const_charp message) {
        auto *reader = static_cast<Reader *>(png_get_error_ptr(png));
        // At most 255 characters are copied, and the last byte stays zero from the initialiser, so
        // the message always ends.
        std::strncpy(reader->error_, message, sizeof reader->error_ - 1);
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}

    const QByteArray &bytes_;
    size_t offset_ = 0;
    char error_[256] = {};
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
};

// Sums the premultiplied pixels of the rows that fall on one row of the smaller picture, and
// writes their average when the next row begins.
class BoxScaler {
public:
    BoxScaler(const QSize &from, const QSize &to)
        : from_(from), image_(to, QImage::Format_RGBA8888_Premultiplied),
          columnOf_(size_t(from.width())), columnCounts_(size_t(to.width())),
          sums_(size_t(to.width()) * 4) {
        if (image_.isNull())
            throw std::runtime_error("no memory for the picture shown");
        // Source column x goes to x × to.width / from.width: from 5 columns to 2, columns 0–2 go
        // to 0 and 3–4 to 1, giving counts 3 and 2.
        for (int x = 0; x < from.width(); ++x) {
            columnOf_[size_t(x)] = int(qint64(x) * to.width() / from.width());
            ++columnCounts_[size_t(columnOf_[size_t(x)])];
        }
    }

    void addRow(int y, const uchar *rgba) {
        // Rows map the same way; when the target row changes, the sums gathered so far are written
        // out first.
        const int row = int(qint64(y) * image_.height() / from_.height());
        if (row != row_)
            finishRow();
        row_ = row;
        ++rowsAdded_;
        for (int x = 0; x < from_.width(); ++x, rgba += 4) {
            quint64 *sum = &sums_[size_t(columnOf_[size_t(x)]) * 4];
            const uint alpha = rgba[3];
            for (int channel = 0; channel < 3; ++channel)
                sum[channel] += (rgba[channel] * alpha + 127) / 255;
            sum[3] += alpha;
        }
    }

    QImage finish() {
        finishRow();
        return image_;
    }

private:
    void finishRow() {
        if (rowsAdded_ == 0)
            return;
        uchar *out = image_.scanLine(row_);
        for (size_t column = 0; column < columnCounts_.size(); ++column) {
            // A box holds its column's count times the rows added; adding half the count rounds
            // the average to nearest.
            const quint64 count = quint64(columnCounts_[column]) * quint64(rowsAdded_);
            for (size_t channel = 0; channel < 4; ++channel) {
                quint64 &sum = sums_[column * 4 + channel];
                *out++ = uchar((sum + count / 2) / count);
                sum = 0;
            }
        }
        rowsAdded_ = 0;
    }

    QSize from_;
    QImage image_;
    std::vector<int> columnOf_;
    std::vector<int> columnCounts_;
    std::vector<quint64> sums_;
    int row_ = 0;
    int rowsAdded_ = 0;
};

// Every kind of PNG (palette, grey, 16 bits, with or without transparency) comes as 8-bit RGBA.
void expandToRgba(png_structp png, png_infop info) {
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
}

Header readHeader(png_structp png, png_infop info) {
    png_read_info(png, info);
    return {QSize(int(png_get_image_width(png, info)), int(png_get_image_height(png, info))),
            png_get_interlace_type(png, info) != PNG_INTERLACE_NONE};
}

} // namespace

Header header(const QByteArray &bytes) {
    Reader reader(bytes);
    Header header;
    reader.run([&header](png_structp png, png_infop info) { header = readHeader(png, info); });
    return header;
}

QImage readScaled(const QByteArray &bytes, const QSize &shown) {
    Reader reader(bytes);
    Header stored;
    reader.run([&stored](png_structp png, png_infop info) { stored = readHeader(png, info); });
    // An interlaced file's rows do not arrive in order, so they cannot be summed as they come.
    if (stored.interlaced)
        throw std::runtime_error("an interlaced PNG cannot be read row by row");
    BoxScaler scaler(stored.size, shown);
    std::vector<uchar> row(size_t(stored.size.width()) * 4);
    // The row buffer is made outside the step, so a long jump out of it skips no destructor.
    reader.run([&](png_structp png, png_infop info) {
        expandToRgba(png, info);
        for (int y = 0; y < stored.size.height(); ++y) {
            png_read_row(png, row.data(), nullptr);
            scaler.addRow(y, row.data());
        }
    });
    // finish writes the last target row, which no later row change would flush.
    return scaler.finish();
}

} // namespace PngRows
