#include "PngFile.h"

#include <png.h>

#include <csetjmp>

namespace kdctool {
namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void NoFlush(png_structp) {}

// out belongs to the caller, so libpng's longjmp leaves no local object of
// ours in an undefined state.
bool Encode(const Rgb8Image &image, std::vector<uint8_t> &out)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports failures by longjmp; nothing with a destructor is made
    // between here and the end.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // The whole file's room at once (stored rows and a little framing), so
    // the buffer is not copied and its pages not touched again as it grows.
    out.reserve(size_t(image.height) * (size_t(image.width) * 3 + 1) * 1001 / 1000 + 4096);
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // Stored, not compressed: file managers load the thumbnail and save it
    // into their cache themselves, so only its making time counts. For a
    // 256 x 192 picture this takes 2 M instructions against 14 M for
    // Huffman coding alone and 34 M for deflate level 3 with every filter
    // tried (callgrind), for 148 KB against 88 KB and 81 KB.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 0);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&image.rgb[size_t(y) * image.width * 3]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

std::vector<uint8_t> EncodePng(const Rgb8Image &image)
{
    std::vector<uint8_t> out;
    if (!Encode(image, out)) return {};
    return out;
}

} // namespace kdctool
