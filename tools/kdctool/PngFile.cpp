#include "PngFile.h"

#include <png.h>
#include <zlib.h>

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
    png_set_write_fn(png, &out, AppendBytes, NoFlush);
    // Thumbnails are small and file managers store them again themselves:
    // one cheap filter and Huffman coding alone take 14 M instructions for a
    // 256 x 192 picture against 34 M with every filter tried and deflate
    // level 3 (callgrind), for a file about a tenth larger.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_strategy(png, Z_HUFFMAN_ONLY);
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
