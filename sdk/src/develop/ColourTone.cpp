#include "develop/ColourTone.h"

#include <cmath>

namespace dc120 {

bool InvertMatrix(const ColourMatrix &a, ColourMatrix &inv)
{
    const double det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                       a[2] * (a[3] * a[7] - a[4] * a[6]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
    inv = {(a[4] * a[8] - a[5] * a[7]) / det, (a[2] * a[7] - a[1] * a[8]) / det, (a[1] * a[5] - a[2] * a[4]) / det,
           (a[5] * a[6] - a[3] * a[8]) / det, (a[0] * a[8] - a[2] * a[6]) / det, (a[2] * a[3] - a[0] * a[5]) / det,
           (a[3] * a[7] - a[4] * a[6]) / det, (a[1] * a[6] - a[0] * a[7]) / det, (a[0] * a[4] - a[1] * a[3]) / det};
    return true;
}

void ApplyColourAndTone(const float *red, const float *blue, PlanarImage &image, const ColourMatrix &m,
                        const ToneCurve &tone, int rowBegin, int rowEnd)
{
    float k[9];
    for (int i = 0; i < 9; ++i) k[i] = float(m[size_t(i)]);
    for (int y = rowBegin; y < rowEnd; ++y) {
        const size_t offset = size_t(y) * size_t(image.width);
        const float *sr = red + offset, *sb = blue + offset;
        float *r = image.row(0, y), *g = image.row(1, y), *b = image.row(2, y);
        for (int x = 0; x < image.width; ++x) {
            const float cr = sr[x], cg = g[x], cb = sb[x];
            r[x] = tone.apply(k[0] * cr + k[1] * cg + k[2] * cb);
            g[x] = tone.apply(k[3] * cr + k[4] * cg + k[5] * cb);
            b[x] = tone.apply(k[6] * cr + k[7] * cg + k[8] * cb);
        }
    }
}

void ApplyColourAndTone(PlanarImage &image, const ColourMatrix &m, const ToneCurve &tone, int rowBegin, int rowEnd)
{
    ApplyColourAndTone(image.plane(0), image.plane(2), image, m, tone, rowBegin, rowEnd);
}

} // namespace dc120
