// Picture buffers passed between the development stages. Each holds either
// a whole picture or a window of its rows, [firstRow, firstRow + rows), the
// window movable with setWindow: the
// stages address rows by their place in the whole picture, so the same code
// runs over a whole picture and over a band held in a small buffer.
// `height` is always the whole picture's height.
#pragma once

#include "develop/BigBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dc120 {

// One plane of floats.
struct FloatPlane {
    int width = 0;
    int height = 0;
    int firstRow = 0;
    int rows = 0;
    BigVector<float> samples;

    FloatPlane() = default;
    FloatPlane(int w, int h) : FloatPlane(w, h, 0, h) {}
    FloatPlane(int w, int h, int first, int count)
        : width(w), height(h), firstRow(first), rows(count), samples(size_t(w) * size_t(count))
    {
    }
    // Holds rows [first, first + count) from now on; the memory is kept and
    // reused (contents undefined), so a buffer serves band after band.
    void setWindow(int first, int count)
    {
        firstRow = first;
        rows = count;
        samples.resize(size_t(width) * size_t(count));
    }
    float *row(int y) { return samples.data() + size_t(y - firstRow) * size_t(width); }
    const float *row(int y) const { return samples.data() + size_t(y - firstRow) * size_t(width); }
};

// Three float planes (red, green, blue), values nominally 0..1.
struct PlanarImage {
    int width = 0;
    int height = 0;
    int firstRow = 0;
    int rows = 0;
    BigVector<float> data; // plane c starts at c * planeSize()

    PlanarImage() = default;
    PlanarImage(int w, int h) : PlanarImage(w, h, 0, h) {}
    PlanarImage(int w, int h, int first, int count)
        : width(w), height(h), firstRow(first), rows(count), data(size_t(w) * size_t(count) * 3)
    {
    }

    void setWindow(int first, int count)
    {
        firstRow = first;
        rows = count;
        data.resize(size_t(width) * size_t(count) * 3);
    }
    size_t planeSize() const { return size_t(width) * size_t(rows); }
    float *row(int c, int y) { return data.data() + size_t(c) * planeSize() + size_t(y - firstRow) * size_t(width); }
    const float *row(int c, int y) const
    {
        return data.data() + size_t(c) * planeSize() + size_t(y - firstRow) * size_t(width);
    }
};

// 8-bit interleaved red-green-blue, rows top to bottom, no padding.
struct Rgb8Image {
    int width = 0;
    int height = 0;
    int firstRow = 0;
    int rows = 0;
    BigVector<uint8_t> pixels;

    Rgb8Image() = default;
    Rgb8Image(int w, int h) : Rgb8Image(w, h, 0, h) {}
    Rgb8Image(int w, int h, int first, int count)
        : width(w), height(h), firstRow(first), rows(count), pixels(size_t(w) * size_t(count) * 3)
    {
    }

    void setWindow(int first, int count)
    {
        firstRow = first;
        rows = count;
        pixels.resize(size_t(width) * size_t(count) * 3);
    }
    uint8_t *row(int y) { return pixels.data() + size_t(y - firstRow) * size_t(width) * 3; }
    const uint8_t *row(int y) const { return pixels.data() + size_t(y - firstRow) * size_t(width) * 3; }
};

// Gives `image` the picture's shape and the window [first, first + count).
template <typename Image>
Image &Shape(Image &image, int width, int height, int first, int count)
{
    image.width = width;
    image.height = height;
    image.setWindow(first, count);
    return image;
}

} // namespace dc120
