// Colour fringe suppression: red-minus-green and blue-minus-green replaced
// by their median over 3 x 3 neighbours.
#include "develop/kernels/KernelSet.h"

#include <algorithm>

namespace dc120::DC120_KERNELS {
namespace {

// Afterwards a ≤ b. If either is NaN, the result follows std::min and std::max argument order.
inline void Sort2(float &a, float &b)
{
    const float lo = std::min(a, b);
    b = std::max(a, b);
    a = lo;
}

// Median of nine by a fixed exchange network (branch-free, vectorises).
inline float Median9(float p0, float p1, float p2, float p3, float p4, float p5, float p6, float p7, float p8)
{
    // These three rounds sort each triple (p0 p1 p2), (p3 p4 p5) and (p6 p7 p8) in ascending
    // order.
    Sort2(p1, p2); Sort2(p4, p5); Sort2(p7, p8);
    Sort2(p0, p1); Sort2(p3, p4); Sort2(p6, p7);
    Sort2(p1, p2); Sort2(p4, p5); Sort2(p7, p8);
    // The median of nine equals the median of three values: the largest triple minimum, the
    // smallest triple maximum and the median of the triple medians. The remaining steps narrow the
    // sorted triples down to those three.
    p3 = std::max(p0, p3); p6 = std::max(p3, p6);
    p5 = std::min(p5, p8); p4 = std::max(p1, p4);
    p2 = std::min(p2, p5); p4 = std::min(p4, p7);
    Sort2(p4, p2);
    p4 = std::max(p6, p4);
    return std::min(p4, p2);
}

// Edge rows repeat the first or last row as their missing neighbour. The output is green plus the
// median difference, so it holds the colour itself, not a difference.
[[gnu::always_inline]] inline void MedianPlaneRow(const PlanarImage &differences, int plane, FloatPlane &out, int y)
{
    const int width = differences.width;
    const float *__restrict u = differences.row(plane, std::max(y - 1, 0));
    const float *__restrict c = differences.row(plane, y);
    const float *__restrict d = differences.row(plane, std::min(y + 1, differences.height - 1));
    const float *__restrict g = differences.row(1, y);
    float *__restrict o = out.row(y);
    // Rows narrower than three have no full 3 x 3 window and keep their own difference.
    if (width < 3) {
        for (int x = 0; x < width; ++x) o[x] = g[x] + c[x];
        return;
    }
    for (int x = 1; x < width - 1; ++x)
        o[x] = g[x] + Median9(u[x - 1], u[x], u[x + 1], c[x - 1], c[x], c[x + 1], d[x - 1], d[x], d[x + 1]);
    // The first and last columns keep their own difference, unfiltered.
    o[0] = g[0] + c[0];
    o[width - 1] = g[width - 1] + c[width - 1];
}

} // namespace

// Works in place on red and blue; green is left as is. The median pass reads the rows above and
// below, so their differences must exist before it runs.
void ToColourDifferences(PlanarImage &image, int rowBegin, int rowEnd)
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        float *__restrict r = image.row(0, y), *__restrict b = image.row(2, y);
        const float *__restrict g = image.row(1, y);
        for (int x = 0; x < image.width; ++x) {
            r[x] -= g[x];
            b[x] -= g[x];
        }
    }
}

void MedianColourRows(const PlanarImage &differences, FloatPlane &red, FloatPlane &blue, int rowBegin, int rowEnd)
{
    for (int y = rowBegin; y < rowEnd; ++y) {
        MedianPlaneRow(differences, 0, red, y);
        MedianPlaneRow(differences, 2, blue, y);
    }
}

} // namespace dc120::DC120_KERNELS
