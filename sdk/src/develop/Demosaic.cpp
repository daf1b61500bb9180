#include "develop/Demosaic.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dc120 {
namespace {

// Below this gradient (in 0..1 units) the two directions count as equally
// flat; it sets how far noise is averaged rather than followed.
constexpr float kFlat = 0.004f;

inline float Weight(float gradient)
{
    const float g = gradient + kFlat;
    return 1.0f / (g * g);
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
        float *g = green.row(y);
        // Every position is estimated and green sites then keep their own
        // sample: a loop without branches, which the compiler vectorises.
        const int greenParity = y & 1; // green where x has the row's parity
        for (int x = xFirst; x < xLast; ++x) {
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
            const float estimated = std::min(std::max(est, lo), hi);
            g[x] = (x & 1) == greenParity ? c[x] : estimated;
        }
    }
}

void InterpolateRedBlueRows(const FloatCfa &cfa, const Region &region, const FloatPlane &green, PlanarImage &out,
                            int rowBegin, int rowEnd)
{
    const int w = cfa.width;
    for (int ry = rowBegin; ry < rowEnd; ++ry) {
        const int y = region.y + ry;
        const float *c = cfa.row(y);
        const float *cu = c - w, *cd = c + w;
        const float *g = green.row(y);
        const float *gu = green.row(y - 1), *gd = green.row(y + 1);
        float *outR = out.row(0, ry), *outG = out.row(1, ry), *outB = out.row(2, ry);
        // On G R rows red lies beside a green site and blue above and below
        // it; on B G rows the other way round. Every position computes all
        // three differences and picks by its column's parity (no branches,
        // so the loop vectorises).
        const bool redRow = (y & 1) == 0;
        const int greenParity = y & 1;
        for (int rx = 0; rx < region.width; ++rx) {
            const int x = region.x + rx;
            const float gc = g[x];
            // Colour differences (colour minus green) of the neighbours.
            const float horiz = 0.5f * ((c[x - 1] - g[x - 1]) + (c[x + 1] - g[x + 1]));
            const float vert = 0.5f * ((cu[x] - gu[x]) + (cd[x] - gd[x]));
            const float diag = 0.25f * ((cu[x - 1] - gu[x - 1]) + (cu[x + 1] - gu[x + 1]) + (cd[x - 1] - gd[x - 1]) +
                                        (cd[x + 1] - gd[x + 1]));
            const bool greenSite = (x & 1) == greenParity;
            // At a green site: the colour beside (horiz) or above (vert).
            // Elsewhere the site's own sample and the other colour diagonal.
            const float own = c[x], other = gc + diag;
            const float besideColour = gc + horiz, aboveColour = gc + vert;
            const float r = greenSite ? (redRow ? besideColour : aboveColour) : (redRow ? own : other);
            const float b = greenSite ? (redRow ? aboveColour : besideColour) : (redRow ? other : own);
            outR[rx] = r;
            outG[rx] = gc;
            outB[rx] = b;
        }
    }
}

PlanarImage Demosaic(const FloatCfa &cfa, const Region &region)
{
    FloatPlane green(cfa.width, cfa.height);
    InterpolateGreenRows(cfa, region, green, -1, region.height + 1);
    PlanarImage out(region.width, region.height);
    InterpolateRedBlueRows(cfa, region, green, out, 0, region.height);
    return out;
}

} // namespace dc120
