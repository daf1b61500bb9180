// A colourful synthetic landscape (sky, sun, hills, balloons, a flower field)
// that demo and test pictures show, in several variants.
#pragma once

namespace kdcsynth {

struct Colour {
    double r, g, b; // sRGB, 0-255
};

// The scene's colour at (u, v), both 0-1 from the top-left corner.
Colour SceneColour(int scene, double u, double v);

} // namespace kdcsynth
