// TIFF tags a DC120 KDC file uses (TIFF 6, TIFF/EP and EXIF numbers).
#pragma once

#include <cstdint>

namespace dc120::tag {

inline constexpr uint16_t ImageWidth = 256;
inline constexpr uint16_t ImageLength = 257;
inline constexpr uint16_t BitsPerSample = 258;
// This tag is read in both directories. IFD0 requires no compression, while the SubIFD's value
// selects the storage layout.
inline constexpr uint16_t Compression = 259;
inline constexpr uint16_t ImageDescription = 270;
inline constexpr uint16_t Make = 271;
inline constexpr uint16_t Model = 272;
inline constexpr uint16_t StripOffsets = 273;
inline constexpr uint16_t SamplesPerPixel = 277;
inline constexpr uint16_t StripByteCounts = 279;
inline constexpr uint16_t Software = 305;
inline constexpr uint16_t DateTime = 306;
// Read as one unsigned value, the offset of the picture-data directory.
inline constexpr uint16_t SubIfds = 330;
// 0x828F is 33423, a TIFF/EP tag, read as ASCII text.
inline constexpr uint16_t BatteryLevel = 0x828F;
// 0x8298 is 33432.
inline constexpr uint16_t Copyright = 0x8298;
inline constexpr uint16_t ExposureTime = 33434;
inline constexpr uint16_t FNumber = 33437;
inline constexpr uint16_t ExposureProgram = 34850;
inline constexpr uint16_t SelfTimerMode = 34859;
inline constexpr uint16_t DateTimeOriginal = 36867;
inline constexpr uint16_t SubjectDistance = 37382;
inline constexpr uint16_t Flash = 37385;
inline constexpr uint16_t FocalLength = 37386;
// This tag is placed out of numeric order. It is read as a rational from the SubIFD.
inline constexpr uint16_t CompressedBitsPerPixel = 37122;
inline constexpr uint16_t ColourMatrix = 37400;

} // namespace dc120::tag

namespace dc120 {
// SubIFD Compression values of the two DC120 storage layouts.
inline constexpr uint32_t kCompressionNone = 1;
// In TIFF, Compression 7 means JPEG. The stream here is byte-swapped and holds packed CFA samples.
inline constexpr uint32_t kCompressionJpegPacked = 7;
} // namespace dc120
