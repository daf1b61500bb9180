#include "KdcSynth.h"

#include "DemoScene.h"
#include "JpegPacking.h"
#include "TiffWriter.h"

#include "CfaImage.h"
#include "KdcTags.h"
#include "Unpackers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <stdexcept>

namespace kdcsynth {
namespace {

using dc120::kSensorHeight;
using dc120::kSensorWidth;

constexpr uint32_t kThumbOffset = 1280;
constexpr uint32_t kThumbBytes = 80 * 60 * 3;
constexpr uint32_t kPictureOffset = kThumbOffset + kThumbBytes; // 15680, as the camera writes

// Camera RGB -> sRGB, as stored by the camera (rows of [0, a, b, c], in 1/2000).
constexpr std::array<int32_t, 9> kMatrix2000 = {2963, -642, -321, -99, 2528, -429, 109, -797, 2688};

std::array<double, 9> inverseMatrix()
{
    std::array<double, 9> m{};
    for (int i = 0; i < 9; ++i) m[i] = kMatrix2000[i] / 2000.0;
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
                       m[2] * (m[3] * m[7] - m[4] * m[6]);
    return {(m[4] * m[8] - m[5] * m[7]) / det, (m[2] * m[7] - m[1] * m[8]) / det, (m[1] * m[5] - m[2] * m[4]) / det,
            (m[5] * m[6] - m[3] * m[8]) / det, (m[0] * m[8] - m[2] * m[6]) / det, (m[2] * m[3] - m[0] * m[5]) / det,
            (m[3] * m[7] - m[4] * m[6]) / det, (m[1] * m[6] - m[0] * m[7]) / det, (m[0] * m[4] - m[1] * m[3]) / det};
}

uint8_t clampByte(double v)
{
    return uint8_t(std::lround(std::clamp(v, 0.0, 255.0)));
}

// The scene as the sensor saw it: camera RGB for every sensor position.
struct CameraScene {
    std::vector<std::array<uint8_t, 3>> rgb; // kSensorWidth * kSensorHeight

    explicit CameraScene(int scene) : rgb(size_t(kSensorWidth) * kSensorHeight)
    {
        const auto inv = inverseMatrix();
        for (int row = 0; row < kSensorHeight; ++row)
            for (int col = 0; col < kSensorWidth; ++col) {
                const Colour s = SceneColour(scene, (col + 0.5) / kSensorWidth, (row + 0.5) / kSensorHeight);
                rgb[size_t(row) * kSensorWidth + col] = {clampByte(inv[0] * s.r + inv[1] * s.g + inv[2] * s.b),
                                                         clampByte(inv[3] * s.r + inv[4] * s.g + inv[5] * s.b),
                                                         clampByte(inv[6] * s.r + inv[7] * s.g + inv[8] * s.b)};
            }
    }
    uint8_t at(int row, int col, int channel) const { return rgb[size_t(row) * kSensorWidth + col][channel]; }
};

// 976 rows of 848 samples, each row rotated as the camera stores it.
std::vector<uint8_t> uncompressedData(const CameraScene &scene)
{
    std::vector<uint8_t> data(dc120::kUncompressedBytes);
    for (int row = 0; row < kSensorHeight; ++row) {
        const int shift = dc120::RowRotation(row);
        uint8_t *stored = data.data() + size_t(row) * kSensorWidth;
        for (int col = 0; col < kSensorWidth; ++col)
            stored[(col + shift) % kSensorWidth] = scene.at(row, col, dc120::CfaColour(row, col));
    }
    return data;
}

// The 848 x 488 JPEG picture as the camera packs the sensor samples: JPEG
// row i holds sensor rows 2i (G R) and 2i + 1 (B G); luma is green (of row
// 2i in even columns, of row 2i + 1 in odd ones), and each pixel pair's
// chroma is half of red minus green and of blue minus green (the pair's
// mean green). Decoded by the JFIF rule, as readers do, it gives the
// samples with mixed colours.
JpegPlanes jpegPackedPlanes(const CameraScene &scene)
{
    const int w = dc120::kJpegPackedWidth, h = dc120::kJpegPackedHeight;
    JpegPlanes planes;
    planes.y.resize(size_t(w) * h);
    planes.cb.resize(size_t(w / 2) * h);
    planes.cr.resize(size_t(w / 2) * h);
    for (int i = 0; i < h; ++i)
        for (int c = 0; c < w; c += 2) {
            const int g0 = scene.at(2 * i, c, 1), g1 = scene.at(2 * i + 1, c + 1, 1);
            const double green = (g0 + g1) / 2.0;
            planes.y[size_t(i) * w + c] = uint8_t(g0);
            planes.y[size_t(i) * w + c + 1] = uint8_t(g1);
            planes.cb[size_t(i) * (w / 2) + c / 2] = clampByte(128 + (scene.at(2 * i + 1, c, 2) - green) / 2);
            planes.cr[size_t(i) * (w / 2) + c / 2] = clampByte(128 + (scene.at(2 * i, c + 1, 0) - green) / 2);
        }
    return planes;
}

struct QualityLevel {
    uint32_t bppHundredths;
    int jpegQuality;
};

QualityLevel qualityLevel(int quality)
{
    switch (quality) {
    case 2: return {125, 70};
    case 3: return {75, 45};
    default: return {224, 90};
    }
}

// Drawing the scene and encoding it is most of the work and depends only on
// these three choices, so each result is kept for the next picture.
std::vector<uint8_t> pictureDataFor(int sceneNumber, bool jpeg, int quality)
{
    static std::mutex mutex;
    static std::map<std::tuple<int, bool, int>, std::vector<uint8_t>> cache;
    const auto key = std::make_tuple(sceneNumber, jpeg, jpeg ? quality : 0);
    std::lock_guard lock(mutex);
    auto it = cache.find(key);
    if (it == cache.end()) {
        const CameraScene scene(sceneNumber);
        it = cache.emplace(key, jpeg ? PackJpeg(jpegPackedPlanes(scene), qualityLevel(quality).jpegQuality)
                                     : uncompressedData(scene)).first;
    }
    return it->second;
}

} // namespace

uint32_t ZoomStepTenthsMm(int step)
{
    static constexpr uint32_t kSteps[] = {370, 460, 610, 770, 920, 1000, 1110};
    return kSteps[std::clamp(step, 0, 6)];
}

std::vector<uint8_t> SynthesizeKdc(const SynthOptions &o)
{
    namespace tag = dc120::tag;
    const bool jpeg = o.storage == Storage::JpegPacked;
    const std::vector<uint8_t> pictureData = pictureDataFor(o.scene, jpeg, o.quality);

    IfdBuilder sub;
    sub.addLong(254, 0);
    sub.addShort(tag::ImageWidth, 1280);
    sub.addShort(tag::ImageLength, 960);
    sub.addShort(tag::BitsPerSample, 8);
    sub.addShort(tag::Compression, jpeg ? 7 : 1);
    sub.addShort(262, 32803); // colour filter array
    sub.addLong(tag::StripOffsets, kPictureOffset);
    sub.addShort(tag::SamplesPerPixel, 1);
    sub.addShort(278, 960);
    sub.addLong(tag::StripByteCounts, uint32_t(pictureData.size()));
    sub.addShorts(33421, {2, 2});
    sub.addByte(33422, {1, 0, 2, 1});
    sub.addRational(tag::CompressedBitsPerPixel, jpeg ? qualityLevel(o.quality).bppHundredths : 800, 100);
    std::vector<std::pair<int32_t, int32_t>> matrix;
    for (int r = 0; r < 3; ++r) {
        matrix.push_back({0, 1});
        for (int c = 0; c < 3; ++c) matrix.push_back({kMatrix2000[r * 3 + c], 2000});
    }
    sub.addSRationals(tag::ColourMatrix, matrix);

    IfdBuilder ifd0;
    ifd0.addLong(254, 1);
    ifd0.addShort(tag::ImageWidth, 80);
    ifd0.addShort(tag::ImageLength, 60);
    ifd0.addShorts(tag::BitsPerSample, {8, 8, 8});
    ifd0.addShort(tag::Compression, 1);
    ifd0.addShort(262, 2); // RGB
    ifd0.addAscii(tag::ImageDescription, o.name);
    ifd0.addAscii(tag::Make, "Eastman Kodak Company");
    ifd0.addAscii(tag::Model, o.model);
    ifd0.addLong(tag::StripOffsets, kThumbOffset);
    ifd0.addShort(tag::SamplesPerPixel, 3);
    ifd0.addShort(278, 60);
    ifd0.addLong(tag::StripByteCounts, kThumbBytes);
    ifd0.addAscii(tag::Software, "DC120 Camera V1.0");
    ifd0.addAscii(tag::DateTime, o.dateTime);
    ifd0.addLong(tag::SubIfds, 0); // set below, once the directory's size is known
    if (o.batteryLevel) ifd0.addAscii(tag::BatteryLevel, *o.batteryLevel);
    ifd0.addRational(tag::ExposureTime, o.exposureHundredThousandths, 100000);
    ifd0.addRational(tag::FNumber, o.fNumberTenths, 10);
    ifd0.addShort(tag::ExposureProgram, uint16_t(o.exposureProgram));
    ifd0.addShort(tag::SelfTimerMode, uint16_t(o.selfTimerMode));
    if (o.writeDateTimeOriginal) ifd0.addAscii(tag::DateTimeOriginal, o.dateTime);
    ifd0.addRational(tag::SubjectDistance, o.subjectDistanceTenthsM, 10);
    ifd0.addShort(tag::Flash, uint16_t(o.flash));
    ifd0.addRational(tag::FocalLength, o.focalLengthTenthsMm, 10);

    const uint32_t ifd0Offset = 8;
    const uint32_t subOffset = ifd0Offset + ifd0.byteSize();
    ifd0.addLong(tag::SubIfds, subOffset); // same size: replaces the placeholder
    if (subOffset + sub.byteSize() > kThumbOffset)
        throw std::length_error("synthetic KDC directories do not fit before the thumbnail");
    std::vector<uint8_t> file(kPictureOffset, 0);
    file[0] = file[1] = 'M';
    PutU16(file, 2, 42);
    PutU32(file, 4, ifd0Offset);
    ifd0.writeAt(file, ifd0Offset);
    sub.writeAt(file, subOffset);
    file.resize(kThumbOffset);
    const std::vector<uint8_t> thumb = SceneThumbnailRgb(o.scene);
    file.insert(file.end(), thumb.begin(), thumb.end());
    file.insert(file.end(), pictureData.begin(), pictureData.end());
    return file;
}

std::vector<uint8_t> SceneThumbnailRgb(int scene)
{
    std::vector<uint8_t> rgb(kThumbBytes);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x) {
            const Colour s = SceneColour(scene, (x + 0.5) / 80, (y + 0.5) / 60);
            uint8_t *p = rgb.data() + (y * 80 + x) * 3;
            p[0] = clampByte(s.r);
            p[1] = clampByte(s.g);
            p[2] = clampByte(s.b);
        }
    return rgb;
}

} // namespace kdcsynth
