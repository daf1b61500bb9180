// A DNG file image of one picture: the sensor samples exactly as stored,
// with what a raw reader needs to show them as the camera meant.
//
// Layout: IFD0 is the camera's own 80 x 60 rendering (the preview) and
// carries the DNG, camera and colour tags and the EXIF pointer; its one
// SubIFD holds the 848 x 976 colour-filter-array samples (8 bits for the
// uncompressed layout, 16 for the JPEG-packed one, whose samples reach 510),
// with their pattern, the LinearizationTable that takes the camera's
// gamma-encoded values to linear light, levels and the geometry that makes
// them a 4:3 picture.
#pragma once

#include "CfaImage.h"
#include "develop/Demosaic.h"
#include "dng/DngModule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dc120 {

// Upper bound of a DNG's size: 16-bit samples, the preview, the tags (texts
// are bounded).
inline constexpr size_t kDngMaxBytes = size_t(kSensorWidth) * kSensorHeight * 2 + 80 * 60 * 3 + 64 * 1024;

// DefaultCropOrigin/Size: the camera's own framing of the sensor, the
// developed picture's (PictureFrame); DefaultScale stretches its rows to
// make it 4:3.
Region DngCrop(int sensorWidth, int sensorHeight);
double DngHorizontalScale(const Region &crop);

// The file image, or nothing (with *error set when given) when the input is
// not a picture that can be written. The shooting data's texts are cut to
// 255 bytes.
std::optional<std::vector<uint8_t>> WriteDng(const Dc120DngInput &input, std::string *error = nullptr);

} // namespace dc120
