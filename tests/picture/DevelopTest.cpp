// DevelopToBitmap and DevelopToJpeg: stop, JPEG output and the rotation
// range over synthetic pictures; sizes and headers by rotation, and how
// close the rendition comes to the camera's own thumbnail, over the real
// sample pictures.
#include "tests/support/CameraSessionTest.h"
#include "picture/LibraryStatusText.h"
#include "picture/DCSubSrc.h"
#include "tests/support/BmpFields.h"
#include "tests/support/TestSupport.h"

#include "KdcSynth.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using testsupport::SamplePath;

UDefSub Profile(int width, int rotation, int mode = 0)
{
    UDefSub p;
    p.OutPutWidth = width;
    p.RotateAngle = rotation;
    p.WhiteBalance = 0;
    p.WBManualR = p.WBManualG = p.WBManualB = 1.0;
    p.OutPutMode = mode;
    return p;
}

int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return -1; }
int32_t Stop(int32_t, int32_t, int32_t, int32_t) { return 0; }

// The developed picture (BGR, bottom row first, turned by `rotation` as the
// profile does) turned back upright, shrunk to 80 x 60 by area averaging and
// compared with the thumbnail the camera rendered itself (BGR, bottom row
// first): mean absolute difference per channel, in levels.
double UprightDistanceToThumbnail(const uint8_t *bgrBottomUp, int width, int rotation, const uint8_t *thumbBgrBottomUp)
{
    const int height = width * 3 / 4;        // upright
    const bool sideways = rotation % 2 == 1; // the output's size
    const int outWidth = sideways ? height : width, outHeight = sideways ? width : height;
    // Where the upright pixel (x, y), top row first, lies in the output.
    const auto at = [&](int x, int y) {
        int u = x, v = y;
        if (rotation == 1) u = y, v = width - 1 - x;        // a quarter turn to the left
        if (rotation == 2) u = width - 1 - x, v = height - 1 - y;
        if (rotation == 3) u = height - 1 - y, v = x;       // a quarter turn to the right
        return bgrBottomUp + (size_t(outHeight - 1 - v) * size_t(outWidth) + size_t(u)) * 3;
    };
    const int cell = width / 80;
    double total = 0;
    for (int ty = 0; ty < 60; ++ty)
        for (int tx = 0; tx < 80; ++tx)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int y = ty * cell; y < ty * cell + cell; ++y)
                    for (int x = tx * cell; x < tx * cell + cell; ++x) sum += at(x, y)[c];
                total += std::fabs(sum / double(cell * cell) - thumbBgrBottomUp[((59 - ty) * 80 + tx) * 3 + c]);
            }
    return total / (80 * 60 * 3);
}

class DevelopTest : public CameraSessionTest {
protected:
    // A synthetic picture written for the test.
    QString synthetic(const kdcsynth::SynthOptions &options)
    {
        const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
        const QString path = dir.filePath(QString::number(++written) + QStringLiteral(".kdc"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    static kdcsynth::SynthOptions jpegPacked(int quality)
    {
        kdcsynth::SynthOptions options;
        options.storage = kdcsynth::Storage::JpegPacked;
        options.quality = quality;
        return options;
    }

    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    uint32_t size = 0;
    QTemporaryDir dir;
    int written = 0;
};

// The real camera's pictures, where their rendering is the point.
class SampleDevelopTest : public DevelopTest {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SAMPLES();
        DevelopTest::SetUp();
    }
};

struct HeaderCase {
    int width, rotation;
    int biWidth, biHeight;
    uint32_t pixelBytes;
};

class DevelopHeaders : public SampleDevelopTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(DevelopHeaders, GivesTheSizeAndHeadersOfTheProfile)
{
    const HeaderCase &c = GetParam();
    testsupport::MessageAnswers boxes;
    ASSERT_TRUE(ReadPictureInfo(SamplePath("DC120-flash-low.kdc"), pictInfo, shotInfo, fileHeader, infoHeader));
    const std::vector<uint8_t> thumb(pictInfo.Thumbnail, pictInfo.Thumbnail + DC_THUMB_BYTES);
    ReleaseThumbnail(pictInfo);
    auto pixels = DevelopToBitmap(SamplePath("DC120-flash-low.kdc"), Profile(c.width, c.rotation), pictInfo, shotInfo,
                                  fileHeader, infoHeader, size, GoOn);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(size, c.pixelBytes);
    EXPECT_EQ(testsupport::FieldsOf(fileHeader, infoHeader),
              testsupport::Bmp24Fields(c.biWidth, c.biHeight, c.pixelBytes));
    EXPECT_EQ(pictInfo.Thumbnail, nullptr);
    EXPECT_EQ(pictInfo.ShotYear, 94);
    if (c.pixelBytes > 0) {
        EXPECT_TRUE(boxes.asked().empty()) << boxes.texts().join("; ").toStdString();
        // The picture itself, turned as asked: upright again, it is as close to
        // the camera's own rendering as the renditions below.
        EXPECT_LT(UprightDistanceToThumbnail(pixels.get(), c.width, c.rotation, thumb.data()), 5.0);
    } else {
        // No size for that width: nothing to develop, and the library says so.
        EXPECT_EQ(boxes.texts(), QStringList{LibraryStatusText(DC_ERR_BAD_ARGUMENT)});
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndTurns, DevelopHeaders,
                         ::testing::Values(HeaderCase{1280, 3, 960, 1280, 1280 * 960 * 3},
                                           HeaderCase{320, 0, 320, 240, 320 * 240 * 3},
                                           HeaderCase{960, 1, 720, 960, 960 * 720 * 3},
                                           HeaderCase{640, 2, 640, 480, 640 * 480 * 3},
                                           HeaderCase{800, 0, 800, 0, 0}));

TEST_F(DevelopTest, RotationOutsideItsRangeGivesEmptyHeaders)
{
    testsupport::MessageAnswers boxes;
    auto pixels = DevelopToBitmap(synthetic(jpegPacked(3)), Profile(320, 7), pictInfo, shotInfo, fileHeader, infoHeader,
                                  size, GoOn);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(size, 320u * 240 * 3);
    const testsupport::BmpFields fields = testsupport::FieldsOf(fileHeader, infoHeader); // packed: copied out
    EXPECT_EQ(fields.width, 0);
    EXPECT_EQ(fields.height, 0);
    EXPECT_EQ(boxes.texts(), QStringList{LibraryStatusText(DC_ERR_BAD_ARGUMENT)});
}

TEST_F(DevelopTest, StopReturnsNothingAndShowsNoBox)
{
    testsupport::MessageAnswers boxes;
    const QString picture = synthetic({});
    EXPECT_FALSE(DevelopToBitmap(picture, Profile(1280, 0), pictInfo, shotInfo, fileHeader, infoHeader, size, Stop));
    EXPECT_FALSE(DevelopToJpeg(picture, Profile(1280, 0, 1), pictInfo, shotInfo, size, Stop));
    EXPECT_TRUE(boxes.asked().empty());
}

TEST_F(DevelopTest, JpegQualitiesDecodeAndKeepTheCamerasShootingData)
{
    testsupport::MessageAnswers boxes;
    kdcsynth::SynthOptions options = jpegPacked(1);
    options.name = "P002034";
    options.dateTime = "1994:01:03 14:33:35";
    const QString picture = synthetic(options);
    uint32_t lengths[3] = {};
    for (int mode = 1; mode <= 3; ++mode) {
        auto jpeg = DevelopToJpeg(picture, Profile(640, 1, mode), pictInfo, shotInfo, size, GoOn);
        ASSERT_TRUE(jpeg);
        ASSERT_LT(size, 640u * 480 * 3);
        lengths[mode - 1] = size;
        tjhandle tj = tjInitDecompress();
        int w = 0, h = 0, sub = 0, space = 0;
        EXPECT_EQ(tjDecompressHeader3(tj, jpeg.get(), size, &w, &h, &sub, &space), 0);
        tjDestroy(tj);
        EXPECT_EQ(w, 480);
        EXPECT_EQ(h, 640);
        EXPECT_EQ(sub, mode == 1 ? TJSAMP_444 : TJSAMP_420);
        const std::string bytes(reinterpret_cast<const char *>(jpeg.get()), size);
        EXPECT_EQ(bytes.find("Exif"), 6u);
        EXPECT_NE(bytes.find("P002034"), std::string::npos);
        EXPECT_NE(bytes.find("DC120"), std::string::npos);
        EXPECT_NE(bytes.find("1994:01:03 14:33:35"), std::string::npos);
    }
    EXPECT_GT(lengths[0], lengths[1]);
    EXPECT_GT(lengths[1], lengths[2]);
    EXPECT_TRUE(boxes.asked().empty());
}

// The JPEG buffer is sized for the uncompressed picture and handed out
// zero-filled; what the JPEG leaves of it must still read as zeros. The
// buffer of an earlier, larger JPEG is reused (its pages are in place) and
// must come cleared of that JPEG.
TEST_F(DevelopTest, JpegBufferPastTheImageStaysZero)
{
    testsupport::MessageAnswers boxes;
    const uint8_t *earlier = nullptr;
    {
        auto large = DevelopToJpeg(synthetic({}), Profile(1280, 0, 1), pictInfo, shotInfo, size, GoOn);
        ASSERT_TRUE(large);
        ASSERT_GT(size, 320u * 240 * 3); // reaches past the smaller picture's buffer
        earlier = large.get();
    }
    auto jpeg = DevelopToJpeg(synthetic(jpegPacked(3)), Profile(320, 0, 3), pictInfo, shotInfo, size, GoOn);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg.get(), earlier);
    const uint32_t capacity = 320u * 240 * 3;
    ASSERT_GT(size, 0u);
    ASSERT_LT(size, capacity);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(std::count(jpeg.get() + size, jpeg.get() + capacity, 0), std::ptrdiff_t(capacity - size));
    EXPECT_TRUE(boxes.asked().empty());
}

// 1280 x 960 from the full development, 320 x 240 from the half-resolution
// one: both come as close to the camera's own rendering.
class RenditionTest : public SampleDevelopTest, public ::testing::WithParamInterface<int> {};

TEST_P(RenditionTest, IsCloseToTheCamerasOwnThumbnail)
{
    const int width = GetParam();
    testsupport::MessageAnswers boxes;
    double sum = 0;
    int count = 0;
    for (const char *name :
         {"DC120-flash-raw.kdc", "DC120-flash-high.kdc", "DC120-flash-medium.kdc", "DC120-flash-low.kdc", "DC120_2.KDC"}) {
        BitmapFileHeader thumbFile;
        BitmapInfoHeader thumbInfo;
        ASSERT_TRUE(ReadPictureInfo(SamplePath(name), pictInfo, shotInfo, thumbFile, thumbInfo)) << name;
        std::vector<uint8_t> thumb(pictInfo.Thumbnail, pictInfo.Thumbnail + DC_THUMB_BYTES);
        ReleaseThumbnail(pictInfo);
        auto pixels = DevelopToBitmap(SamplePath(name), Profile(width, 0), pictInfo, shotInfo, fileHeader, infoHeader,
                                      size, GoOn);
        ASSERT_TRUE(pixels);
        const double distance = UprightDistanceToThumbnail(pixels.get(), width, 0, thumb.data());
        EXPECT_LT(distance, 5.0) << name << " at " << width;
        RecordProperty(std::string("distance_") + name + "_" + std::to_string(width), std::to_string(distance));
        sum += distance;
        ++count;
    }
    // The reference raw decoder's renditions lie 19 to 31 levels away.
    EXPECT_LT(sum / count, 4.0);
    RecordProperty("mean_distance", std::to_string(sum / count)); // in the XML report, for the release notes
    std::printf("rendition mean %.2f at %d\n", sum / count, width);
    EXPECT_TRUE(boxes.asked().empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, RenditionTest, ::testing::Values(1280, 320));

} // namespace
