#include "platform/Jpeg.h"

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

namespace ohmira {

namespace {

// libjpeg's default error handler ends the process; ours jumps back and reports failure.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr) {}  // a damaged picture is drawn as far as it goes, silently

constexpr long kMaxPixels = 16L * 1024 * 1024;

}  // namespace

std::optional<DecodedImage> DecodeJpeg(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;
    // Everything that changes after setjmp lives behind these pointers, not in locals.
    const auto image = std::make_unique<DecodedImage>();
    const auto info = std::make_unique<jpeg_decompress_struct>();
    const auto errors = std::make_unique<ErrorManager>();

    info->err = jpeg_std_error(&errors->base);
    errors->base.error_exit = OnError;
    errors->base.output_message = OnMessage;
    if (setjmp(errors->jump) != 0) {
        jpeg_destroy_decompress(info.get());
        return std::nullopt;
    }

    jpeg_create_decompress(info.get());
    jpeg_mem_src(info.get(), data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info.get(), TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(info.get());
        return std::nullopt;
    }
    info->out_color_space = JCS_RGB;
    if (static_cast<long>(info->image_width) * static_cast<long>(info->image_height) > kMaxPixels) {
        jpeg_destroy_decompress(info.get());
        return std::nullopt;
    }
    jpeg_start_decompress(info.get());

    image->width = static_cast<int>(info->output_width);
    image->height = static_cast<int>(info->output_height);
    const std::size_t stride = static_cast<std::size_t>(image->width) * 3;
    image->rgb.resize(stride * static_cast<std::size_t>(image->height));
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image->rgb.data() + stride * info->output_scanline;
        jpeg_read_scanlines(info.get(), &row, 1);
    }
    jpeg_finish_decompress(info.get());
    jpeg_destroy_decompress(info.get());
    return std::move(*image);
}

}  // namespace ohmira
