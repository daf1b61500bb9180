/*
 * Computes the colour of one point of a synthetic landscape, layering sky, sun, three balloons,
 * two hill bands and a dotted flower field, each later layer painting over the earlier ones. The
 * scene number picks one of four palettes and shifts the sun, the balloons and the hill outlines.
 * A negative scene number gives the same picture as its absolute value. The result depends only on
 * the three arguments.
 */
#include "DemoScene.h"

#include <cmath>

namespace kdcsynth {
namespace {

// This is a linear blend from a to b. t is clamped to 0-1 first, so callers can pass open-ended
// ramps such as v / 0.6 and get the end colour past the ramp.
Colour mix(Colour a, Colour b, double t)
{
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Palette {
    Colour skyTop, skyHorizon, sun, farHill, nearHill, field;
};

// Day, sunset, dusk, morning mist.
constexpr Palette kPalettes[] = {
    {{40, 110, 210}, {170, 215, 245}, {255, 245, 200}, {90, 150, 120}, {60, 140, 60}, {90, 170, 60}},
    {{70, 60, 140}, {250, 150, 80}, {255, 220, 120}, {120, 80, 110}, {70, 60, 70}, {110, 120, 50}},
    {{15, 25, 70}, {110, 90, 160}, {240, 240, 255}, {50, 60, 100}, {30, 50, 60}, {50, 80, 60}},
    {{150, 190, 230}, {235, 235, 225}, {255, 250, 230}, {160, 180, 170}, {110, 160, 110}, {150, 190, 90}},
};

constexpr Colour kBalloons[] = {{230, 40, 50}, {250, 200, 30}, {40, 120, 230}, {160, 60, 200}, {250, 120, 30}};

} // namespace

Colour SceneColour(int scene, double u, double v)
{
    const unsigned variant = unsigned(scene < 0 ? -scene : scene);
    const Palette &p = kPalettes[variant % 4];
    const double phase = variant * 1.7;

    // The sky reaches its horizon colour at v = 0.6 and keeps it below that, where the hills cover
    // it.
    Colour c = mix(p.skyTop, p.skyHorizon, v / 0.6);
    // Sun with a soft glow.
    const double sunU = 0.2 + 0.15 * (variant % 5), sunV = 0.25 + 0.05 * (variant % 3);
    // Horizontal distance is widened by 1.33, about a 4:3 frame's aspect, so the sun and the
    // balloons stay round in such a frame.
    const double sunDist = std::hypot((u - sunU) * 1.33, v - sunV);
    // The glow decays exponentially with distance and adds at most 0.8 of the sun colour. The disc
    // inside 0.06 is drawn solid on the next line.
    c = mix(c, p.sun, std::exp(-sunDist * 9) * 0.8);
    if (sunDist < 0.06) c = p.sun;

    // Hot-air balloons, each with a darker stripe.
    for (int i = 0; i < 3; ++i) {
        // The fmod keeps each centre between 0.05 and 0.95. For example, variant 1 with i = 0
        // gives fmod(0.26, 0.9) + 0.05 = 0.31.
        const double bu = std::fmod(0.15 + 0.3 * i + 0.11 * variant, 0.9) + 0.05;
        const double bv = 0.18 + 0.12 * std::sin(phase + i * 2.1);
        const double du = (u - bu) * 1.33, dv = v - bv;
        const double r = 0.045 + 0.01 * i;
        if (du * du + dv * dv < r * r) {
            c = kBalloons[(variant + i) % 5];
            // The stripe is the vertical band within a quarter radius of the centre, blended
            // halfway to white.
            if (std::fabs(du) < r * 0.25) c = mix(c, {255, 255, 255}, 0.5);
        } else if (dv > r && dv < r * 1.6 && std::fabs(du) < r * 0.3) {
            c = {110, 70, 40}; // basket
        }
    }

    // Far and near hills.
    const double far = 0.55 + 0.06 * std::sin(u * 7 + phase) + 0.03 * std::sin(u * 17 + phase * 2);
    // The near hill, tested next, paints over this far-hill ramp wherever its own outline is
    // higher.
    if (v > far) c = mix(p.farHill, p.nearHill, (v - far) * 3);
    const double nearH = 0.68 + 0.05 * std::sin(u * 4 - phase) + 0.02 * std::sin(u * 23);
    if (v > nearH) c = mix(p.nearHill, p.field, (v - nearH) * 4);

    // Flower field: rows of coloured dots in the foreground.
    if (v > 0.8) {
        const double rows = (v - 0.8) * 60;
        // Columns get denser further down (30 + 3 per row), so the dots shrink toward the bottom
        // edge.
        const double cols = u * (30 + rows * 3);
        const double fu = cols - std::floor(cols) - 0.5, fv = rows - std::floor(rows) - 0.5;
        // A dot fills the cell where the offset from the cell centre is under sqrt(0.06), about
        // 0.245 of a cell.
        if (fu * fu + fv * fv < 0.06) c = kBalloons[(int(cols) + int(rows) + variant) % 5];
    }
    return c;
}

} // namespace kdcsynth
