// The calls kdctool's raw and thumbnail commands use: a picture's sensor
// samples (DCGetNativeSensorSamples) and its quick preview
// (DCProcNativePictureAsPreview), on both storage layouts and on damaged
// files.
#include "SdkTestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace sdktest;
using kdcsynth::Storage;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Synth(Storage storage, const char *model = nullptr)
{
    kdcsynth::SynthOptions options;
    options.storage = storage;
    options.scene = 2;
    if (model) options.model = model;
    return kdcsynth::SynthesizeKdc(options);
}

// The picture data overwritten: the container is whole, the data unusable.
Bytes Garbled(Bytes file)
{
    const auto picture = dc120::ParseKdc(file);
    EXPECT_TRUE(picture);
    if (!picture) return file;
    const size_t start = size_t(picture->pictureData.data() - file.data());
    std::fill_n(file.begin() + ptrdiff_t(start), picture->pictureData.size(), uint8_t(0x5A));
    return file;
}

// Both layouts give exactly the unpacker's samples, with their range.
TEST(SensorSamplesCall, GivesTheStoredSamplesOfBothLayouts)
{
    for (const Storage storage : {Storage::Uncompressed, Storage::JpegPacked}) {
        SCOPED_TRACE(storage == Storage::Uncompressed ? "uncompressed" : "JPEG-packed");
        const Bytes file = Synth(storage);
        const SensorAnswer answer = GetSensorSamples(NativePicture(file));
        ASSERT_EQ(answer.status, DC_OK) << answer.record.Reason;
        EXPECT_EQ(answer.record.Width, 848);
        EXPECT_EQ(answer.record.Height, 976);
        EXPECT_EQ(answer.record.MaxValue, storage == Storage::Uncompressed ? 255 : 510);
        EXPECT_STREQ(answer.record.Reason, "");

        const auto picture = dc120::ParseKdc(file);
        ASSERT_TRUE(picture);
        dc120::CfaImage cfa;
        ASSERT_TRUE(dc120::UnpackCfa(*picture, cfa));
        EXPECT_TRUE(std::equal(answer.samples.begin(), answer.samples.end(), cfa.samples.begin(), cfa.samples.end()));
    }
}

// Every refusal says why in words and writes no sample.
TEST(SensorSamplesCall, RefusesDamagedFilesAndShortBuffersCleanly)
{
    const Bytes good = Synth(Storage::Uncompressed);
    const Bytes cutShort(good.begin(), good.end() - 4096);
    const Bytes garbledJpeg = Garbled(Synth(Storage::JpegPacked));
    const Bytes dc50 = Synth(Storage::Uncompressed, "Kodak Digital Science DC50 Zoom Camera");
    const Bytes text = {'n', 'o', 't', ' ', 'K', 'D', 'C'};
    DCNativePicture head = NativePicture(good);
    head.Size = 15680; // the part before the sensor data
    head.FileSize = uint32_t(good.size());
    DCNativePicture nullData{};
    nullData.Size = 1000;

    struct Case {
        const char *label;
        DCNativePicture picture;
        uint32_t capacity;
        DCStatus status;
        const char *reason;
    };
    const Case cases[] = {
        {"sensor data cut short", NativePicture(cutShort), DC_SENSOR_SAMPLES, DC_ERR_NOT_A_PICTURE,
         "not a DC120 picture (picture data runs past the end of the file)"},
        {"garbled JPEG stream", NativePicture(garbledJpeg), DC_SENSOR_SAMPLES, DC_ERR_NOT_A_PICTURE,
         "cannot unpack the picture data ("},
        {"only the head", head, DC_SENSOR_SAMPLES, DC_ERR_NOT_A_PICTURE,
         "cannot unpack the picture data (only the file's head was read)"},
        {"another camera", NativePicture(dc50), DC_SENSOR_SAMPLES, DC_ERR_NOT_A_PICTURE, "not a DC120 picture ("},
        {"not a picture", NativePicture(text), DC_SENSOR_SAMPLES, DC_ERR_NOT_A_PICTURE, "not a DC120 picture ("},
        {"null data with a size", nullData, DC_SENSOR_SAMPLES, DC_ERR_BAD_ARGUMENT, "no picture data"},
        {"buffer one sample short", NativePicture(good), DC_SENSOR_SAMPLES - 1, DC_ERR_BUFFER_SMALL,
         "the buffer holds fewer than 848 x 976 samples"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const SensorAnswer answer = GetSensorSamples(c.picture, c.capacity);
        EXPECT_EQ(answer.status, c.status);
        ASSERT_NE(std::memchr(answer.record.Reason, 0, sizeof answer.record.Reason), nullptr);
        EXPECT_EQ(std::string(answer.record.Reason).rfind(c.reason, 0), 0u) << answer.record.Reason;
        EXPECT_EQ(answer.record.Width, 0);
        EXPECT_EQ(std::count(answer.samples.begin(), answer.samples.end(), kUntouched), ptrdiff_t(c.capacity));
    }

    OpenedCamera opened;
    DCSensorSamples record{};
    const DCNativePicture picture = NativePicture(good);
    EXPECT_EQ(DCGetNativeSensorSamples(&opened.camera, &picture, nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCGetNativeSensorSamples(&opened.camera, &picture, &record), DC_ERR_BUFFER_SMALL); // no buffer
    DCCameraInfo closed{};
    EXPECT_EQ(DCGetNativeSensorSamples(&closed, &picture, &record), DC_ERR_NOT_OPEN);
}

// The half-scale decoding of a JPEG-packed stream holds each two cells one
// above the other once, at half height, and marks the samples so; any
// other unpacking into the same memory clears the mark. Its cells are those
// of the full decoding, each two one above the other averaged (the
// transform's scaling is not quite a mean: within a few levels).
TEST(HalvedDecoding, HoldsHalfTheRowsAndMarksTheSamples)
{
    // The parsed pictures point into their files' bytes, kept here.
    const auto packedFile = Synth(Storage::JpegPacked), uncompressedFile = Synth(Storage::Uncompressed);
    const auto packed = dc120::ParseKdc(packedFile);
    const auto uncompressed = dc120::ParseKdc(uncompressedFile);
    ASSERT_TRUE(packed && uncompressed);
    dc120::CfaImage full;
    ASSERT_TRUE(dc120::UnpackCfa(*packed, full, nullptr, {}, dc120::JpegDetail::Full));
    struct Step {
        const dc120::KdcPicture &picture;
        dc120::JpegDetail detail;
        bool halfHeight;
    };
    const Step steps[] = {
        {*packed, dc120::JpegDetail::Halved, true},
        {*packed, dc120::JpegDetail::Full, false},
        {*packed, dc120::JpegDetail::Halved, true},
        {*uncompressed, dc120::JpegDetail::Halved, false}, // nothing to decode at half scale
    };
    dc120::CfaImage cfa; // reused, as a development's memory is
    for (const Step &step : steps) {
        SCOPED_TRACE(std::to_string(&step - steps));
        ASSERT_TRUE(dc120::UnpackCfa(step.picture, cfa, nullptr, {}, step.detail));
        EXPECT_EQ(cfa.halfHeight, step.halfHeight);
        EXPECT_EQ(cfa.width, dc120::kSensorWidth);
        EXPECT_EQ(cfa.height, step.halfHeight ? dc120::kSensorHeight / 2 : dc120::kSensorHeight);
        ASSERT_EQ(cfa.samples.size(), size_t(cfa.width) * size_t(cfa.height));
        if (!step.halfHeight) continue;
        // Each held cell against the mean of the full decoding's four
        // samples of its site: rows 4i, 4i + 2 (or 4i + 1, 4i + 3), two
        // columns.
        double total = 0;
        for (int y = 0; y < cfa.height; ++y)
            for (int x = 0; x < cfa.width; ++x) {
                const int top = y / 2 * 4 + y % 2, left = x & ~1;
                const double mean = (full.at(top, left + x % 2) + full.at(top + 2, left + x % 2)) / 2.0;
                total += std::abs(cfa.at(y, x) - mean);
            }
        EXPECT_LT(total / double(cfa.samples.size()), 4.0);
    }
}

// The preview as the bitmap call develops the same size with the automatic
// white balance, turned to top-down red-green-blue: the same pixels for
// pictures stored with the sensor's colours at 240 rows; below that within
// a level, each two cells one above the other taken as one; for JPEG-packed
// ones the half-resolution cells, a little apart from the full development.
TEST(PreviewCall, IsTheBitmapDevelopmentAtThatSize)
{
    struct Case {
        Storage storage;
        uint16_t width, height;
        double maxMeanDifference;
    };
    const Case cases[] = {
        {Storage::Uncompressed, 320, 240, 0},
        {Storage::Uncompressed, 256, 192, 1.0},
        {Storage::Uncompressed, 128, 96, 1.0},
        // JPEG-packed previews below 240 rows decode the stream at half
        // scale; from 240 rows on they decode all of it.
        {Storage::JpegPacked, 256, 192, 2.0},
        {Storage::JpegPacked, 128, 96, 2.0},
        {Storage::JpegPacked, 320, 240, 2.0},
        {Storage::JpegPacked, 640, 480, 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + (c.storage == Storage::Uncompressed ? " uncompressed" : " JPEG-packed"));
        const Bytes file = Synth(c.storage);
        const DCNativePicture picture = NativePicture(file);
        OpenedCamera opened;
        const size_t bytes = size_t(c.width) * c.height * 3;

        Bytes preview(bytes);
        DCOutputWindow size{};
        size.Width = c.width;
        size.Height = c.height;
        DCOutputBuffer out{preview.data(), uint32_t(bytes), {}};
        ASSERT_EQ(DCProcNativePictureAsPreview(&opened.camera, &picture, &size, &out), DC_OK);

        Bytes bitmap(bytes);
        DCImageProcessing processing{};
        ASSERT_EQ(DCGetImageProcessing(&opened.camera, &processing), DC_OK);
        processing.WhiteBalanceMode = 0;
        processing.Rotation = 0;
        ASSERT_EQ(DCSetImageProcessing(&opened.camera, &processing), DC_OK);
        ASSERT_EQ(DCSetOutputWindow(&opened.camera, &size), DC_OK);
        DCOutputBuffer bitmapOut{bitmap.data(), uint32_t(bytes), {}};
        DCPictInfo info{};
        ASSERT_EQ(DCProcNativePicture(&opened.camera, &info, &picture, &bitmapOut, nullptr), DC_OK);

        long total = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < 3; ++k)
                    total += std::abs(int(preview[(size_t(y) * c.width + x) * 3 + size_t(k)]) -
                                      int(bitmap[(size_t(c.height - 1 - y) * c.width + x) * 3 + size_t(2 - k)]));
        const double mean = double(total) / double(bytes);
        EXPECT_LE(mean, c.maxMeanDifference);
        if (c.maxMeanDifference == 0) {
            EXPECT_EQ(total, 0);
        }
    }
}

TEST(PreviewCall, RefusesBadSizesShortBuffersAndWhatIsNoPicture)
{
    const Bytes good = Synth(Storage::Uncompressed);
    const Bytes garbledJpeg = Garbled(Synth(Storage::JpegPacked));
    const Bytes text = {'n', 'o', 't', ' ', 'K', 'D', 'C'};
    DCNativePicture head = NativePicture(good);
    head.Size = 15680;
    head.FileSize = uint32_t(good.size());
    struct Case {
        const char *label;
        DCNativePicture picture;
        uint16_t width, height;
        uint32_t capacity; // 0: width * height * 3
        DCStatus status;
    };
    const Case cases[] = {
        {"no width", NativePicture(good), 0, 96, 0, DC_ERR_BAD_ARGUMENT},
        {"wider than the picture", NativePicture(good), 1281, 960, 0, DC_ERR_BAD_ARGUMENT},
        {"taller than the picture", NativePicture(good), 1280, 961, 0, DC_ERR_BAD_ARGUMENT},
        {"buffer one byte short", NativePicture(good), 128, 96, 128 * 96 * 3 - 1, DC_ERR_BUFFER_SMALL},
        {"only the head", head, 128, 96, 0, DC_ERR_NOT_A_PICTURE},
        {"garbled JPEG stream", NativePicture(garbledJpeg), 128, 96, 0, DC_ERR_NOT_A_PICTURE},
        {"garbled JPEG stream, decoded in full", NativePicture(garbledJpeg), 640, 480, 0, DC_ERR_NOT_A_PICTURE},
        {"not a picture", NativePicture(text), 128, 96, 0, DC_ERR_NOT_A_PICTURE},
    };
    OpenedCamera opened;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const uint32_t capacity = c.capacity ? c.capacity : uint32_t(c.width) * c.height * 3;
        Bytes buffer(capacity + 16, 0xA5);
        DCOutputWindow size{};
        size.Width = c.width;
        size.Height = c.height;
        DCOutputBuffer out{buffer.data(), capacity, {}};
        EXPECT_EQ(DCProcNativePictureAsPreview(&opened.camera, &c.picture, &size, &out), c.status);
        EXPECT_EQ(std::count(buffer.begin(), buffer.end(), 0xA5), ptrdiff_t(buffer.size()));
    }
}

} // namespace
