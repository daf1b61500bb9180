// Picture buffers passed between the development stages.
#pragma once

#include "develop/BigBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dc120 {

// Three float planes (red, green, blue), values nominally 0..1.
struct PlanarImage {
    int width = 0;
    int height = 0;
    BigVector<float> data; // plane c starts at c * width * height

    PlanarImage() = default;
    PlanarImage(int w, int h) : width(w), height(h), data(size_t(w) * size_t(h) * 3) {}

    size_t planeSize() const { return size_t(width) * size_t(height); }
    float *plane(int c) { return data.data() + size_t(c) * planeSize(); }
    const float *plane(int c) const { return data.data() + size_t(c) * planeSize(); }
    float *row(int c, int y) { return plane(c) + size_t(y) * size_t(width); }
    const float *row(int c, int y) const { return plane(c) + size_t(y) * size_t(width); }
};

// 8-bit interleaved red-green-blue, rows top to bottom, no padding.
struct Rgb8Image {
    int width = 0;
    int height = 0;
    BigVector<uint8_t> pixels;

    Rgb8Image() = default;
    Rgb8Image(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 3) {}

    uint8_t *row(int y) { return pixels.data() + size_t(y) * size_t(width) * 3; }
    const uint8_t *row(int y) const { return pixels.data() + size_t(y) * size_t(width) * 3; }
};

} // namespace dc120
