/*
 * Inverts a 3 x 3 row-major colour matrix by cofactors, refusing a determinant that is not finite
 * or too near zero.
 */
#include "develop/ColourTone.h"

#include <cmath>

namespace dc120 {

bool InvertMatrix(const ColourMatrix &a, ColourMatrix &inv)
{
    const double det = a[0] * (a[4] * a[8] - a[5] * a[7]) - a[1] * (a[3] * a[8] - a[5] * a[6]) +
                       a[2] * (a[3] * a[7] - a[4] * a[6]);
    if (!std::isfinite(det) || std::fabs(det) < 1e-9) return false;
    // Each entry is a transposed cofactor divided by the determinant, which is the adjugate
    // formula.
    inv = {(a[4] * a[8] - a[5] * a[7]) / det, (a[2] * a[7] - a[1] * a[8]) / det, (a[1] * a[5] - a[2] * a[4]) / det,
           (a[5] * a[6] - a[3] * a[8]) / det, (a[0] * a[8] - a[2] * a[6]) / det, (a[2] * a[3] - a[0] * a[5]) / det,
           (a[3] * a[7] - a[4] * a[6]) / det, (a[1] * a[6] - a[0] * a[7]) / det, (a[0] * a[4] - a[1] * a[3]) / det};
    return true;
}

} // namespace dc120
