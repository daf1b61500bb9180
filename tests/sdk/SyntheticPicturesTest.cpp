// Pictures written by our own synthesizer, for what the real samples lack:
// flash modes, zoom steps, dates, names, battery texts, exposure modes.
#include "SdkTestSupport.h"

#include "KdcPicture.h"
#include "KdcSynth.h"
#include "RawPgm.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <functional>

using namespace sdktest;
using kdcsynth::Storage;
using kdcsynth::SynthOptions;

namespace {

// set changes the synthesizer's options and check inspects what the C interface reported. A null
// set marks a row that the loop skips.
struct ShotCase {
    const char *label;
    std::function<void(SynthOptions &)> set;
    std::function<void(const DCPictInfo &, const DCShotInfo &)> check;
};

// Reads a synthetic picture through the C interface.
void readInfo(const std::vector<uint8_t> &image, DCPictInfo &info, DCShotInfo &shot)
{
    // Each call opens a fresh camera. An ASSERT failing here returns only from this helper, so the
    // caller's check still runs on the zeroed records.
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(image);
    int32_t type = 0;
    ASSERT_EQ(DCGetNativeCameraType(&opened.camera, &picture, &type), DC_OK);
    ASSERT_EQ(type, DC_CAMERA_DC120);
    // The camera type is confirmed as DC120 before the picture information is read.
    ASSERT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, &shot), DC_OK);
}

std::string name(const DCShotInfo &shot)
{
    // strnlen stops at the field's size, because a nine-character name has no terminator.
    return std::string(shot.PictureName, strnlen(shot.PictureName, sizeof shot.PictureName));
}

const ShotCase kCases[] = {
    {"flash auto fired", [](SynthOptions &o) { o.flash = 31; },
     [](auto &, auto &s) { EXPECT_EQ(s.FlashFired, 1); EXPECT_EQ(s.FlashMode, 0); }},
    {"flash auto not fired", [](SynthOptions &o) { o.flash = 24; },
     [](auto &, auto &s) { EXPECT_EQ(s.FlashFired, 0); EXPECT_EQ(s.FlashMode, 0); }},
    {"flash forced on", [](SynthOptions &o) { o.flash = 9; },
     [](auto &, auto &s) { EXPECT_EQ(s.FlashFired, 1); EXPECT_EQ(s.FlashMode, 1); }},
    {"flash off", [](SynthOptions &o) { o.flash = 16; },
     [](auto &, auto &s) { EXPECT_EQ(s.FlashFired, 0); EXPECT_EQ(s.FlashMode, 2); }},
    {"zoom steps", nullptr, nullptr}, // expanded below
    {"year 1998 December", [](SynthOptions &o) { o.dateTime = "1998:12:31 23:59:58"; },
     [](auto &p, auto &) {
         // The year is stored as years since 1900 and the month counts from 0: 1998 becomes 98 and
         // December becomes 11.
         EXPECT_EQ(p.ShotYear, 98); EXPECT_EQ(p.ShotMonth, 11); EXPECT_EQ(p.ShotDay, 31);
         EXPECT_EQ(p.ShotHour, 23); EXPECT_EQ(p.ShotMinute, 59); EXPECT_EQ(p.ShotSecond, 58);
     }},
    {"year 2000 January", [](SynthOptions &o) { o.dateTime = "2000:01:01 00:00:00"; },
     [](auto &p, auto &) { EXPECT_EQ(p.ShotYear, 100); EXPECT_EQ(p.ShotMonth, 0); EXPECT_EQ(p.ShotDay, 1); }},
    {"only DateTime", [](SynthOptions &o) { o.dateTime = "1999:06:15 08:09:10"; o.writeDateTimeOriginal = false; },
     [](auto &p, auto &) { EXPECT_EQ(p.ShotYear, 99); EXPECT_EQ(p.ShotMonth, 5); EXPECT_EQ(p.ShotSecond, 10); }},
    {"unset clock", [](SynthOptions &o) { o.dateTime = "    :  :     :  :  "; },
     [](auto &p, auto &) { EXPECT_EQ(p.ShotYear, 0); EXPECT_EQ(p.ShotDay, 0); }},
    {"nine-character name", [](SynthOptions &o) { o.name = "ABCDEFGHI"; },
     [](auto &, auto &s) { EXPECT_EQ(std::string(s.PictureName, 9), "ABCDEFGHI"); }},
    {"eight-character name", [](SynthOptions &o) { o.name = "ABCDEFGH"; },
     [](auto &, auto &s) { EXPECT_EQ(name(s), "ABCDEFGH"); EXPECT_EQ(s.PictureName[8], 0); }},
    {"long name cut to nine", [](SynthOptions &o) { o.name = "ABCDEFGHIJKL"; },
     [](auto &, auto &s) { EXPECT_EQ(std::string(s.PictureName, 9), "ABCDEFGHI"); }},
    {"manual exposure and self-timer", [](SynthOptions &o) { o.exposureProgram = 1; o.selfTimerMode = 10; },
     [](auto &, auto &s) { EXPECT_EQ(s.ExposureMode, 1); EXPECT_EQ(s.SelfTimer, 10); }},
    {"battery low", [](SynthOptions &o) { o.batteryLevel = "Low"; },
     [](auto &, auto &s) { EXPECT_EQ(s.BatteryState, 1); }},
    {"battery empty text", [](SynthOptions &o) { o.batteryLevel = ""; },
     [](auto &, auto &s) { EXPECT_EQ(s.BatteryState, 2); }},
    {"no battery tag", [](SynthOptions &o) { o.batteryLevel.reset(); },
     [](auto &, auto &s) { EXPECT_EQ(s.BatteryState, 0); }},
    {"exposure, aperture, distance",
     [](SynthOptions &o) { o.exposureHundredThousandths = 800; o.fNumberTenths = 56; o.subjectDistanceTenthsM = 9; },
     [](auto &, auto &s) { EXPECT_EQ(s.ShutterSpeed, 8000); EXPECT_EQ(s.Aperture, 56); EXPECT_EQ(s.FocusPosition, 900); }},
};

// Every case runs on both storage layouts, with all other options left at their defaults.
TEST(SyntheticPictures, ShootingDataOfBothLayouts)
{
    for (Storage storage : {Storage::Uncompressed, Storage::JpegPacked})
        for (const ShotCase &c : kCases) {
            // The placeholder zoom row has no set or check; the next test covers zoom steps.
            if (!c.set) continue;
            SCOPED_TRACE(std::string(c.label) + (storage == Storage::Uncompressed ? " (uncompressed)" : " (JPEG)"));
            SynthOptions options;
            options.storage = storage;
            c.set(options);
            DCPictInfo info{};
            DCShotInfo shot{};
            // The synthesized bytes are a temporary that lives until the end of this statement,
            // long enough for readInfo to use them.
            readInfo(kdcsynth::SynthesizeKdc(options), info, shot);
            c.check(info, shot);
        }
}

TEST(SyntheticPictures, ZoomStepsAndQualityClasses)
{
    // The loop covers all seven zoom steps, 0 through 6. Each one is synthesized at the focal
    // length that the synthesizer gives for that step.
    for (int step = 0; step < 7; ++step) {
        SynthOptions options;
        options.focalLengthTenthsMm = kdcsynth::ZoomStepTenthsMm(step);
        DCPictInfo info{};
        DCShotInfo shot{};
        readInfo(kdcsynth::SynthesizeKdc(options), info, shot);
        EXPECT_EQ(shot.ZoomPosition, step);
        // With the default storage the quality class is expected to be 0.
        EXPECT_EQ(shot.Quality, 0);
    }
    // JPEG-packed pictures written at qualities 1 to 3 must report the same class back.
    for (int quality = 1; quality <= 3; ++quality) {
        SynthOptions options;
        options.storage = Storage::JpegPacked;
        options.quality = quality;
        DCPictInfo info{};
        DCShotInfo shot{};
        readInfo(kdcsynth::SynthesizeKdc(options), info, shot);
        EXPECT_EQ(shot.Quality, quality);
    }
}

// The reference decoder reads our synthetic files exactly as the library's
// sensor-sample call (kdctool raw) does, so both the writer and the
// unpackers follow the camera's layouts.
TEST(SyntheticPictures, ReferenceDecoderAgreesOnBothLayouts)
{
    // The test is skipped, not failed, when dcraw is not on the path.
    if (!HaveCommand("dcraw")) GTEST_SKIP() << "dcraw is not installed";
    // The temporary directory and the files in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    for (Storage storage : {Storage::Uncompressed, Storage::JpegPacked}) {
        SynthOptions options;
        options.storage = storage;
        options.scene = 2;
        const auto image = kdcsynth::SynthesizeKdc(options);
        const QString path = dir.filePath(storage == Storage::Uncompressed ? "u.kdc" : "j.kdc");
        // The unnamed stream is flushed and closed at the end of this statement, before dcraw
        // reads the file.
        std::ofstream(path.toStdString(), std::ios::binary)
            .write(reinterpret_cast<const char *>(image.data()), std::streamsize(image.size()));
        // -D gives the raw sensor values without demosaicing, -4 gives linear 16-bit output and -c
        // writes to standard output. dcraw's messages are discarded.
        auto reference = CommandOutput("dcraw -D -4 -c " + ShellQuote(path) + " 2>/dev/null");
        ASSERT_TRUE(reference.has_value());
        const SensorAnswer answer = GetSensorSamples(NativePicture(image));
        ASSERT_EQ(answer.status, DC_OK) << answer.record.Reason;
        // The library's samples are written out as a PGM and must match dcraw's output byte for
        // byte.
        EXPECT_TRUE(kdctool::RawPgm({answer.record.Width, answer.record.Height, answer.samples}) == *reference);
    }
}

} // namespace
