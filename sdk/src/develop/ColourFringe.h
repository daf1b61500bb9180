// Suppresses colour fringes and coloured speckle left by demosaicking: the
// red-minus-green and blue-minus-green differences are replaced by their
// median over 3 x 3 neighbours. Colour differences are smooth in real
// scenes, so this removes isolated false colour along edges and in noise
// while green (the detail) is untouched.
#pragma once

#include "develop/Images.h"

#include <vector>

namespace dc120 {

// Rows [rowBegin, rowEnd), in place: red and blue become their differences
// to green.
void ToColourDifferences(PlanarImage &image, int rowBegin, int rowEnd);

// Rows [rowBegin, rowEnd): the median-filtered differences of `differences`
// (from ToColourDifferences) added back to green, as the red and blue
// planes `red` and `blue`. The picture's edges repeat their row; a window
// of `differences` must hold one more row on each side unless at an edge.
void MedianColourRows(const PlanarImage &differences, FloatPlane &red, FloatPlane &blue, int rowBegin, int rowEnd);

} // namespace dc120
