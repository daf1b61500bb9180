// The colour tags of a DNG file, from what the development knows: the
// picture's camera-to-sRGB matrix and the white-balance gains it applies.
#pragma once

#include "develop/ColourTone.h"
#include "develop/WhiteBalance.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace dc120 {

// EXIF LightSource / DNG CalibrationIlluminant value of the matrix: the
// picture's matrix maps balanced camera white (1, 1, 1) to sRGB white, D65.
inline constexpr int kColourMatrixIlluminantD65 = 21;

// ColorMatrix1 (XYZ to camera, row-major): the inverse of sRGB-to-XYZ after
// camera-to-sRGB, so that D65 white (Y = 1) gives camera values 1, 1, 1 and
// a reader that takes the matrix back to sRGB gets the picture's own matrix.
// Nothing when the matrix cannot be inverted.
std::optional<ColourMatrix> XyzToCameraMatrix(const ColourMatrix &cameraToSrgb);

// AsShotNeutral: the camera values of a neutral surface, the reciprocals of
// the gains scaled so that the largest is 1 (the gains' overall brightness
// does not belong here). 1, 1, 1 for gains that are not all positive.
std::array<double, 3> AsShotNeutral(const Gains &gains);

// The colour tags of samples whose colours are stored mixed: the reader's
// camera space is that of the stored samples, so ColorMatrix1 is the one of
// cameraToSrgb x storedToSensor, and AsShotNeutral the stored colour of a
// neutral surface, the reciprocals of the development's gains on the stored
// samples (ColourForSamples). For the sensor's own colours these are
// XyzToCameraMatrix(cameraToSrgb) and AsShotNeutral(gains). The gains stay
// out of the matrix: a DNG reader finds the scene's light from the neutral
// through ColorMatrix1, and a matrix with the gains in it would say every
// picture was lit like D65. (Readers that balance by scaling the stored
// colours, LibRaw and dcraw, then mix the balance slightly; the stored
// neutrals of the JPEG-packed samples are within 2 % of grey.)
struct DngColourTags {
    ColourMatrix xyzToCamera;
    std::array<double, 3> asShotNeutral;
};
std::optional<DngColourTags> ColourTagsForSamples(const ColourMatrix &cameraToSrgb, const Gains &gains,
                                                  const ColourMatrix &storedToSensor);

// The samples are stored gamma-encoded (kSampleEncoding); a DNG reader
// takes them as linear light unless a LinearizationTable says otherwise.
// The table: each stored value 0..maxValue to linear light, 0..kLinearWhite
// (which becomes the DNG's white level). A reader that honours it renders
// the camera's tone with its own display gamma.
inline constexpr uint16_t kLinearWhite = 65535;
std::vector<uint16_t> LinearizationTable(int maxValue);

// A stored colour (0..1, such as AsShotNeutral) in the linear light of the
// table.
std::array<double, 3> LinearColour(const std::array<double, 3> &stored);

} // namespace dc120
