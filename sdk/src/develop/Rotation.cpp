#include "develop/Rotation.h"

#include <cstddef>
#include <cstring>

namespace dc120 {
namespace {

template <bool Bgr>
inline void Put(uint8_t *dst, const uint8_t *src)
{
    if constexpr (Bgr) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
    } else {
        std::memcpy(dst, src, 3);
    }
}

template <bool BottomUp>
void Place(const Rgb8Image &band, int rotation, uint8_t *turned)
{
    const int w = band.width, h = band.height;
    const bool swaps = SwapsSides(rotation);
    const int turnedW = swaps ? h : w, turnedH = swaps ? w : h;
    const ptrdiff_t stride = ptrdiff_t(turnedW) * 3;
    // Address of the turned picture's pixel (tx, ty).
    auto at = [&](int tx, int ty) { return turned + (BottomUp ? turnedH - 1 - ty : ty) * stride + ptrdiff_t(tx) * 3; };
    const ptrdiff_t down = BottomUp ? -stride : stride; // one row further down the turned picture
    for (int y = band.firstRow; y < band.firstRow + band.rows; ++y) {
        const uint8_t *src = band.row(y);
        // Where the row's first pixel lands, and the step to the next one.
        uint8_t *dst = nullptr;
        ptrdiff_t step = 3;
        switch (rotation) {
        case 1: dst = at(y, w - 1); step = -down; break;     // columns become rows, read upwards
        case 2: dst = at(w - 1, h - 1 - y); step = -3; break; // upside down
        case 3: dst = at(h - 1 - y, 0); step = down; break;  // columns become rows, read downwards
        default: dst = at(0, y); break;
        }
        for (int x = 0; x < w; ++x, dst += step) Put<BottomUp>(dst, src + ptrdiff_t(x) * 3);
    }
}

} // namespace

void PlaceTurnedRows(const Rgb8Image &band, int rotation, uint8_t *turned, PixelLayout layout)
{
    if (layout == PixelLayout::BgrBottomUp) Place<true>(band, rotation, turned);
    else Place<false>(band, rotation, turned);
}

Rgb8Image Rotate(const Rgb8Image &in, int rotation)
{
    Rgb8Image out = SwapsSides(rotation) ? Rgb8Image(in.height, in.width) : Rgb8Image(in.width, in.height);
    PlaceTurnedRows(in, rotation, out.pixels.data(), PixelLayout::RgbTopDown);
    return out;
}

} // namespace dc120
