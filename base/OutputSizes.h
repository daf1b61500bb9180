// The four picture sizes a conversion writes, by size choice (0 largest .. 3
// smallest); a profile's default is the size of its own quality class.
#pragma once

#include <cstdint>
#include <iterator>

struct OutputSize {
    int32_t width;
    int32_t height;
};

inline constexpr OutputSize kOutputSizes[4] = {{1280, 960}, {960, 720}, {640, 480}, {320, 240}};

// The size choice of an output width; -1 for a width outside the four sizes.
constexpr int OutputSizeIndexOf(int32_t width)
{
    for (int k = 0; k < int(std::size(kOutputSizes)); ++k)
        if (kOutputSizes[k].width == width) return k;
    return -1;
}

// The height for an output width; 0 for a width outside the four sizes.
constexpr int32_t OutputHeightFor(int32_t width)
{
    const int k = OutputSizeIndexOf(width);
    return k < 0 ? 0 : kOutputSizes[k].height;
}
