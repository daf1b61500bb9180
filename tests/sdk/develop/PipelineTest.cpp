// The whole development: grey-card colour per white-balance mode, output
// layouts, progress and stop, JPEG output and its EXIF segment.
#include "SyntheticScenes.h"
#include "develop/DevelopPipeline.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

using namespace dc120;

namespace {

// Builds an input whose unpack ignores the row bands it is given and replaces the CFA image with
// an 8-bit mosaic of a uniform grey, so every developed pixel should show the same colour. The
// lambda captures level by value, so the input does not depend on the argument's lifetime.
DevelopInput GreyCardInput(float level)
{
    DevelopInput input;
    input.unpack = [level](CfaImage &cfa, const RowBands &) {
        cfa = devtest::Mosaic8(devtest::Grey(level));
        return true;
    };
    return input;
}

std::array<int, 3> CentreOf(const Rgb8Image &img)
{
    // Picks the middle pixel. At 320 x 240 that is row 120, column 160, whose first byte sits 160
    // x 3 = 480 bytes into the row; on a grey card any pixel stands for the whole picture.
    const uint8_t *p = img.row(img.height / 2) + (img.width / 2) * 3;
    return {p[0], p[1], p[2]};
}

// Predicts one 8-bit output channel. It takes row channel of the row-major 3 x 3 default colour
// matrix (channel 1 reads entries 3 to 5) and applies it to the camera values. It then passes the
// sum through the camera tone curve and scales to 0..255 with rounding.
int Expected(double cameraR, double cameraG, double cameraB, int channel)
{
    const auto &m = kDefaultColourMatrix;
    const size_t r = size_t(channel) * 3;
    const double v = m[r] * cameraR + m[r + 1] * cameraG + m[r + 2] * cameraB;
    return int(std::lround(255 * ToneCurve::Camera().apply(float(v))));
}

TEST(Pipeline, NoAdjustmentLeavesCameraValuesAndManualGainsScaleThemBeforeTheMatrix)
{
    const float level = 100.0f / 255.0f; // exact in 8 bits
    DevelopRequest settings;
    settings.width = 320;
    settings.height = 240;

    Rgb8Image img;
    // Under mode 4 the centre must match the prediction made from the unscaled camera values,
    // within one level for rounding.
    settings.whiteBalance.mode = 4;
    ASSERT_TRUE(DevelopToImage(GreyCardInput(level), settings, img));
    const auto plain = CentreOf(img);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(plain[size_t(c)], Expected(level, level, level, c), 1) << c;

    settings.whiteBalance.mode = 5;
    settings.whiteBalance.manual = {1, 1, 1};
    ASSERT_TRUE(DevelopToImage(GreyCardInput(level), settings, img));
    // Unit manual gains under mode 5 must give exactly the mode 4 pixel, so mode 5 changes nothing
    // beyond its gains.
    EXPECT_EQ(CentreOf(img), plain);

    settings.whiteBalance.manual = {2, 1, 1};
    ASSERT_TRUE(DevelopToImage(GreyCardInput(level), settings, img));
    const auto doubled = CentreOf(img);
    // A red gain of 2 must match a prediction from red 200/255 with green and blue at 100/255,
    // which shows the gain scales camera values before the matrix mixes them.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(doubled[size_t(c)], Expected(2 * level, level, level, c), 1) << c;
}

// A scene with colour, gradients and soft edges, unlike in every corner so
// that a wrong turn or a mirrored picture shows.
devtest::Scene SoftColourScene()
{
    return [](int x, int y) {
        // Sensor coordinates are normalised to 0..1, so red rises left to right, green rises top
        // to bottom and blue falls toward the bottom right; no two corners look alike.
        const float fx = float(x) / kSensorWidth, fy = float(y) / kSensorHeight;
        // A disc with a soft edge: both developments resolve it fully.
        const float disc = 0.35f * std::clamp((0.15f - std::hypot(fx - 0.3f, fy - 0.35f)) / 0.04f, 0.0f, 1.0f);
        // The disc adds 0.35 within radius 0.11 of (0.3, 0.35), ramping to nothing at radius 0.15,
        // and half as much to blue. At its centre red is 0.15 + 0.18 + 0.35 = 0.68.
        return std::array<float, 3>{0.15f + 0.6f * fx + disc, 0.2f + 0.5f * fy, 0.7f - 0.5f * fx * fy + disc / 2};
    };
}

// 320 x 240 and smaller come from a half-resolution development: the same
// colour, tone, white balance and turn as the full development, within a
// level on average and a few levels on the disc's edge. So do those that
// take each two cells one above the other as one (quick previews), and
// those of samples held at half height (a JPEG-packed stream decoded at
// half scale).
TEST(Pipeline, HalfResolutionSmallSizeMatchesTheFullDevelopment)
{
    // Each case pairs an output size with how samples reach the half-resolution path: halfHeight
    // halves the mosaic's rows before development, and binned asks for the quick-preview variant.
    struct Case {
        bool halfHeight, binned;
        int width, height;
    };
    const Case cases[] = {
        {false, false, 320, 240},
        {false, true, 256, 192},
        {true, true, 256, 192},
        {true, false, 256, 192},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.halfHeight ? ", half height" : "")
                                        << (c.binned ? ", cell rows binned" : ""));
        // input feeds the development under test, possibly halved; every always supplies the full
        // mosaic for the reference development.
        DevelopInput input, every;
        every.unpack = [](CfaImage &cfa, const RowBands &) {
            cfa = devtest::Mosaic8(SoftColourScene());
            return true;
        };
        input.unpack = [&c](CfaImage &cfa, const RowBands &) {
            cfa = devtest::Mosaic8(SoftColourScene());
            if (c.halfHeight) cfa = devtest::HalfHeight(cfa);
            return true;
        };
        // All four quarter turns with modes 1, 4 and 5, so any turn, mirror or white-balance
        // difference between the two paths shows.
        for (int rotation = 0; rotation < 4; ++rotation)
            for (int mode : {1, 4, 5}) {
                SCOPED_TRACE(testing::Message() << "rotation " << rotation << ", white balance " << mode);
                DevelopRequest settings;
                settings.width = c.width;
                settings.height = c.height;
                settings.rotation = rotation;
                settings.whiteBalance.mode = mode;
                settings.whiteBalance.manual = {1.3, 1.0, 0.8};
                settings.variant = c.binned ? DevelopVariant::QuickPreview : DevelopVariant::Standard;
                Rgb8Image half, full;
                ASSERT_TRUE(DevelopToImage(input, settings, half));
                // The reference keeps every setting but the variant and is developed from the
                // full-height mosaic.
                settings.variant = DevelopVariant::Full;
                ASSERT_TRUE(DevelopToImage(every, settings, full));
                ASSERT_EQ(half.width, full.width);
                ASSERT_EQ(half.height, full.height);
                double total = 0;
                int worst = 0;
                // Differences are taken byte by byte over the interleaved channels, with a running
                // total for the mean and the largest single difference.
                for (size_t i = 0; i < full.pixels.size(); ++i) {
                    const int d = std::abs(int(half.pixels[i]) - int(full.pixels[i]));
                    total += d;
                    worst = std::max(worst, d);
                }
                EXPECT_LT(total / double(full.pixels.size()), 1.0);
                EXPECT_LE(worst, 8); // on the disc's edge; a wrong turn or shift gives far more
            }
    }
}

// Samples held at half height serve the half-resolution development only:
// a size it cannot make is refused, not developed squashed.
TEST(Pipeline, HalfHeightSamplesRefuseTheFullDevelopment)
{
    // The mosaic holds half the sensor's rows. 640 x 480 and 1280 x 960 must be refused, while 256
    // x 192 succeeds from the same input.
    DevelopInput input;
    input.unpack = [](CfaImage &cfa, const RowBands &) {
        cfa = devtest::HalfHeight(devtest::Mosaic8(SoftColourScene()));
        return true;
    };
    DevelopRequest settings;
    Rgb8Image image;
    for (const auto &[width, height] : {std::pair{640, 480}, {1280, 960}}) {
        settings.width = width;
        settings.height = height;
        EXPECT_FALSE(DevelopToImage(input, settings, image)) << width;
    }
    settings.width = 256;
    settings.height = 192;
    EXPECT_TRUE(DevelopToImage(input, settings, image));
}

TEST(Pipeline, BitmapIsBlueGreenRedFromTheBottomRow)
{
    // Top half red, bottom half blue (camera values through the matrix).
    DevelopInput input;
    // Camera values switch from red-heavy to blue-heavy at the sensor's middle row, so the two
    // stored ends of the bitmap differ in colour.
    input.unpack = [](CfaImage &cfa, const RowBands &) {
        cfa = devtest::Mosaic8([](int, int y) {
            return y < kSensorHeight / 2 ? std::array<float, 3>{0.9f, 0.1f, 0.1f} : std::array<float, 3>{0.1f, 0.1f, 0.9f};
        });
        return true;
    };
    DevelopRequest settings;
    settings.width = 320;
    settings.height = 240;
    settings.whiteBalance.mode = 4;
    // The buffer is exactly 320 x 240 x 3 = 230400 bytes, and the result must fill it to the byte.
    std::vector<uint8_t> buffer(320 * 240 * 3);
    DevelopOutput out;
    out.data = buffer.data();
    out.capacity = buffer.size();
    ASSERT_EQ(Develop(input, settings, out, nullptr), DevelopOutcome::Done);
    EXPECT_EQ(out.length, buffer.size());
    // Offset 480 is the centre pixel of the first stored row, and (239 x 320 + 160) x 3 = 229920
    // that of the last. Finding blue first and red last shows that rows run bottom to top with
    // bytes ordered blue, green, red.
    const uint8_t *firstStored = buffer.data() + 160 * 3;           // bottom row: blue
    const uint8_t *lastStored = buffer.data() + (239 * 320 + 160) * 3; // top row: red
    EXPECT_GT(firstStored[0], 200); // blue byte first
    EXPECT_LT(firstStored[2], 120);
    EXPECT_GT(lastStored[2], 200);  // red byte last
    EXPECT_LT(lastStored[0], 120);

    // A buffer one byte short of the picture must be refused rather than partly written.
    out.capacity = buffer.size() - 1;
    EXPECT_EQ(Develop(input, settings, out, nullptr), DevelopOutcome::BufferTooSmall);
}

TEST(Pipeline, RejectsSettingsOutsideTheirRanges)
{
    std::vector<uint8_t> buffer(16);
    // Each change breaks one range: zero height, rotation 4, mode 6 and negative width. The
    // 16-byte buffer fits no picture, so expecting BadSettings rather than BufferTooSmall shows
    // the range check decides first.
    for (auto change : std::vector<std::function<void(DevelopRequest &)>>{
             [](DevelopRequest &s) { s.height = 0; }, [](DevelopRequest &s) { s.rotation = 4; },
             [](DevelopRequest &s) { s.whiteBalance.mode = 6; }, [](DevelopRequest &s) { s.width = -1; }}) {
        DevelopRequest settings;
        change(settings);
        DevelopOutput out;
        out.data = buffer.data();
        out.capacity = buffer.size();
        EXPECT_EQ(Develop(GreyCardInput(0.5f), settings, out, nullptr), DevelopOutcome::BadSettings);
    }
}

// Records what the progress callback saw: each percent in order, and whether any call came from a
// thread other than the test's.
struct ProgressLog {
    std::vector<int> percents;
    bool otherThread = false;
    int stopAt = -1; // index of the call that answers stop
};

struct ProgressCase {
    OutputKind kind;
    int width, height, rotation;
};

class PipelineProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(PipelineProgress, ReportsNonDecreasingProgressOnTheCallersThreadInSmallSteps)
{
    const ProgressCase c = GetParam();
    ProgressLog log;
    const auto caller = std::this_thread::get_id();
    DevelopRequest settings;
    settings.width = c.width;
    settings.height = c.height;
    settings.rotation = c.rotation;
    std::vector<uint8_t> buffer(size_t(c.width) * c.height * 3);
    DevelopOutput out;
    out.data = buffer.data();
    out.capacity = buffer.size();
    out.kind = c.kind;
    // The callback notes any call made off the test's thread and always lets development go on.
    const auto outcome = Develop(GreyCardInput(0.4f), settings, out, [&](int p) {
        log.otherThread |= std::this_thread::get_id() != caller;
        log.percents.push_back(p);
        return true;
    });
    ASSERT_EQ(outcome, DevelopOutcome::Done);
    EXPECT_FALSE(log.otherThread);
    // Rising from 0 to 100 in steps of at most 5 takes at least 20 steps, so 21 reports is the
    // fewest possible.
    ASSERT_GE(log.percents.size(), 21u);
    EXPECT_EQ(log.percents.front(), 0);
    EXPECT_EQ(log.percents.back(), 100);
    for (size_t i = 1; i < log.percents.size(); ++i) {
        EXPECT_GE(log.percents[i], log.percents[i - 1]);
        EXPECT_LE(log.percents[i] - log.percents[i - 1], 5) << "after " << log.percents[i - 1];
    }
}

// Each size develops in its own number of bands; a turned JPEG is encoded
// after the whole picture is developed.
INSTANTIATE_TEST_SUITE_P(Outputs, PipelineProgress,
                         ::testing::Values(ProgressCase{OutputKind::Bitmap, 1280, 960, 0},
                                           ProgressCase{OutputKind::Jpeg, 1280, 960, 0},
                                           ProgressCase{OutputKind::Bitmap, 960, 720, 1},
                                           ProgressCase{OutputKind::Jpeg, 960, 720, 0},
                                           ProgressCase{OutputKind::Jpeg, 640, 480, 3},
                                           ProgressCase{OutputKind::Bitmap, 320, 240, 2},
                                           ProgressCase{OutputKind::Jpeg, 320, 240, 0}));

class PipelineStop : public ::testing::TestWithParam<int> {};

TEST_P(PipelineStop, StopsAtTheFirstZeroAndAsksNoMore)
{
    const int stopAt = GetParam();
    int calls = 0;
    DevelopRequest settings;
    settings.width = 640;
    settings.height = 480;
    settings.rotation = 3;
    std::vector<uint8_t> buffer(640 * 480 * 3);
    DevelopOutput out;
    out.data = buffer.data();
    out.capacity = buffer.size();
    // The callback answers false on call number stopAt, counting from 0, and true otherwise. calls
    // ends at stopAt + 1 only if the pipeline asks nothing after the first false.
    const auto outcome = Develop(GreyCardInput(0.4f), settings, out, [&](int) { return calls++ != stopAt; });
    EXPECT_EQ(outcome, DevelopOutcome::Stopped);
    EXPECT_EQ(calls, stopAt + 1);
}

// The first report (0%), one in the middle of the stages, and one late.
INSTANTIATE_TEST_SUITE_P(CallIndex, PipelineStop, ::testing::Values(0, 7, 20));

// A band that fails (here out of memory while unpacking) ends the
// development once, as a failure; its end is never reported.
TEST(Pipeline, AFailingBandFailsTheDevelopment)
{
    DevelopInput input;
    // Unpack hands the band runner a body that throws bad_alloc for every band not starting at row
    // 0, so the first band succeeds and the rest fail. Unpack returns the runner's result.
    input.unpack = [&](CfaImage &cfa, const RowBands &bands) {
        cfa = devtest::Mosaic8(devtest::Grey(0.4f));
        return bands(cfa.height, [&](int begin, int) {
            if (begin > 0) throw std::bad_alloc();
        });
    };
    std::vector<uint8_t> buffer(320 * 240 * 3);
    DevelopOutput out;
    out.data = buffer.data();
    out.capacity = buffer.size();
    DevelopRequest request;
    request.width = 320;
    request.height = 240;
    std::vector<int> percents;
    EXPECT_EQ(Develop(input, request, out, [&](int p) {
                  percents.push_back(p);
                  return true;
              }),
              DevelopOutcome::Failed);
    // A failed development leaves no length, and its progress stops short of 100.
    EXPECT_EQ(out.length, 0u);
    ASSERT_FALSE(percents.empty());
    EXPECT_LT(percents.back(), 100);
}

// Finds an EXIF tag's raw entry in a little-endian TIFF block.
bool FindTag(const uint8_t *tiff, size_t size, uint32_t ifd, uint16_t tag, uint32_t &type, uint32_t &valueOrOffset)
{
    auto u16 = [&](size_t at) { return uint16_t(tiff[at] | tiff[at + 1] << 8); };
    auto u32 = [&](size_t at) { return uint32_t(u16(at) | uint32_t(u16(at + 2)) << 16); };
    // An IFD starts with a 2-byte entry count, followed by 12-byte entries: tag, type, count, then
    // four bytes holding the value or its offset from the TIFF start.
    if (ifd + 2 > size) return false;
    const int count = u16(ifd);
    // The loop also stops where an entry would run past size, so a count larger than the block
    // holds gives false rather than a read beyond it.
    for (int i = 0; i < count && ifd + 2 + size_t(i + 1) * 12 <= size; ++i) {
        const size_t e = ifd + 2 + size_t(i) * 12;
        if (u16(e) == tag) {
            type = u16(e + 2);
            // Values of four bytes or fewer are stored inline, so a SHORT value lands in the low
            // 16 bits; callers mask with 0xFFFF for that reason.
            valueOrOffset = u32(e + 8);
            return true;
        }
    }
    return false;
}

TEST(Pipeline, JpegDecodesToTheBitmapAndCarriesTheShootingData)
{
    DevelopInput input;
    input.unpack = [](CfaImage &cfa, const RowBands &) {
        cfa = devtest::Mosaic8([](int x, int y) {
            // Squares of 40 pixels alternate between 0.2 and 0.7, giving sharp edges for the JPEG
            // round trip to reproduce.
            const float v = 0.2f + 0.5f * float((x / 40 + y / 40) % 2);
            return std::array<float, 3>{v, v * 0.8f, 0.3f};
        });
        return true;
    };
    input.exif.description = "P002035";
    input.exif.make = "Maker";
    input.exif.model = "DC120 ZOOM";
    input.exif.original = ExifFields::Time{1994, 1, 3, 14, 34, 5};
    input.exif.exposureSeconds = 0.00449;
    input.exif.fNumber = 2.5;
    input.exif.flash = 31;
    input.exif.focalLengthMm = 37;
    DevelopRequest settings;
    settings.width = 640;
    settings.height = 480;
    settings.rotation = 1;

    // Both buffers hold 640 x 480 x 3 bytes, which is also the size of the turned 480 x 640
    // picture.
    std::vector<uint8_t> bitmap(640 * 480 * 3), jpeg(640 * 480 * 3);
    DevelopOutput bmpOut;
    bmpOut.data = bitmap.data();
    bmpOut.capacity = bitmap.size();
    ASSERT_EQ(Develop(input, settings, bmpOut, nullptr), DevelopOutcome::Done);
    DevelopOutput jpgOut;
    jpgOut.kind = OutputKind::Jpeg;
    jpgOut.data = jpeg.data();
    jpgOut.capacity = jpeg.size();
    ASSERT_EQ(Develop(input, settings, jpgOut, nullptr), DevelopOutcome::Done);
    ASSERT_GT(jpgOut.length, 1000u);

    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, space = 0;
    ASSERT_EQ(tjDecompressHeader3(tj, jpeg.data(), jpgOut.length, &w, &h, &sub, &space), 0);
    EXPECT_EQ(w, 480); // turned a quarter
    EXPECT_EQ(h, 640);
    std::vector<uint8_t> decoded(size_t(w) * h * 3);
    // Decoding to BGR bottom-up gives the bitmap's own layout, so the buffers compare byte for
    // byte; JPEG loss must stay under 2 levels on average.
    ASSERT_EQ(tjDecompress2(tj, jpeg.data(), jpgOut.length, decoded.data(), w, 0, h, TJPF_BGR, TJFLAG_BOTTOMUP), 0);
    tjDestroy(tj);
    double diff = 0;
    for (size_t i = 0; i < decoded.size(); ++i) diff += std::abs(int(decoded[i]) - int(bitmap[i]));
    EXPECT_LT(diff / double(decoded.size()), 2.0);

    // APP1 right after the start of image.
    ASSERT_EQ(jpeg[2], 0xFF);
    // 0xFFE1 is the APP1 marker. The next two bytes give its big-endian length, and the Exif
    // identifier follows at byte 6.
    ASSERT_EQ(jpeg[3], 0xE1);
    ASSERT_EQ(std::memcmp(jpeg.data() + 6, "Exif\0\0", 6), 0);
    // The TIFF block starts at byte 12: 2 bytes for start of image, 2 for the marker, 2 for the
    // length and 6 for the identifier.
    const uint8_t *tiff = jpeg.data() + 12;
    // The segment length counts its own 2 length bytes, so subtracting those and the 6 identifier
    // bytes, 8 in all, leaves the TIFF block's size.
    const size_t size = (size_t(jpeg[4]) << 8 | jpeg[5]) - 8;
    uint32_t type = 0, value = 0, exifIfd = 0;
    // The first IFD is looked for at offset 8, right after an 8-byte TIFF header. Tag 270 is
    // ImageDescription; its 8 bytes with the terminator exceed four, so value is an offset to the
    // text.
    ASSERT_TRUE(FindTag(tiff, size, 8, 270, type, value));
    EXPECT_STREQ(reinterpret_cast<const char *>(tiff + value), "P002035");
    // 271 (Make) is only required to be present; 272 (Model) is compared as text.
    ASSERT_TRUE(FindTag(tiff, size, 8, 271, type, value));
    ASSERT_TRUE(FindTag(tiff, size, 8, 272, type, value));
    EXPECT_STREQ(reinterpret_cast<const char *>(tiff + value), "DC120 ZOOM");
    // 274 (Orientation) must be 1 although a quarter turn was requested, because the pixels are
    // stored already turned.
    ASSERT_TRUE(FindTag(tiff, size, 8, 274, type, value));
    EXPECT_EQ(value & 0xFFFF, 1u);
    // 34665 points to the EXIF IFD, where 36867 holds the original time as text and 37385 holds
    // the flash value.
    ASSERT_TRUE(FindTag(tiff, size, 8, 34665, type, exifIfd));
    ASSERT_TRUE(FindTag(tiff, size, exifIfd, 36867, type, value));
    EXPECT_STREQ(reinterpret_cast<const char *>(tiff + value), "1994:01:03 14:34:05");
    ASSERT_TRUE(FindTag(tiff, size, exifIfd, 37385, type, value));
    EXPECT_EQ(value & 0xFFFF, 31u);
    // Looks up a RATIONAL tag in the EXIF IFD and divides its numerator by its denominator, both
    // read little-endian at the given offset. A missing tag gives -1, so the comparison fails.
    auto rational = [&](uint16_t tag) {
        uint32_t t = 0, at = 0;
        if (!FindTag(tiff, size, exifIfd, tag, t, at)) return -1.0;
        auto u32 = [&](size_t p) { return uint32_t(tiff[p] | tiff[p + 1] << 8 | tiff[p + 2] << 16 | uint32_t(tiff[p + 3]) << 24); };
        return double(u32(at)) / double(u32(at + 4));
    };
    // 33434 (exposure time), 33437 (f-number) and 37386 (focal length) must divide back to the
    // values set, within the few units in the last place that EXPECT_DOUBLE_EQ allows.
    EXPECT_DOUBLE_EQ(rational(33434), 0.00449);
    EXPECT_DOUBLE_EQ(rational(33437), 2.5);
    EXPECT_DOUBLE_EQ(rational(37386), 37.0);
    // sRGB declared, and the size of the turned picture as stored.
    ASSERT_TRUE(FindTag(tiff, size, exifIfd, 40961, type, value));
    EXPECT_EQ(value & 0xFFFF, 1u);
    // 40962 and 40963 must give width 480 and height 640, the size of the turned picture rather
    // than the requested 640 x 480.
    ASSERT_TRUE(FindTag(tiff, size, exifIfd, 40962, type, value));
    EXPECT_EQ(value, 480u);
    ASSERT_TRUE(FindTag(tiff, size, exifIfd, 40963, type, value));
    EXPECT_EQ(value, 640u);

    // A buffer that cannot hold the file: a status and no length.
    jpgOut.capacity = 2000;
    // The earlier successful call had set a length, so the refusal must reset it to 0.
    EXPECT_EQ(Develop(input, settings, jpgOut, nullptr), DevelopOutcome::BufferTooSmall);
    EXPECT_EQ(jpgOut.length, 0u);
}

} // namespace
