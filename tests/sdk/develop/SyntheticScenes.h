// Synthetic sensor data for the development tests: a scene given as a
// function of position is sampled through the G R / B G filter pattern.
#pragma once

#include "CfaImage.h"
#include "develop/FloatCfa.h"
#include "develop/Images.h"

#include <array>
#include <functional>

namespace devtest {

using Scene = std::function<std::array<float, 3>(int x, int y)>; // 0..1 camera RGB

inline dc120::FloatCfa MosaicFloat(const Scene &scene, int width, int height)
{
    dc120::FloatCfa cfa(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) cfa.row(y)[x] = scene(x, y)[size_t(dc120::CfaColour(y, x))];
    return cfa;
}

inline dc120::CfaImage Mosaic8(const Scene &scene, int width = dc120::kSensorWidth,
                               int height = dc120::kSensorHeight)
{
    dc120::CfaImage cfa;
    cfa.width = width;
    cfa.height = height;
    cfa.maxValue = 255;
    cfa.samples.resize(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float v = scene(x, y)[size_t(dc120::CfaColour(y, x))];
            cfa.at(y, x) = uint16_t(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    return cfa;
}

// The samples held at half height, as a JPEG-packed stream decoded at half
// scale gives them: rows 4i and 4i + 1 of each four.
inline dc120::CfaImage HalfHeight(const dc120::CfaImage &full)
{
    dc120::CfaImage half = full;
    half.height = full.height / 4 * 2;
    half.samples.resize(size_t(half.width) * size_t(half.height));
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) half.at(y, x) = full.at(y / 2 * 4 + y % 2, x);
    half.halfHeight = true;
    return half;
}

inline Scene Grey(float v)
{
    return [v](int, int) { return std::array<float, 3>{v, v, v}; };
}

} // namespace devtest
