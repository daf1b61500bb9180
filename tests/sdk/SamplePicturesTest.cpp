// The real DC120 samples through the library's C interface: shooting data,
// quality classes, camera types, thumbnails and sensor samples against the
// reference decoder.
#include "SdkTestSupport.h"
#include "tests/support/TestSupport.h"

#include "KdcPicture.h"
#include "RawPgm.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace sdktest;

namespace {

// Each field is compared unchanged with its DCShotInfo counterpart, except the date and time,
// which are converted in the check. For example, the aperture 25 is compared directly with
// shot.Aperture.
struct SampleShot {
    const char *file;
    const char *name;
    int year, month, day, hour, minute, second; // as shown: 1994, 1-12
    int quality, shutterUs, apertureX10, flashFired, flashMode, zoom, focusMm;
};

// exiftool: ExposureTime n/100000 s, FNumber, Flash (31 auto fired, 16 off), SubjectDistance.
const SampleShot kSamples[] = {
    {"DC120-flash-raw.kdc", "P002035", 1994, 1, 3, 14, 34, 5, 0, 4490, 25, 1, 0, 0, 4500},
    {"DC120-flash-high.kdc", "P002034", 1994, 1, 3, 14, 33, 35, 1, 4490, 25, 1, 0, 0, 5400},
    {"DC120-flash-medium.kdc", "P002033", 1994, 1, 3, 14, 33, 4, 2, 4890, 25, 1, 0, 0, 6200},
    {"DC120-flash-low.kdc", "P002032", 1994, 1, 3, 14, 32, 31, 3, 5340, 25, 1, 0, 0, 4800},
    {"DC120_2.KDC", "P002011", 1994, 1, 1, 0, 43, 39, 0, 2650, 97, 0, 2, 0, 8200},
};

// Parameterised over kSamples, so each test below runs once for every row.
class SamplePictures : public ::testing::TestWithParam<SampleShot> {};

TEST_P(SamplePictures, ShootingDataMatchesTheFile)
{
    SKIP_WITHOUT_SAMPLES();
    const SampleShot &want = GetParam();
    const auto image = ReadBytes(testsupport::SamplePath(want.file));
    ASSERT_FALSE(image.empty());
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(image);

    int32_t type = -1;
    ASSERT_EQ(DCGetNativeCameraType(&opened.camera, &picture, &type), DC_OK);
    EXPECT_EQ(type, DC_CAMERA_DC120);

    DCPictInfo info{};
    DCShotInfo shot{};
    ASSERT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, &shot), DC_OK);
    // Years come back counted from 1900 and months from zero, so 1994-01-03 reads as ShotYear 94
    // and ShotMonth 0. Day, hour, minute and second are as shown.
    EXPECT_EQ(info.ShotYear, want.year - 1900);
    EXPECT_EQ(info.ShotMonth, want.month - 1);
    EXPECT_EQ(info.ShotDay, want.day);
    EXPECT_EQ(info.ShotHour, want.hour);
    EXPECT_EQ(info.ShotMinute, want.minute);
    EXPECT_EQ(info.ShotSecond, want.second);
    // PictureName need not end in a null byte, so strnlen bounds it by the array's size before the
    // comparison.
    EXPECT_EQ(std::string(shot.PictureName, strnlen(shot.PictureName, sizeof shot.PictureName)), want.name);
    EXPECT_EQ(shot.Quality, want.quality);
    EXPECT_EQ(shot.ShutterSpeed, want.shutterUs);
    EXPECT_EQ(shot.Aperture, want.apertureX10);
    EXPECT_EQ(shot.FlashFired, want.flashFired);
    EXPECT_EQ(shot.FlashMode, want.flashMode);
    EXPECT_EQ(shot.ZoomPosition, want.zoom);
    EXPECT_EQ(shot.FocusPosition, want.focusMm);
    // Values these files do not record read as zero or as the NOT_RECORDED constants.
    EXPECT_EQ(shot.ExposureMode, 0);
    EXPECT_EQ(shot.SelfTimer, 0);
    EXPECT_EQ(shot.BatteryState, 0);
    EXPECT_EQ(shot.FocusMode, DC_FOCUS_MODE_NOT_RECORDED);
    EXPECT_EQ(shot.Brightness, DC_BRIGHTNESS_NOT_RECORDED);
}

// The reference decoder writes the file's thumbnail (RGB, top row first) as a
// PPM; ours is BGR, bottom row first.
TEST_P(SamplePictures, ThumbnailIsTheFilesThumbnailBottomUpInBgr)
{
    SKIP_WITHOUT_SAMPLES();
    if (!HaveCommand("dcraw")) GTEST_SKIP() << "dcraw is not installed";
    const QString path = testsupport::SamplePath(GetParam().file);
    // With -e and -c, dcraw writes the embedded thumbnail to standard output.
    auto ppm = CommandOutput("dcraw -e -c " + ShellQuote(path) + " 2>/dev/null");
    ASSERT_TRUE(ppm.has_value());
    const std::string header = "P6\n80 60\n255\n";
    // The output must be exactly the 80 by 60 binary PPM header plus DC_THUMB_BYTES, which ties
    // that constant to 80*60*3 = 14400 bytes.
    ASSERT_EQ(ppm->size(), header.size() + DC_THUMB_BYTES);
    ASSERT_TRUE(std::equal(header.begin(), header.end(), ppm->begin()));
    const uint8_t *rgb = ppm->data() + header.size();

    const auto image = ReadBytes(path);
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(image);
    std::vector<uint8_t> thumb(DC_THUMB_BYTES, 0);
    DCPictInfo info{};
    DCShotInfo shot{};
    // The caller supplies the thumbnail buffer through info.Thumbnail, and the information call
    // fills it.
    info.Thumbnail = thumb.data();
    ASSERT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, &shot), DC_OK);
    for (int y = 0; y < DC_THUMB_HEIGHT; ++y)
        for (int x = 0; x < DC_THUMB_WIDTH; ++x) {
            const uint8_t *want = rgb + (y * DC_THUMB_WIDTH + x) * 3;
            // Reference row y is compared with our row HEIGHT-1-y, so with 60 rows reference row 0
            // meets our row 59. The channel order is reversed, so got[0] is checked against
            // want[2].
            const uint8_t *got = thumb.data() + ((DC_THUMB_HEIGHT - 1 - y) * DC_THUMB_WIDTH + x) * 3;
            ASSERT_EQ(got[0], want[2]) << x << "," << y;
            ASSERT_EQ(got[1], want[1]) << x << "," << y;
            ASSERT_EQ(got[2], want[0]) << x << "," << y;
        }
}

TEST_P(SamplePictures, SensorSamplesAreByteIdenticalToTheReferenceDecoder)
{
    SKIP_WITHOUT_SAMPLES();
    if (!HaveCommand("dcraw")) GTEST_SKIP() << "dcraw is not installed";
    const QString path = testsupport::SamplePath(GetParam().file);
    // With -D, -4 and -c, dcraw writes the raw sensor values, unscaled and undemosaiced, as a
    // 16-bit PGM on standard output.
    auto reference = CommandOutput("dcraw -D -4 -c " + ShellQuote(path) + " 2>/dev/null");
    ASSERT_TRUE(reference.has_value());

    const auto image = ReadBytes(path);
    auto parsed = dc120::ParseKdc(image);
    ASSERT_TRUE(parsed);
    // Through the C call that kdctool raw uses.
    const SensorAnswer answer = GetSensorSamples(NativePicture(image));
    ASSERT_EQ(answer.status, DC_OK) << answer.record.Reason;
    // The expected maximum depends on the storage the parser finds: 255 for uncompressed data, and
    // 510 otherwise.
    EXPECT_EQ(answer.record.MaxValue, parsed->storage == dc120::Storage::Uncompressed ? 255 : 510);
    // RawPgm writes width, height and samples in the reference's layout, so the two files can be
    // compared byte for byte. The sizes are checked first, so a mismatch shows as a length
    // difference.
    const std::vector<uint8_t> ours = kdctool::RawPgm({answer.record.Width, answer.record.Height, answer.samples});
    ASSERT_EQ(ours.size(), reference->size());
    EXPECT_TRUE(ours == *reference);
}

// Test names come from file names with each non-alphanumeric character replaced by an underscore.
// For example, DC120-flash-raw.kdc becomes DC120_flash_raw_kdc.
INSTANTIATE_TEST_SUITE_P(Dc120, SamplePictures, ::testing::ValuesIn(kSamples),
                         [](const auto &info) {
                             std::string name = info.param.file;
                             for (char &c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// Files that are not DC120 pictures: the type says so and the information
// call refuses them, leaving the records alone.
TEST(OtherFiles, AreNotDc120Pictures)
{
    SKIP_WITHOUT_SAMPLES();
    struct Case {
        const char *file;
        int type;
    };
    // A file from a different camera gets its own type, and a text file gets DC_CAMERA_UNKNOWN.
    // The type call succeeds for both.
    for (const Case &c : {Case{"DC50-1.kdc", DC_CAMERA_DC50}, Case{"README.md", DC_CAMERA_UNKNOWN}}) {
        SCOPED_TRACE(c.file);
        const auto image = ReadBytes(testsupport::SamplePath(c.file));
        ASSERT_FALSE(image.empty());
        OpenedCamera opened;
        const DCNativePicture picture = NativePicture(image);
        int32_t type = -1;
        ASSERT_EQ(DCGetNativeCameraType(&opened.camera, &picture, &type), DC_OK);
        EXPECT_EQ(type, c.type);
        DCPictInfo info{};
        DCShotInfo shot{};
        // The shot record is filled with 0x5A first, so Quality still reading 0x5A5A5A5A after the
        // refusal proves that nothing was written into it.
        std::memset(&shot, 0x5A, sizeof shot);
        EXPECT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, &shot), DC_ERR_NOT_A_PICTURE);
        EXPECT_EQ(shot.Quality, 0x5A5A5A5A);
    }
}

} // namespace
