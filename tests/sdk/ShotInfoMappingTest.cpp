// The rules that turn stored values into DCShotInfo fields, one table each.
#include "ShotInfoMapping.h"
#include "ShotTimeText.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace dc120;

TEST(ShotInfoMapping, QualityClassFromStorageAndBitsPerPixel)
{
    struct Row {
        Storage storage;
        double bpp;
        int quality;
    };
    const Row rows[] = {
        {Storage::Uncompressed, 8.0, 0}, {Storage::Uncompressed, 2.24, 0}, {Storage::JpegPacked, 2.24, 1},
        {Storage::JpegPacked, 1.25, 2},  {Storage::JpegPacked, 0.75, 3},   {Storage::JpegPacked, 3.5, 1},
        {Storage::JpegPacked, 1.8, 1},   {Storage::JpegPacked, 1.7, 2},    {Storage::JpegPacked, 0.9, 3},
        {Storage::JpegPacked, 0.1, 3},   {Storage::JpegPacked, 0, 1},
    };
    for (const Row &r : rows) EXPECT_EQ(QualityClass(r.storage, r.bpp), r.quality) << r.bpp;
}

TEST(ShotInfoMapping, FlashBits)
{
    struct Row {
        int flash, fired, mode;
    };
    // 31 auto fired, 24 auto not fired, 16 off, 9 forced on fired, -1 absent, 0 no mode bits.
    const Row rows[] = {{31, 1, 0}, {24, 0, 0}, {16, 0, 2}, {9, 1, 1}, {-1, 0, 0}, {0, 0, 0}, {1, 1, 0}};
    for (const Row &r : rows) {
        // Fired follows the lowest bit for 31, 9 and 1, but the absent value -1 gives 0 even
        // though it is odd.
        EXPECT_EQ(FlashFired(r.flash), r.fired) << r.flash;
        EXPECT_EQ(FlashMode(r.flash), r.mode) << r.flash;
    }
}

TEST(ShotInfoMapping, ZoomStepIsTheNearestFocalLength)
{
    // 41 mm gives step 0 and 42 gives step 1, which puts the boundary between them. Values outside
    // the steps clamp: 0 gives 0 and 200 gives 6.
    const std::pair<double, int> rows[] = {{37, 0}, {46, 1}, {61, 2}, {77, 3}, {92, 4}, {100, 5}, {111, 6},
                                           {0, 0},  {41, 0}, {42, 1}, {96.5, 5}, {200, 6}, {53.4, 1}};
    for (auto [mm, step] : rows) EXPECT_EQ(ZoomPosition(mm), step) << mm;
}

TEST(ShotInfoMapping, ExposureApertureDistanceRounding)
{
    // 449/100000 s becomes 4490 µs. Too large a value clamps to INT32_MAX and a negative one to 0.
    EXPECT_EQ(ShutterMicroseconds(449.0 / 100000), 4490);
    EXPECT_EQ(ShutterMicroseconds(1.0 / 3), 333333);
    EXPECT_EQ(ShutterMicroseconds(1e9), INT32_MAX);
    EXPECT_EQ(ShutterMicroseconds(-1), 0);
    EXPECT_EQ(ApertureTimesTen(2.5), 25);
    // 9.66 giving 97, not 96, shows that the value is rounded rather than truncated.
    EXPECT_EQ(ApertureTimesTen(9.66), 97);
    EXPECT_EQ(ApertureTimesTen(1e9), INT16_MAX);
    EXPECT_EQ(FocusMillimetres(4.5), 4500);
    EXPECT_EQ(FocusMillimetres(0.9), 900);
    EXPECT_EQ(FocusMillimetres(4294967295.0), INT32_MAX); // "infinity" as stored by some cameras
    // Only program 1 maps to manual (1); 2 and 0 both map to 0.
    EXPECT_EQ(ExposureMode(1), 1);
    EXPECT_EQ(ExposureMode(2), 0);
    EXPECT_EQ(ExposureMode(0), 0);
}

TEST(ShotInfoMapping, BatteryTexts)
{
    struct Row {
        bool stored;
        const char *text;
        int state;
    };
    // Low, Weak and Battery Low give 1. Empty and an empty stored text give 2. An unknown text
    // such as Half, or no stored text, gives 0.
    const Row rows[] = {{true, "Full", 0},      {true, "Low", 1},   {true, "Weak", 1}, {true, "Battery Low", 1},
                        {true, "Empty", 2},     {true, "", 2},      {false, "", 0},    {true, "Half", 0}};
    for (const Row &r : rows) EXPECT_EQ(BatteryState(r.stored, r.text), r.state) << r.text;
}

TEST(ShotTimeText, ParsesTheTiffFormOnly)
{
    auto t = ParseShotTime("1998:12:31 23:59:58");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->year, 1998);
    EXPECT_EQ(t->month, 12);
    EXPECT_EQ(t->day, 31);
    EXPECT_EQ(t->second, 58);
    // The rejected forms are a blank clock, an all-zero date, dashes, month 13, hour 24, a
    // non-digit and a date without a time.
    for (const char *bad : {"", "    :  :     :  :  ", "0000:00:00 00:00:00", "1998-12-31 23:59:58",
                            "1998:13:01 00:00:00", "1998:12:31 24:00:00", "1998:1a:31 00:00:00", "1998:12:31"})
        EXPECT_FALSE(ParseShotTime(bad)) << bad;
}

TEST(ShotInfoMapping, PictureNameFillsNineBytesWithoutTerminator)
{
    KdcPicture picture;
    picture.name = "ABCDEFGHI";
    DCShotInfo shot{};
    FillShotInfo(picture, shot);
    EXPECT_EQ(std::string(shot.PictureName, 9), "ABCDEFGHI");
    // The byte after the nine-byte field stays 0, so a full-length name does not spill into the
    // next field.
    EXPECT_EQ(shot.Reserved161[0], 0);

    picture.name = "ABCDEFGH";
    // The field is first filled with 'x', so reading it as a C string passes only if the shorter
    // name writes its terminator.
    std::memset(shot.PictureName, 'x', 9);
    FillShotInfo(picture, shot);
    EXPECT_EQ(std::string(shot.PictureName), "ABCDEFGH");
}
