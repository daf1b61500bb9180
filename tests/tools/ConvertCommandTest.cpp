// kdctool convert as a user runs it: output names and formats, exit
// statuses, and no damage to an existing file when a picture fails.
#include "AreaShrink.h"
#include "KdcSynth.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

class ConvertCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write("pic.kdc", kdcsynth::SynthesizeKdc({}));
        write("other.kdc", {'n', 'o', 't', ' ', 'K', 'D', 'C'});
    }
    std::string path(const char *name) const { return dir.filePath(name).toStdString(); }
    void write(const char *name, const std::vector<uint8_t> &bytes)
    {
        std::ofstream(path(name), std::ios::binary)
            .write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string read(const char *name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Exit status of kdctool convert run in the temporary folder.
    int run(const std::string &args)
    {
        const std::string command = "cd '" + dir.path().toStdString() + "' && " + KDCTOOL_PATH + " convert " + args +
                                    " 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    QTemporaryDir dir;
};

uint32_t U32(const std::string &s, size_t at)
{
    uint32_t v;
    std::memcpy(&v, s.data() + at, 4);
    return v;
}

// Mean absolute difference per channel, in levels, between a picture shrunk
// to 80 x 60 by area averaging and the thumbnail of the scene it shows.
double DistanceToScene(const kdctool::TopDownRgb &picture, int scene)
{
    const kdctool::TopDownRgb shrunk = kdctool::AreaShrink(picture, 80, 60);
    const std::vector<uint8_t> thumb = kdcsynth::SceneThumbnailRgb(scene);
    double total = 0;
    for (size_t i = 0; i < thumb.size(); ++i) total += std::abs(int(shrunk.rgb[i]) - int(thumb[i]));
    return total / double(thumb.size());
}

TEST_F(ConvertCommand, WritesABitmapNamedAfterThePictureByDefault)
{
    ASSERT_EQ(run("pic.kdc"), 0) << read("stderr.txt");
    const std::string bmp = read("pic.bmp");
    ASSERT_EQ(bmp.size(), 54u + 1280 * 960 * 3);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    EXPECT_EQ(U32(bmp, 18), 1280u);
    EXPECT_EQ(U32(bmp, 22), 960u);
    // The picture itself, right way up, in its colours: the synthetic scene
    // within 20 levels (as the thumbnailer's test holds it); the same rows
    // read top-down, or red and blue swapped, lie far further.
    const auto *pixels = reinterpret_cast<const uint8_t *>(bmp.data() + 54);
    kdctool::TopDownRgb picture = kdctool::FromBottomUpBgr(pixels, 1280, 960);
    const double distance = DistanceToScene(picture, 0);
    EXPECT_LT(distance, 20);
    kdctool::TopDownRgb upsideDown = picture, swapped = picture;
    for (int y = 0; y < 960; ++y)
        std::copy_n(picture.rgb.begin() + ptrdiff_t(y) * 1280 * 3, 1280 * 3,
                    upsideDown.rgb.begin() + ptrdiff_t(959 - y) * 1280 * 3);
    for (size_t i = 0; i < swapped.rgb.size(); i += 3) std::swap(swapped.rgb[i], swapped.rgb[i + 2]);
    EXPECT_GT(DistanceToScene(upsideDown, 0), distance + 10);
    EXPECT_GT(DistanceToScene(swapped, 0), distance + 10);
}

TEST_F(ConvertCommand, WritesAJpegWithTheOptionsGiven)
{
    ASSERT_EQ(run("--size 320 --rotate 1 --wb 5 --gains 1.5,1,1 --format jpeg-snap -o out.jpg pic.kdc"), 0)
        << read("stderr.txt");
    const std::string jpeg = read("out.jpg");
    ASSERT_GT(jpeg.size(), 1000u);
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(jpeg.substr(6, 4), "Exif");
    // Start of frame: height then width, turned a quarter.
    const size_t sof = jpeg.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    EXPECT_EQ((uint8_t(jpeg[sof + 5]) << 8) | uint8_t(jpeg[sof + 6]), 320);
    EXPECT_EQ((uint8_t(jpeg[sof + 7]) << 8) | uint8_t(jpeg[sof + 8]), 240);
}

// Mean level of each channel of a 24-bit BMP file's pixels: red, green, blue.
std::vector<double> ChannelMeans(const std::string &bmp)
{
    std::vector<double> sums(3);
    const size_t pixels = (bmp.size() - 54) / 3;
    for (size_t i = 0; i < pixels; ++i)
        for (int c = 0; c < 3; ++c) sums[size_t(c)] += uint8_t(bmp[54 + i * 3 + size_t(2 - c)]);
    for (double &sum : sums) sum /= double(pixels);
    return sums;
}

// The manual factors reach the development: a red factor warms the picture
// by tens of levels and leaves green where it was; a blue one cools it.
TEST_F(ConvertCommand, ManualWhiteBalanceFactorsAreApplied)
{
    ASSERT_EQ(run("--size 320 --wb 5 --gains 1,1,1 -o plain.bmp pic.kdc"), 0) << read("stderr.txt");
    ASSERT_EQ(run("--size 320 --wb 5 --gains 1.5,1,1 -o warm.bmp pic.kdc"), 0) << read("stderr.txt");
    ASSERT_EQ(run("--size 320 --wb 5 --gains 1,1,1.5 -o cool.bmp pic.kdc"), 0) << read("stderr.txt");
    const std::vector<double> plain = ChannelMeans(read("plain.bmp")), warm = ChannelMeans(read("warm.bmp")),
                              cool = ChannelMeans(read("cool.bmp"));
    EXPECT_GT(warm[0], plain[0] + 40);
    EXPECT_NEAR(warm[1], plain[1], 10);
    EXPECT_GT(cool[2], plain[2] + 20);
    EXPECT_NEAR(cool[1], plain[1], 10);
}

TEST_F(ConvertCommand, FailureKeepsAnExistingFileAndUsageErrorsSayHow)
{
    write("other.bmp", {'o', 'l', 'd'});
    EXPECT_EQ(run("other.kdc"), 1);
    EXPECT_EQ(read("other.bmp"), "old");
    EXPECT_NE(read("stderr.txt").find("kdctool: other.kdc: not a DC120 picture (not a big-endian TIFF file)\n"),
              std::string::npos)
        << read("stderr.txt");
    const std::string usage =
        "usage: kdctool convert [--size 1280|960|640|320] [--rotate 0-3] [--wb 0-5] [--gains R,G,B]\n"
        "                       [--format bmp|jpeg-high|jpeg-standard|jpeg-snap|dng] [-o OUT] [--] FILE...\n";
    const struct {
        const char *args;
        std::string err;
    } usageErrors[] = {
        {"--size 800 pic.kdc", "kdctool convert: bad option or value: --size 800\n" + usage},
        {"--gains 1,2 pic.kdc", "kdctool convert: bad option or value: --gains 1,2\n" + usage},
        {"", usage},
        {"-o single.bmp pic.kdc pic.kdc", "kdctool convert: -o must name a folder when converting several files\n"},
        {"--frob pic.kdc", "kdctool convert: bad option or value: --frob\n" + usage},
        {"-o single.png pic.kdc", "kdctool convert: cannot tell the format from the name single.png; give --format\n"},
    };
    for (const auto &c : usageErrors) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_EQ(read("stderr.txt"), c.err);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("single.bmp")));
}

// Without --format, the output file's extension gives the format, in any
// case; --format wins over it; a name without an extension is a BMP.
TEST_F(ConvertCommand, OutputExtensionGivesTheFormat)
{
    const struct {
        const char *args;
        const char *output;
        std::string magic;
    } cases[] = {
        {"-o x.jpg", "x.jpg", "\xff\xd8\xff"},
        {"-o X.JPEG", "X.JPEG", "\xff\xd8\xff"},
        {"-o x.Bmp", "x.Bmp", "BM"},
        {"-o x.dng", "x.dng", std::string("II*\0", 4)},
        {"-o plain", "plain", "BM"},
        {"--format bmp -o y.jpg", "y.jpg", "BM"},
        {"--format dng -o y.raw", "y.raw", std::string("II*\0", 4)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args);
        ASSERT_EQ(run(std::string("--size 320 ") + c.args + " pic.kdc"), 0) << read("stderr.txt");
        EXPECT_EQ(read(c.output).substr(0, c.magic.size()), c.magic);
    }
}

// One process converting several files reads, unpacks and repairs each
// next one while developing the current one: every output must equal the
// one a process of its own writes, in both storage layouts (one picture with
// hot and dead samples for the repair to replace) and at the sizes of both
// developments, and a damaged file in between must fail alone.
TEST_F(ConvertCommand, BatchOutputsEqualSingleRunsByteForByte)
{
    kdcsynth::SynthOptions jpegPacked;
    jpegPacked.storage = kdcsynth::Storage::JpegPacked;
    jpegPacked.quality = 1;
    kdcsynth::SynthOptions otherScene;
    otherScene.scene = 2;
    std::vector<uint8_t> defects = kdcsynth::SynthesizeKdc({});
    const size_t sensorData = 15680, sensorWidth = 848; // stored rows of the uncompressed layout
    for (size_t i = 0; i < 40; ++i)
        defects[sensorData + (200 + 15 * i) * sensorWidth + 100 + 17 * i] = i % 4 == 3 ? 0 : 255;
    write("defects.kdc", defects);
    write("b.kdc", kdcsynth::SynthesizeKdc(jpegPacked));
    write("c.kdc", kdcsynth::SynthesizeKdc(otherScene));
    ASSERT_EQ(std::system(("mkdir '" + path("single") + "' '" + path("batch") + "'").c_str()), 0);
    const char *files[] = {"defects", "b", "other", "c"};
    for (const char *options : {"--format jpeg-high", "--size 320 --format bmp --rotate 3"}) {
        SCOPED_TRACE(options);
        for (const char *f : files)
            EXPECT_EQ(run(std::string(options) + " -o single " + f + ".kdc"), std::strcmp(f, "other") == 0 ? 1 : 0);
        EXPECT_EQ(run(std::string(options) + " -o batch defects.kdc b.kdc other.kdc c.kdc"), 1);
        const char *extension = std::strstr(options, "bmp") ? ".bmp" : ".jpg";
        for (const char *f : {"defects", "b", "c"}) {
            const std::string name = std::string(f) + extension;
            const std::string single = read(("single/" + name).c_str()), batch = read(("batch/" + name).c_str());
            EXPECT_GT(single.size(), 1000u) << name;
            EXPECT_TRUE(single == batch) << name;
        }
    }
}

// Photo managers trust what the EXIF validator finds complete: every JPEG
// quality, size and turn, both storage layouts, and shooting data with gaps.
TEST_F(ConvertCommand, JpegFilesPassTheExifValidator)
{
    if (std::system("command -v exiftool >/dev/null 2>&1") != 0) GTEST_SKIP() << "exiftool is not installed";
    kdcsynth::SynthOptions packed;
    packed.storage = kdcsynth::Storage::JpegPacked;
    packed.quality = 3;
    kdcsynth::SynthOptions unsetClock;
    unsetClock.dateTime = "    :  :     :  :  ";
    unsetClock.name = "";
    write("packed.kdc", kdcsynth::SynthesizeKdc(packed));
    write("unset.kdc", kdcsynth::SynthesizeKdc(unsetClock));
    const char *runs[] = {
        "--format jpeg-high pic.kdc",
        "--format jpeg-standard --size 960 --rotate 1 packed.kdc",
        "--format jpeg-snap --size 320 --rotate 3 unset.kdc",
        "--format jpeg-high --size 640 --rotate 2 --wb 5 --gains 1,1,1 packed.kdc",
    };
    for (const char *args : runs) {
        SCOPED_TRACE(args);
        ASSERT_EQ(run(std::string(args) + " -o out.jpg"), 0) << read("stderr.txt");
        const std::string command = "cd '" + dir.path().toStdString() + "' && exiftool -validate -warning -a out.jpg";
        std::string report;
        FILE *pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) report.append(buffer, n);
        ::pclose(pipe);
        EXPECT_EQ(report, "Validate                        : OK\n");
    }
}

} // namespace
