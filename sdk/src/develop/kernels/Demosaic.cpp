// The two passes of demosaicking (Demosaic.h): green at the red and blue
// sites, then red and blue as colour differences to that green.
#include "develop/kernels/KernelSet.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace dc120::DC120_KERNELS {
namespace {

// Below this gradient (in 0..1 units) the two directions count as equally
// flat; it sets how far noise is averaged rather than followed.
constexpr float kFlat = 0.004f;

// a where `mask` is all ones, b where it is zero, through the bits: the
// compiler then cannot move the work of either side into a branch, which
// would stop vectorising.
inline float Pick(uint32_t mask, float a, float b)
{
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & mask) | (std::bit_cast<uint32_t>(b) & ~mask));
}

inline float Weight(float gradient)
{
    const float g = gradient + kFlat;
    return 1.0f / (g * g);
}

// Green at the red or blue site x of row c (up1/dn1 the rows one above and
// below, up2/dn2 two).
[[gnu::always_inline]] inline float GreenAt(const float *c, const float *up1, const float *up2, const float *dn1,
                                            const float *dn2, int x)
{
    const float curvH = 2.0f * c[x] - c[x - 2] - c[x + 2];
    const float curvV = 2.0f * c[x] - up2[x] - dn2[x];
    const float estH = 0.5f * (c[x - 1] + c[x + 1]) + 0.25f * curvH;
    const float estV = 0.5f * (up1[x] + dn1[x]) + 0.25f * curvV;
    // Gradients across each direction: the greens it averages and
    // the site colour's curvature, plus the neighbouring greens'
    // own step one row/column aside for a steadier decision.
    const float gradH = std::fabs(c[x - 1] - c[x + 1]) + std::fabs(curvH) * 0.5f +
                        0.5f * (std::fabs(up1[x - 1] - up1[x + 1]) + std::fabs(dn1[x - 1] - dn1[x + 1])) * 0.5f;
    const float gradV = std::fabs(up1[x] - dn1[x]) + std::fabs(curvV) * 0.5f +
                        0.5f * (std::fabs(up1[x - 1] - dn1[x - 1]) + std::fabs(up1[x + 1] - dn1[x + 1])) * 0.5f;
    const float wH = Weight(gradH), wV = Weight(gradV);
    const float est = (estH * wH + estV * wV) / (wH + wV);
    // The curvature term overshoots on the far side of a step:
    // keep the estimate within the four greens around it.
    const float lo = std::min(std::min(c[x - 1], c[x + 1]), std::min(up1[x], dn1[x]));
    const float hi = std::max(std::max(c[x - 1], c[x + 1]), std::max(up1[x], dn1[x]));
    return std::min(std::max(est, lo), hi);
}

// One row: the colours beside and above a green site (red and blue on G R
// rows, blue and red on B G rows) share planes with the site's own sample
// and with the other colour diagonal to it. Pointers are at column x0 of
// the rows above, at and below; the outputs do not overlap the inputs.
[[gnu::always_inline]] inline void RedBlueRow(const float *__restrict cu, const float *__restrict c,
                                              const float *__restrict cd, const float *__restrict gu,
                                              const float *__restrict g, const float *__restrict gd,
                                              float *__restrict outBeside, float *__restrict outAbove,
                                              float *__restrict outG, int width, int greenParity)
{
    // Every position computes all three differences and picks by its
    // column's parity (no branches, so the loop vectorises).
    for (int x = 0; x < width; ++x) {
        const float gc = g[x];
        // Colour differences (colour minus green) of the neighbours.
        const float horiz = 0.5f * ((c[x - 1] - g[x - 1]) + (c[x + 1] - g[x + 1]));
        const float vert = 0.5f * ((cu[x] - gu[x]) + (cd[x] - gd[x]));
        const float diag = 0.25f * ((cu[x - 1] - gu[x - 1]) + (cu[x + 1] - gu[x + 1]) + (cd[x - 1] - gd[x - 1]) +
                                    (cd[x + 1] - gd[x + 1]));
        const uint32_t greenSite = uint32_t(((x ^ greenParity) & 1) - 1); // all ones or zero
        // At a green site: the colour beside (horiz) or above (vert).
        // Elsewhere the site's own sample and the other colour diagonal.
        const float own = c[x], other = gc + diag;
        const float besideColour = gc + horiz, aboveColour = gc + vert;
        outBeside[x] = Pick(greenSite, besideColour, own);
        outAbove[x] = Pick(greenSite, aboveColour, other);
        outG[x] = gc;
    }
}

} // namespace

void InterpolateGreenRows(const FloatCfa &cfa, const Region &region, FloatPlane &green, int rowBegin, int rowEnd)
{
    const int w = cfa.width;
    const int yFirst = region.y + rowBegin;
    const int yLast = region.y + rowEnd; // exclusive
    const int xFirst = region.x - 1;
    const int xLast = region.x + region.width + 1;
    for (int y = yFirst; y < yLast; ++y) {
        const float *c = cfa.row(y);
        const float *up1 = c - w, *up2 = c - 2 * w, *dn1 = c + w, *dn2 = c + 2 * w;
        float *__restrict g = green.row(y);
        // Green sites keep their own sample; the others, every second
        // position, are estimated: pairs of one of each, a loop without
        // branches, which the compiler vectorises.
        const int greenParity = y & 1; // green where x has the row's parity
        int x = xFirst;
        if ((x & 1) == greenParity) {
            g[x] = c[x];
            ++x;
        }
        for (; x + 1 < xLast; x += 2) {
            g[x] = GreenAt(c, up1, up2, dn1, dn2, x);
            g[x + 1] = c[x + 1];
        }
        if (x < xLast) g[x] = GreenAt(c, up1, up2, dn1, dn2, x);
    }
}

void InterpolateRedBlueRows(const FloatCfa &cfa, const Region &region, const FloatPlane &green, PlanarImage &out,
                            int rowBegin, int rowEnd)
{
    const size_t x0 = size_t(region.x);
    for (int ry = rowBegin; ry < rowEnd; ++ry) {
        const int y = region.y + ry;
        // On G R rows red lies beside a green site and blue above and below
        // it; on B G rows the other way round.
        const bool redRow = (y & 1) == 0;
        const int greenParity = (region.x ^ y) & 1; // of x - region.x at green sites
        RedBlueRow(cfa.row(y - 1) + x0, cfa.row(y) + x0, cfa.row(y + 1) + x0, green.row(y - 1) + x0,
                   green.row(y) + x0, green.row(y + 1) + x0, out.row(redRow ? 0 : 2, ry), out.row(redRow ? 2 : 0, ry),
                   out.row(1, ry), region.width, greenParity);
    }
}

} // namespace dc120::DC120_KERNELS
