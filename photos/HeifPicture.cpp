/*
 * Reads HEIF pictures through libheif's C API. Each call loads the bytes into a fresh context
 * without copying them, takes the primary image handle, and then either reads its size or decodes
 * it to interleaved 8-bit RGB or RGBA. The unique_ptr aliases free the context, handle and options
 * on every exit, including a throw. check turns any non-OK heif_error into std::runtime_error. The
 * decoded image is handed to the QImage together with releaseImage, so the pixels are not copied.
 */
#include "photos/HeifPicture.h"

#include <libheif/heif.h>
#include <memory>
#include <stdexcept>

namespace HeifPicture {

namespace {

void check(const heif_error &error) {
    if (error.code != heif_error_Ok)
        throw std::runtime_error(error.message);
}

using Context = std::unique_ptr<heif_context, decltype(&heif_context_free)>;
using Handle = std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)>;
using Options = std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)>;

// The context reads the bytes in place: they must outlive it.
Context contextOf(const QByteArray &bytes) {
    // The context is owned before the read, so it is freed if check throws.
    Context context(heif_context_alloc(), &heif_context_free);
    check(heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                     size_t(bytes.size()), nullptr));
    return context;
}

Handle primaryImage(heif_context *context) {
    heif_image_handle *handle = nullptr;
    // The handle is wrapped only after check succeeds, so a failed call never hands a null pointer
    // to the deleter.
    check(heif_context_get_primary_image_handle(context, &handle));
    return Handle(handle, &heif_image_handle_release);
}

// The decoded picture stays libheif's; the QImage frees it when the last copy goes.
void releaseImage(void *image) {
    heif_image_release(static_cast<heif_image *>(image));
}

} // namespace

void initialise() {
    heif_init(nullptr);
}

bool reads(Coding coding) {
    // Any coding other than Hevc asks about the AV1 decoder.
    return heif_have_decoder_for_format(coding == Coding::Hevc ? heif_compression_HEVC
                                                               : heif_compression_AV1);
}

QSize size(const QByteArray &bytes) {
    // Locals are destroyed in reverse order, so the handle is released before the context is
    // freed.
    const Context context = contextOf(bytes);
    const Handle handle = primaryImage(context.get());
    return QSize(heif_image_handle_get_width(handle.get()),
                 heif_image_handle_get_height(handle.get()));
}

QImage decode(const QByteArray &bytes) {
    const Context context = contextOf(bytes);
    const Handle handle = primaryImage(context.get());
    // The alpha flag picks both the chroma and the QImage format, so their layouts agree: 4 bytes
    // per pixel for RGBA8888 and 3 for RGB888.
    const bool alpha = heif_image_handle_has_alpha_channel(handle.get());
    const Options options(heif_decoding_options_alloc(), &heif_decoding_options_free);
    // Pictures with more than 8 bits per channel are brought down to 8 bits, so the plane matches
    // the 8-bit QImage formats.
    options->convert_hdr_to_8bit = 1;
    heif_image *decoded = nullptr;
    check(heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB,
                            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB,
                            options.get()));
    // libheif's stride is passed to the QImage, because rows may be longer than width times bytes
    // per pixel.
    int stride = 0;
    const uint8_t *pixels =
        heif_image_get_plane_readonly(decoded, heif_channel_interleaved, &stride);
    if (!pixels) {
        // No QImage owns the decoded image yet, so it has to be released here before the throw.
        heif_image_release(decoded);
        throw std::runtime_error("the decoded picture has no pixels");
    }
    // The context and handle are freed on return, while the decoded image is left to the QImage
    // and its cleanup function.
    return QImage(pixels, heif_image_get_width(decoded, heif_channel_interleaved),
                  heif_image_get_height(decoded, heif_channel_interleaved), stride,
                  alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, &releaseImage, decoded);
}

} // namespace HeifPicture
