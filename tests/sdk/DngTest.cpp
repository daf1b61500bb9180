// DNG files of the camera library, read back with libtiff: the samples are
// the ones the picture stores, and the tags say what a raw reader needs.
#include "SdkTestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"
#include "develop/DevelopPipeline.h"
#include "dng/DngWriter.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <tuple>

using namespace sdktest;

namespace {

struct DngCase {
    const char *label;
    // Cases with a sample are skipped in SetUp when the file is not found.
    const char *sample;              // a real picture, or null for a synthetic one
    kdcsynth::Storage storage = kdcsynth::Storage::Uncompressed;
};

const DngCase kCases[] = {
    {"synthetic uncompressed", nullptr, kdcsynth::Storage::Uncompressed},
    {"synthetic JPEG-packed", nullptr, kdcsynth::Storage::JpegPacked},
    {"flash raw", "DC120-flash-raw.kdc"},
    {"flash high", "DC120-flash-high.kdc"},
    {"flash medium", "DC120-flash-medium.kdc"},
    {"flash low", "DC120-flash-low.kdc"},
    {"dusk", "DC120_2.KDC"},
};

std::vector<uint8_t> PictureOf(const DngCase &c)
{
    if (c.sample) return ReadBytes(testsupport::SamplePath(c.sample));
    // Fixed shooting data, so the Exif test has known values to compare with.
    kdcsynth::SynthOptions o;
    o.storage = c.storage;
    o.name = "SYNTH0042";
    o.dateTime = "1998:07:14 10:30:02";
    o.flash = 31;
    o.focalLengthTenthsMm = kdcsynth::ZoomStepTenthsMm(6);
    o.scene = 3;
    return kdcsynth::SynthesizeKdc(o);
}

// One call of the library's DNG operation.
DCStatus MakeDng(const std::vector<uint8_t> &kdc, std::vector<uint8_t> &dng, uint32_t capacity = DC_DNG_MAX_BYTES)
{
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(kdc);
    // The buffer starts zeroed at full capacity, and length goes in as the capacity and comes back
    // as the bytes written.
    dng.assign(capacity, 0);
    DCOutputBuffer output{};
    output.Data = dng.data();
    output.Capacity = capacity;
    DCPictInfo info{};
    uint32_t length = capacity;
    const DCStatus status = DCProcNativePictureAsDNG(&opened.camera, &info, &length, &picture, &output, nullptr);
    dng.resize(length);
    return status;
}

// Array tags whether or not libtiff passes their count.
template <typename T> std::vector<T> ArrayTag(TIFF *tif, uint32_t tag, int fixedCount)
{
    const TIFFField *field = TIFFFieldWithTag(tif, tag);
    if (!field) return {};
    T *values = nullptr;
    int count = fixedCount;
    // Some tags come with their count, as a 16-bit or 32-bit value depending on the field; the
    // others use fixedCount.
    if (TIFFFieldPassCount(field)) {
        if (TIFFFieldSetGetCountSize(field) == 4) {
            uint32_t n = 0;
            if (!TIFFGetField(tif, tag, &n, &values)) return {};
            count = int(n);
        } else {
            uint16_t n = 0;
            if (!TIFFGetField(tif, tag, &n, &values)) return {};
            count = n;
        }
    } else if (!TIFFGetField(tif, tag, &values)) {
        return {};
    }
    // Copied out of libtiff's storage; a tag with no values gives an empty vector.
    return values ? std::vector<T>(values, values + count) : std::vector<T>{};
}

std::string TextTag(TIFF *tif, uint32_t tag)
{
    const char *text = nullptr;
    return TIFFGetField(tif, tag, &text) && text ? text : "";
}

template <typename T> T ScalarTag(TIFF *tif, uint32_t tag)
{
    T value{};
    // The result is ignored, so a missing tag reads as a value-initialised T.
    TIFFGetField(tif, tag, &value);
    return value;
}

// A RATIONAL that libtiff hands out as float or as double.
double RationalTag(TIFF *tif, uint32_t tag)
{
    const TIFFField *field = TIFFFieldWithTag(tif, tag);
    // A size of 4 means libtiff stores this rational as a float.
    if (field && TIFFFieldSetGetSize(field) == 4) return ScalarTag<float>(tif, tag);
    return ScalarTag<double>(tif, tag);
}

class DngFiles : public ::testing::TestWithParam<DngCase> {
protected:
    void SetUp() override
    {
        const DngCase &c = GetParam();
        if (c.sample && !QFile::exists(testsupport::SamplePath(c.sample)))
            GTEST_SKIP() << "samples absent (" << testsupport::SamplesDirSearched().toStdString() << ")";
        kdc = PictureOf(c);
        ASSERT_FALSE(kdc.empty());
        // The parsed picture and its unpacked samples are what the DNG must reproduce.
        picture = dc120::ParseKdc(kdc);
        ASSERT_TRUE(picture);
        ASSERT_TRUE(dc120::UnpackCfa(*picture, samples));
        ASSERT_EQ(MakeDng(kdc, dng), DC_OK);
        ASSERT_TRUE(dir.isValid());
        dngPath = dir.filePath("x.dng").toStdString();
        std::ofstream(dngPath, std::ios::binary)
            .write(reinterpret_cast<const char *>(dng.data()), std::streamsize(dng.size()));
        // Opened at its first directory, the preview, which the second test reads without moving.
        tif = TIFFOpen(dngPath.c_str(), "r");
        ASSERT_TRUE(tif);
    }
    void TearDown() override
    {
        if (tif) TIFFClose(tif);
    }

    // Into the raw SubIFD.
    void enterRawIfd()
    {
        uint16_t count = 0;
        uint64_t *offsets = nullptr;
        // The raw samples live in the one SubIFD; offsets are 64-bit as libtiff hands them out.
        ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_SUBIFD, &count, &offsets));
        ASSERT_EQ(count, 1);
        ASSERT_TRUE(TIFFSetSubDirectory(tif, offsets[0]));
    }

    std::vector<uint8_t> kdc, dng;
    std::optional<dc120::KdcPicture> picture;
    dc120::CfaImage samples;
    QTemporaryDir dir;
    std::string dngPath;
    TIFF *tif = nullptr;
};

TEST_P(DngFiles, RawSamplesAreTheStoredOnesWithTheirPatternLevelsAndGeometry)
{
    enterRawIfd();
    const bool wide = picture->storage == dc120::Storage::JpegPacked;
    EXPECT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_SUBFILETYPE), 0u);
    EXPECT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_IMAGEWIDTH), 848u);
    EXPECT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_IMAGELENGTH), 976u);
    EXPECT_EQ(ScalarTag<uint16_t>(tif, TIFFTAG_PHOTOMETRIC), PHOTOMETRIC_CFA);
    // JPEG-packed values reach 510, so they need 16 bits.
    EXPECT_EQ(ScalarTag<uint16_t>(tif, TIFFTAG_BITSPERSAMPLE), wide ? 16 : 8);
    // The samples are gamma-encoded: the table takes every stored value
    // (0..255, or 0..510 packed) to linear light, so that a reader's display
    // gamma of 2.2 renders the development's tone curve; the levels are
    // those of linear light.
    const std::vector<uint16_t> table = ArrayTag<uint16_t>(tif, TIFFTAG_LINEARIZATIONTABLE, 0);
    // One entry per stored value: 0..255 gives 256, 0..510 gives 511.
    ASSERT_EQ(table.size(), wide ? 511u : 256u);
    EXPECT_EQ(table.front(), 0);
    EXPECT_EQ(table.back(), 65535);
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    for (const size_t quarter : {1, 2, 3}) {
        // For 256 entries the indices are 63, 127 and 191; each must satisfy table[index] / 65535
        // = (index / 255) ^ (2.2 * kExponent) within the tolerance.
        const size_t index = quarter * (table.size() - 1) / 4;
        const double stored = double(index) / double(table.size() - 1), linear = table[index] / 65535.0;
        EXPECT_NEAR(std::pow(linear, 1 / 2.2), std::pow(stored, dc120::ToneCurve::kExponent), 1e-4) << index;
    }
    // Full-range linear output of the table, so white is 65535 and black 0.
    EXPECT_EQ(ArrayTag<uint32_t>(tif, TIFFTAG_WHITELEVEL, 1), std::vector<uint32_t>{65535u});
    EXPECT_EQ(ArrayTag<float>(tif, TIFFTAG_BLACKLEVEL, 1), std::vector<float>{0.0f});
    EXPECT_EQ(ArrayTag<uint16_t>(tif, TIFFTAG_CFAREPEATPATTERNDIM, 2), (std::vector<uint16_t>{2, 2}));
    // In a DNG CFA pattern 0, 1 and 2 are red, green and blue: green and red on the first row,
    // blue and green on the second.
    EXPECT_EQ(ArrayTag<uint8_t>(tif, TIFFTAG_CFAPATTERN, 4), (std::vector<uint8_t>{1, 0, 2, 1}));
    // The crop is the developed picture's frame (the camera's own, odd
    // origin and all), stretched along the rows to 1280 x 960.
    const dc120::Region frame = dc120::PictureFrame(848, 976);
    EXPECT_EQ(ArrayTag<float>(tif, TIFFTAG_DEFAULTCROPORIGIN, 2), (std::vector<float>{13, 7}));
    EXPECT_EQ(ArrayTag<float>(tif, TIFFTAG_DEFAULTCROPORIGIN, 2),
              (std::vector<float>{float(frame.x), float(frame.y)}));
    EXPECT_EQ(ArrayTag<float>(tif, TIFFTAG_DEFAULTCROPSIZE, 2),
              (std::vector<float>{float(frame.width), float(frame.height)}));
    const std::vector<float> scale = ArrayTag<float>(tif, TIFFTAG_DEFAULTSCALE, 2);
    ASSERT_EQ(scale.size(), 2u);
    // DefaultScale is horizontal over vertical, so the frame's width times it must reach 1280,
    // with the height left at 960.
    EXPECT_NEAR(frame.width * scale[0] / scale[1], 1280.0, 0.01);
    EXPECT_EQ(frame.height, 960);

    std::vector<uint8_t> line(size_t(TIFFScanlineSize(tif)));
    size_t differing = 0;
    for (uint32_t y = 0; y < 976; ++y) {
        ASSERT_EQ(TIFFReadScanline(tif, line.data(), y, 0), 1);
        for (int x = 0; x < 848; ++x) {
            uint16_t v = line[size_t(x)];
            // 16-bit samples are copied in host order, as libtiff delivers scanlines already
            // byte-swapped.
            if (wide) std::memcpy(&v, line.data() + 2 * x, 2);
            // Mismatches are counted, not asserted one by one, so one failure reports how many
            // differ.
            if (v != samples.at(int(y), x)) ++differing;
        }
    }
    EXPECT_EQ(differing, 0u);
}

TEST_P(DngFiles, PreviewColourAndCameraTagsDescribeThePicture)
{
    // No directory change: these tags and the preview belong to the first directory.
    EXPECT_EQ(ArrayTag<uint8_t>(tif, TIFFTAG_DNGVERSION, 4), (std::vector<uint8_t>{1, 4, 0, 0}));
    EXPECT_EQ(ArrayTag<uint8_t>(tif, TIFFTAG_DNGBACKWARDVERSION, 4), (std::vector<uint8_t>{1, 1, 0, 0}));
    EXPECT_EQ(ScalarTag<uint16_t>(tif, TIFFTAG_ORIENTATION), ORIENTATION_TOPLEFT);
    EXPECT_EQ(TextTag(tif, TIFFTAG_MAKE), picture->make);
    EXPECT_EQ(TextTag(tif, TIFFTAG_MODEL), picture->model);
    EXPECT_NE(TextTag(tif, TIFFTAG_UNIQUECAMERAMODEL).find("DC120"), std::string::npos);
    EXPECT_EQ(TextTag(tif, TIFFTAG_IMAGEDESCRIPTION), picture->name);

    // The preview is the camera's own 80 x 60 rendering.
    EXPECT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_SUBFILETYPE), uint32_t(FILETYPE_REDUCEDIMAGE));
    ASSERT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_IMAGEWIDTH), 80u);
    ASSERT_EQ(ScalarTag<uint32_t>(tif, TIFFTAG_IMAGELENGTH), 60u);
    std::vector<uint8_t> preview(80 * 60 * 3);
    // Each row of 80 RGB pixels is 240 bytes.
    for (uint32_t y = 0; y < 60; ++y) ASSERT_EQ(TIFFReadScanline(tif, preview.data() + y * 240, y, 0), 1);
    EXPECT_TRUE(std::equal(preview.begin(), preview.end(), picture->thumbnailRgb.begin()));

    // The reader's camera space is that of the samples as stored: taking
    // ColorMatrix1 back to sRGB gives the picture's matrix after the
    // unmixing of the stored colours (JPEG-packed samples store them
    // mixed), so ColorMatrix1 x sRGB-to-XYZ x matrix x storedToSensor is the
    // identity.
    EXPECT_EQ(ScalarTag<uint16_t>(tif, TIFFTAG_CALIBRATIONILLUMINANT1), 21); // D65
    const std::vector<float> cm = ArrayTag<float>(tif, TIFFTAG_COLORMATRIX1, 9);
    ASSERT_EQ(cm.size(), 9u);
    const auto &mixing = samples.storedToSensor;
    // Only uncompressed storage keeps the sensor's own colours; JPEG-packed samples need unmixing.
    EXPECT_EQ(mixing == dc120::kSensorColours, picture->storage == dc120::Storage::Uncompressed);
    const double srgbToXyz[9] = {0.4124564, 0.3575761, 0.1804375, 0.2126729, 0.7151522,
                                 0.0721750, 0.0193339, 0.1191920, 0.9503041};
    const auto m = picture->colourMatrix.value_or(dc120::kDefaultColourMatrix);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double v = 0;
            for (int k = 0; k < 3; ++k)
                for (int j = 0; j < 3; ++j)
                    for (int i = 0; i < 3; ++i)
                        v += cm[size_t(r * 3 + k)] * srgbToXyz[k * 3 + j] * m[size_t(j * 3 + i)] *
                             mixing[size_t(i * 3 + c)];
            EXPECT_NEAR(v, r == c ? 1.0 : 0.0, 1e-5) << r << "," << c;
        }

    // AsShotNeutral is the colour of what the development's automatic white
    // balance turns grey, in the linear light of the table: encoded back to
    // stored values, unmixed to the sensor's colours and times the gains, it
    // is the same for all three channels.
    dc120::DevelopInput input;
    input.unpack = [&](dc120::CfaImage &cfa, const dc120::RowBands &) { return dc120::UnpackCfa(*picture, cfa); };
    input.matrix = m;
    input.thumbnailRgb = picture->thumbnailRgb;
    dc120::WhiteBalanceRequest automatic;
    automatic.thumbnailRgb = picture->thumbnailRgb;
    // The development's automatic balance, fed from the thumbnail as the writer sees it.
    const auto gains = dc120::DevelopmentGains(input, automatic);
    ASSERT_TRUE(gains);
    const std::vector<float> neutral = ArrayTag<float>(tif, TIFFTAG_ASSHOTNEUTRAL, 3);
    ASSERT_EQ(neutral.size(), 3u);
    // The neutral is scaled so its largest channel is exactly 1.
    EXPECT_FLOAT_EQ(*std::max_element(neutral.begin(), neutral.end()), 1.0f);
    double balanced[3] = {};
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k)
            balanced[c] += mixing[size_t(c * 3 + k)] * std::pow(neutral[size_t(k)], dc120::kSampleEncoding);
        balanced[c] *= (*gains)[size_t(c)];
    }
    // Within a relative tolerance of 1e-5, every channel equals the first.
    for (int c = 1; c < 3; ++c) EXPECT_NEAR(balanced[c], balanced[0], 1e-5 * balanced[0]) << c;
}

TEST_P(DngFiles, ExifCarriesTheShootingData)
{
    uint64_t exif = 0;
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_EXIFIFD, &exif));
    ASSERT_TRUE(TIFFReadEXIFDirectory(tif, exif));
    char expected[32];
    // value() throws if the picture has no shot time; every case here carries one.
    const dc120::ShotTime &t = picture->shotTime.value();
    // The Exif date form, year:month:day hour:minute:second with zero-padded fields.
    std::snprintf(expected, sizeof expected, "%04d:%02d:%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    EXPECT_EQ(TextTag(tif, EXIFTAG_DATETIMEORIGINAL), expected);
    EXPECT_NEAR(RationalTag(tif, EXIFTAG_EXPOSURETIME), picture->exposureSeconds, 1e-7);
    EXPECT_NEAR(RationalTag(tif, EXIFTAG_FNUMBER), picture->fNumber, 1e-5);
    EXPECT_EQ(ScalarTag<uint16_t>(tif, EXIFTAG_FLASH), picture->flash);
    EXPECT_NEAR(RationalTag(tif, EXIFTAG_FOCALLENGTH), picture->focalLengthMm, 1e-4);
}

// The independent readers: the reference decoder gives the samples it gives
// for the KDC file, each through the DNG's own LinearizationTable, and
// exiftool finds nothing to warn about.
TEST_P(DngFiles, ReferenceDecoderAndValidatorAgree)
{
    // Each tool's check runs only where the tool is installed; otherwise it is silently skipped.
    if (HaveCommand("dcraw")) {
        const QString kdcPath = dir.filePath("x.kdc");
        std::ofstream(kdcPath.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char *>(kdc.data()), std::streamsize(kdc.size()));
        const auto fromDng = CommandOutput("dcraw -D -4 -c " + ShellQuote(dir.filePath("x.dng")));
        const auto fromKdc = CommandOutput("dcraw -D -4 -c " + ShellQuote(kdcPath));
        ASSERT_TRUE(fromDng && fromKdc);
        // A 16-bit PGM of 848 x 976: two bytes per sample, most significant first.
        const std::string header = "P5\n848 976\n65535\n";
        ASSERT_EQ(fromDng->size(), header.size() + 848u * 976 * 2);
        ASSERT_EQ(fromKdc->size(), fromDng->size());
        EXPECT_TRUE(std::equal(header.begin(), header.end(), fromDng->begin()));
        EXPECT_TRUE(std::equal(header.begin(), header.end(), fromKdc->begin()));
        enterRawIfd();
        const std::vector<uint16_t> table = ArrayTag<uint16_t>(tif, TIFFTAG_LINEARIZATIONTABLE, 0);
        ASSERT_FALSE(table.empty());
        size_t differing = 0;
        // From the KDC file the decoder gives stored values, from the DNG values after
        // linearization, so each DNG value must be the table's entry for the stored one.
        for (size_t at = header.size(); at + 1 < fromDng->size(); at += 2) {
            const size_t stored = size_t((*fromKdc)[at] << 8 | (*fromKdc)[at + 1]);
            const int read = (*fromDng)[at] << 8 | (*fromDng)[at + 1];
            if (stored >= table.size() || table[stored] != read) ++differing;
        }
        EXPECT_EQ(differing, 0u);
    }
    if (HaveCommand("exiftool")) {
        const auto report = CommandOutput("exiftool -validate -warning -a " + ShellQuote(dir.filePath("x.dng")));
        ASSERT_TRUE(report);
        // The validator's whole report must be this single OK line, with no warnings.
        EXPECT_EQ(std::string(report->begin(), report->end()), "Validate                        : OK\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, DngFiles, ::testing::ValuesIn(kCases), [](const auto &info) {
    std::string name = info.param.label;
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

TEST(DngCall, RefusesOtherDataAndTooSmallBuffers)
{
    kdcsynth::SynthOptions o;
    const std::vector<uint8_t> good = kdcsynth::SynthesizeKdc(o);
    std::vector<uint8_t> truncated(good.begin(), good.begin() + ptrdiff_t(good.size() / 2));
    std::vector<uint8_t> dng;
    // Data that is not a picture, half a picture, and a capacity of 1000 bytes: each refused, with
    // nothing reported as written.
    EXPECT_EQ(MakeDng({'n', 'o', 't', ' ', 'K', 'D', 'C'}, dng), DC_ERR_NOT_A_PICTURE);
    EXPECT_TRUE(dng.empty());
    EXPECT_EQ(MakeDng(truncated, dng), DC_ERR_NOT_A_PICTURE);
    EXPECT_TRUE(dng.empty());
    EXPECT_EQ(MakeDng(good, dng, 1000), DC_ERR_BUFFER_SMALL);
    EXPECT_TRUE(dng.empty());
}

// A record of samples width x height (gains 1, the default matrix, a grey
// preview) whose arrays the caller keeps.
Dc120DngInput SmallInput(const std::vector<uint16_t> &samples, int width, int height,
                         const std::vector<uint8_t> &preview)
{
    // size tells the writer how many fields this build knows; the samples and preview are only
    // pointed to, so the caller's vectors must outlive the record.
    Dc120DngInput input{};
    input.size = sizeof input;
    input.samples = samples.data();
    input.sampleCount = samples.size();
    input.width = width;
    input.height = height;
    input.maxValue = 255;
    std::copy(dc120::kSensorColours.begin(), dc120::kSensorColours.end(), input.storedToSensor);
    std::copy(dc120::kDefaultColourMatrix.begin(), dc120::kDefaultColourMatrix.end(), input.cameraToSrgb);
    std::fill_n(input.asShotGains, 3, 1.0);
    input.previewRgb = preview.data();
    input.previewLength = preview.size();
    return input;
}

// The crop is the camera's framing, 13 + 15 columns and 7 + 9 rows of
// margin: samples that leave nothing inside it are refused, one more
// column and row make a one-sample picture.
TEST(DngWriter, RefusesSamplesNoLargerThanTheFramesMargins)
{
    const std::vector<uint8_t> preview(80 * 60 * 3, 128);
    // The margins add up to 28 columns and 16 rows: 28 x 17 leaves no column, 29 x 16 no row, and
    // 29 x 17 one sample.
    for (const auto &[width, height, writes] : {std::tuple{28, 17, false}, std::tuple{29, 16, false},
                                                std::tuple{29, 17, true}}) {
        const std::vector<uint16_t> samples(size_t(width) * size_t(height), 100);
        std::string error;
        EXPECT_EQ(dc120::WriteDng(SmallInput(samples, width, height, preview), &error).has_value(), writes)
            << width << " x " << height;
        // Success and an empty error go together, and so do refusal and a reason.
        EXPECT_EQ(error.empty(), writes) << error;
    }
}

// The module as the library loads it: the writer's very file for a whole
// record, and a status, nothing written, for a record from a build that
// knew fewer fields, for too small a buffer and for samples not matching
// their size.
TEST(DngModule, WritesWholeRecordsIntoTheCallersBuffer)
{
    void *module = dlopen(DC120_DNG_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    const auto entry = reinterpret_cast<Dc120DngEntry>(dlsym(module, DC120_DNG_MODULE_ENTRY));
    ASSERT_NE(entry, nullptr);
    const std::vector<uint8_t> preview(80 * 60 * 3, 128);
    const std::vector<uint16_t> samples(64 * 40, 100);
    const Dc120DngInput whole = SmallInput(samples, 64, 40, preview);
    // The writer's output for the whole record, the bytes the module must reproduce exactly.
    const std::optional<std::vector<uint8_t>> expected = dc120::WriteDng(whole);
    ASSERT_TRUE(expected);

    struct Case {
        const char *label;
        size_t size, sampleCount, capacity;
        int status;
    };
    const Case cases[] = {
        {"whole", sizeof whole, samples.size(), expected->size(), DC120_DNG_WRITTEN},
        {"shorter record", sizeof whole - sizeof(int32_t), samples.size(), expected->size(), DC120_DNG_NOT_WRITABLE},
        {"small buffer", sizeof whole, samples.size(), expected->size() - 1, DC120_DNG_TOO_SMALL},
        {"samples short", sizeof whole, samples.size() - 1, expected->size(), DC120_DNG_NOT_WRITABLE},
    };
    for (const Case &c : cases) {
        Dc120DngInput input = whole;
        input.size = c.size;
        input.sampleCount = c.sampleCount;
        std::vector<uint8_t> out(expected->size(), 0);
        size_t length = 1;
        EXPECT_EQ(entry(&input, out.data(), c.capacity, &length), c.status) << c.label;
        if (c.status == DC120_DNG_WRITTEN) {
            EXPECT_EQ(out, *expected) << c.label;
            EXPECT_EQ(length, expected->size()) << c.label;
        } else {
            EXPECT_EQ(length, 0u) << c.label;
            // The buffer stays all zeros: a refusal writes nothing into it.
            EXPECT_EQ(out, std::vector<uint8_t>(expected->size(), 0)) << c.label;
        }
    }
}

// A stop asked through the progress callback ends the call quietly.
TEST(DngCall, StopsWhenTheCallbackSaysSo)
{
    const std::vector<uint8_t> kdc = kdcsynth::SynthesizeKdc({});
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(kdc);
    std::vector<uint8_t> buffer(DC_DNG_MAX_BYTES);
    DCOutputBuffer output{buffer.data(), uint32_t(buffer.size()), {}};
    // Static because a lambda without captures is needed to convert to the callback's function
    // pointer.
    static std::vector<int> reported;
    reported.clear();
    const DCProgress progress{[](int32_t, int32_t percent, int32_t, int32_t) -> int32_t {
                                  reported.push_back(percent);
                                  // Nonzero continues: at 0 percent the call goes on, at 30 it is
                                  // told to stop, so it reports exactly 0 and 30, then returns
                                  // DC_ERR_STOPPED with a length of 0.
                                  return percent < 30;
                              },
                              30};
    DCPictInfo info{};
    uint32_t length = uint32_t(buffer.size());
    EXPECT_EQ(DCProcNativePictureAsDNG(&opened.camera, &info, &length, &picture, &output, &progress),
              DC_ERR_STOPPED);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(reported, (std::vector<int>{0, 30}));
}

} // namespace
