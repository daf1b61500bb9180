// The KDC container parser: finds the shooting data, the thumbnail and the
// picture data of a DC120 file through its TIFF directories, never through
// fixed offsets, checking every offset and size against the file.
#include "KdcPicture.h"

#include "KdcTags.h"
#include "ShotTimeText.h"
#include "TiffIfd.h"
#include "dc120.h"

#include <algorithm>

namespace dc120 {
namespace {

constexpr uint32_t kThumbWidth = 80;
constexpr uint32_t kThumbHeight = 60;
// 80 * 60 * 3 = 14400 bytes of 8-bit RGB.
constexpr uint32_t kThumbBytes = kThumbWidth * kThumbHeight * 3;
// 848 * 976 = 827648 bytes, one byte per sample.
constexpr uint64_t kUncompressedBytes = uint64_t(kSensorWidth) * kSensorHeight;
constexpr size_t kMaxNameBytes = 9;

// Always returns false, so callers can return its result directly; error is written only when it
// is given.
bool fail(std::string *error, const char *text)
{
    if (error) *error = text;
    return false;
}

// The 80 x 60 RGB thumbnail IFD0 describes.
bool findThumbnail(const ByteReader &file, const TiffIfd &ifd0, KdcPicture &out, std::string *error)
{
    // An absent width, height or sample count compares unequal and fails the check. An absent
    // BitsPerSample is taken as 8, and an absent Compression as none.
    if (ifd0.unsignedValue(tag::ImageWidth) != kThumbWidth || ifd0.unsignedValue(tag::ImageLength) != kThumbHeight ||
        ifd0.unsignedValue(tag::SamplesPerPixel) != 3u || ifd0.unsignedValue(tag::BitsPerSample).value_or(8) != 8 ||
        ifd0.unsignedValue(tag::Compression).value_or(kCompressionNone) != kCompressionNone)
        return fail(error, "no 80 x 60 RGB thumbnail");
    auto offset = ifd0.unsignedValue(tag::StripOffsets);
    // A missing byte count is taken as exactly 14400. A larger count is accepted, but only 14400
    // bytes are read.
    auto count = ifd0.unsignedValue(tag::StripByteCounts).value_or(kThumbBytes);
    if (!offset || count < kThumbBytes) return fail(error, "thumbnail strip missing or too short");
    auto bytes = file.bytes(*offset, kThumbBytes);
    if (!bytes) return fail(error, "thumbnail runs past the end of the file");
    out.thumbnailRgb = *bytes;
    return true;
}

// The picture data the SubIFD describes, in one of the two storage layouts.
bool findPictureData(const ByteReader &file, const TiffIfd &sub, KdcPicture &out, std::string *error)
{
    auto compression = sub.unsignedValue(tag::Compression);
    auto offset = sub.unsignedValue(tag::StripOffsets);
    auto count = sub.unsignedValue(tag::StripByteCounts);
    // Every one of the three tags is required. The byte count is then checked against the layout,
    // at least 827648 for uncompressed data and at least 4 for JPEG-packed data.
    if (!compression || !offset || !count) return fail(error, "picture data not described");
    if (*compression == kCompressionNone) {
        out.storage = Storage::Uncompressed;
        if (*count < kUncompressedBytes) return fail(error, "uncompressed picture data too short");
    } else if (*compression == kCompressionJpegPacked) {
        out.storage = Storage::JpegPacked;
        if (*count < 4) return fail(error, "JPEG-packed picture data too short");
    } else {
        return fail(error, "unknown picture storage");
    }
    if (!file.inFile(*offset, *count)) return fail(error, "picture data runs past the end of the file");
    // Read from a head only, the picture data lies beyond it: located, not held.
    out.pictureDataHeld = file.size() == file.fileSize();
    if (out.pictureDataHeld) out.pictureData = *file.bytes(*offset, *count);
    // An absent value gives 0, which QualityClass treats as the highest JPEG-packed level.
    out.compressedBitsPerPixel = sub.rationalValue(tag::CompressedBitsPerPixel).value_or(0);

    // 3 rows of [0, a, b, c]; the leading 0 of each row is skipped.
    if (const TiffEntry *matrix = sub.find(tag::ColourMatrix); matrix && matrix->count == 12) {
        std::array<double, 9> m{};
        bool complete = true;
        for (uint32_t r = 0; r < 3 && complete; ++r)
            for (uint32_t c = 0; c < 3 && complete; ++c) {
                auto v = sub.rationalValue(tag::ColourMatrix, r * 4 + 1 + c);
                complete = v.has_value();
                if (complete) m[r * 3 + c] = *v;
            }
        if (complete) out.colourMatrix = m;
    }
    return true;
}

void readShootingData(const TiffIfd &ifd0, KdcPicture &out)
{
    std::string name = ifd0.asciiValue(tag::ImageDescription).value_or("");
    // Names are cut to 9 bytes, so "ABCDEFGHIJK" becomes "ABCDEFGHI".
    out.name = name.substr(0, std::min(name.size(), kMaxNameBytes));
    out.make = ifd0.asciiValue(tag::Make).value_or("");
    out.model = ifd0.asciiValue(tag::Model).value_or("");

    if (auto text = ifd0.asciiValue(tag::DateTimeOriginal)) out.shotTime = ParseShotTime(*text);
    // DateTime is used only when DateTimeOriginal is absent or does not parse.
    if (!out.shotTime)
        if (auto text = ifd0.asciiValue(tag::DateTime)) out.shotTime = ParseShotTime(*text);

    out.exposureSeconds = ifd0.rationalValue(tag::ExposureTime).value_or(0);
    out.fNumber = ifd0.rationalValue(tag::FNumber).value_or(0);
    // Only the low 16 bits are kept. When the tag is absent, flash stays -1.
    if (auto flash = ifd0.unsignedValue(tag::Flash)) out.flash = int(*flash & 0xFFFF);
    out.focalLengthMm = ifd0.rationalValue(tag::FocalLength).value_or(0);
    out.exposureProgram = int(ifd0.unsignedValue(tag::ExposureProgram).value_or(0) & 0xFFFF);
    out.selfTimerMode = int(ifd0.unsignedValue(tag::SelfTimerMode).value_or(0) & 0xFFFF);
    // The flag keeps an absent tag apart from an empty text, which BatteryState treats
    // differently.
    if (auto battery = ifd0.asciiValue(tag::BatteryLevel)) {
        out.batteryLevel = *battery;
        out.batteryLevelStored = true;
    }
    out.subjectDistanceM = ifd0.rationalValue(tag::SubjectDistance).value_or(0);
}

// IFD0 and the model text of a big-endian TIFF file image.
std::optional<TiffIfd> readIfd0(const ByteReader &file, uint32_t *ifd0Offset, std::string *error)
{
    auto first = BigEndianTiffFirstIfd(file);
    if (!first) {
        fail(error, "not a big-endian TIFF file");
        return std::nullopt;
    }
    if (ifd0Offset) *ifd0Offset = *first;
    return ReadIfd(file, *first, error);
}

} // namespace

std::optional<KdcPicture> ParseKdc(std::span<const uint8_t> data, std::string *error)
{
    return ParseKdc(ByteReader(data), error);
}

std::optional<KdcPicture> ParseKdc(const ByteReader &file, std::string *error)
{
    uint32_t ifd0Offset = 0;
    auto ifd0 = readIfd0(file, &ifd0Offset, error);
    if (!ifd0) return std::nullopt;

    KdcPicture picture;
    readShootingData(*ifd0, picture);
    // The match is a substring search, so any model text containing DC120 passes.
    if (picture.model.find("DC120") == std::string::npos) {
        fail(error, "the model is not a DC120");
        return std::nullopt;
    }
    auto subOffset = ifd0->unsignedValue(tag::SubIfds);
    // A SubIFD offset that points back at IFD0 is rejected, because reading IFD0 again is not the
    // picture-data directory.
    if (!subOffset || *subOffset == ifd0Offset) {
        fail(error, "no picture-data directory");
        return std::nullopt;
    }
    auto sub = ReadIfd(file, *subOffset, error);
    // The steps run in order: SubIFD, thumbnail, then picture data. The first failure stops the
    // parse and leaves its message in error.
    if (!sub || !findThumbnail(file, *ifd0, picture, error) || !findPictureData(file, *sub, picture, error))
        return std::nullopt;
    picture.cameraType = DC_CAMERA_DC120;
    return picture;
}

int DetectCameraType(std::span<const uint8_t> data)
{
    return DetectCameraType(ByteReader(data));
}

int DetectCameraType(const ByteReader &file)
{
    if (ParseKdc(file)) return DC_CAMERA_DC120;
    // When the full parse fails, only IFD0 is read, with no error text, so a model containing DC50
    // is still recognised.
    auto ifd0 = readIfd0(file, nullptr, nullptr);
    if (ifd0 && ifd0->asciiValue(tag::Model).value_or("").find("DC50") != std::string::npos) return DC_CAMERA_DC50;
    return DC_CAMERA_UNKNOWN;
}

} // namespace dc120
