#include "develop/Rotation.h"

#include <cstring>

namespace dc120 {

void RotateRows(const Rgb8Image &in, int rotation, Rgb8Image &out, int rowBegin, int rowEnd)
{
    const int w = in.width, h = in.height;
    for (int oy = rowBegin; oy < rowEnd; ++oy) {
        uint8_t *dst = out.row(oy);
        switch (rotation) {
        case 1: // left: output row oy is source column w-1-oy, read top to bottom
            for (int ox = 0; ox < out.width; ++ox) std::memcpy(dst + ox * 3, in.row(ox) + (w - 1 - oy) * 3, 3);
            break;
        case 2: {
            const uint8_t *src = in.row(h - 1 - oy);
            for (int ox = 0; ox < out.width; ++ox) std::memcpy(dst + ox * 3, src + (w - 1 - ox) * 3, 3);
            break;
        }
        case 3: // right: output row oy is source column oy, read bottom to top
            for (int ox = 0; ox < out.width; ++ox) std::memcpy(dst + ox * 3, in.row(h - 1 - ox) + oy * 3, 3);
            break;
        default: std::memcpy(dst, in.row(oy), size_t(w) * 3); break;
        }
    }
}

Rgb8Image Rotate(const Rgb8Image &in, int rotation)
{
    Rgb8Image out = SwapsSides(rotation) ? Rgb8Image(in.height, in.width) : Rgb8Image(in.width, in.height);
    RotateRows(in, rotation, out, 0, out.height);
    return out;
}

} // namespace dc120
