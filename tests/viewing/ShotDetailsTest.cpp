// The fourteen shooting-data lines: exact texts, zero padding, truncating
// division, and lines left out for values outside their tables.
#include "picture/DCSubSrc.h"
#include "tests/support/TestSupport.h"
#include "tests/viewing/CameraSession.h"
#include "viewing/ShotDetails.h"

#include <KdcSynth.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// 1998/01/05 09:07:03, f5.6, 1/333 and every table field inside its table.
struct SyntheticShot {
    DCPictInfo pict{};
    DCShotInfo shot{};
    SyntheticShot()
    {
        // The year is counted from 1900 and the month from zero: 98 and 0 give 1998/01, while a
        // zeroed record gives 1900/01/00.
        pict.ShotYear = 98;
        pict.ShotMonth = 0;
        pict.ShotDay = 5;
        pict.ShotHour = 9;
        pict.ShotMinute = 7;
        pict.ShotSecond = 3;
        std::memcpy(shot.PictureName, "P0000012", 8);
        shot.Quality = 1;
        shot.ExposureMode = 0;
        // The expected shutter texts are 1/333 for 3000 and 1/125 for 8000, and 0 is shown as "-".
        shot.ShutterSpeed = 3000;
        // Aperture is held in tenths, as the expected f5.6 for 56 and f11.0 for 110 show.
        shot.Aperture = 56;
        shot.Brightness = 1234;
        shot.FlashMode = 2;
        shot.FlashFired = 1;
        shot.FocusMode = 1;
        shot.FocusPosition = 1500;
        // A zoom position of 5 is expected as 100mm; positions 0 to 6 map to focal lengths, 7 to
        // macro, and 8 is out of the table.
        shot.ZoomPosition = 5;
        shot.SelfTimer = 0;
        shot.BatteryState = 1;
    }
};

TEST(ShotDetailLines, AllFourteenLinesInOrder)
{
    // In this fixture every table field lies inside its table, so all fourteen lines are present
    // and each index matches its place in the list below.
    const SyntheticShot s;
    const QStringList expected = {
        QStringLiteral("画像名：P0000012"),
        QStringLiteral("撮影日時：1998/01/05 09:07:03"),
        QStringLiteral("画質：高画質"),
        QStringLiteral("露出ﾓｰﾄﾞ：ｵｰﾄ"),
        QStringLiteral("ｼｬｯﾀｰ速度：1/333"),
        QStringLiteral("絞り：f5.6"),
        QStringLiteral("明るさ：1234mV"),
        QStringLiteral("ﾌﾗｯｼｭﾓｰﾄﾞ：強制OFF"),
        QStringLiteral("ﾌﾗｯｼｭ：ON"),
        QStringLiteral("ﾌｫｰｶｽﾓｰﾄﾞ：ｾﾝﾀｰｵｰﾄﾌｫｰｶｽ"),
        QStringLiteral("ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：1500mm"),
        QStringLiteral("ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：100mm"),
        QStringLiteral("ﾀｲﾏｰ：使用せず"),
        QStringLiteral("ﾊﾞｯﾃﾘｰ状態：少ない"),
    };
    EXPECT_EQ(ShotDetailLines(s.pict, s.shot), expected);
}

// Every value of every table, and the two-way fields.
TEST(ShotDetailLines, EveryTableValue)
{
    // Here line is the index into the fourteen lines (0 name … 13 battery), and set changes one
    // field from the fixture's values.
    struct Row {
        std::function<void(DCShotInfo &)> set;
        int line;
        const char *text;
    };
    const Row rows[] = {
        {[](DCShotInfo &s) { s.Quality = 0; }, 2, "画質：最高画質"},
        {[](DCShotInfo &s) { s.Quality = 2; }, 2, "画質：標準"},
        {[](DCShotInfo &s) { s.Quality = 3; }, 2, "画質：ｽﾅｯﾌﾟ画質"},
        {[](DCShotInfo &s) { s.ExposureMode = 5; }, 3, "露出ﾓｰﾄﾞ：ﾏﾆｭｱﾙ"},
        {[](DCShotInfo &s) { s.ShutterSpeed = 8000; }, 4, "ｼｬｯﾀｰ速度：1/125"},
        {[](DCShotInfo &s) { s.ShutterSpeed = 0; }, 4, "ｼｬｯﾀｰ速度：-"},
        {[](DCShotInfo &s) { s.Aperture = 110; }, 5, "絞り：f11.0"},
        {[](DCShotInfo &s) { s.Brightness = -20; }, 6, "明るさ：-20mV"},
        {[](DCShotInfo &s) { s.FlashMode = 0; }, 7, "ﾌﾗｯｼｭﾓｰﾄﾞ：自動"},
        {[](DCShotInfo &s) { s.FlashMode = 1; }, 7, "ﾌﾗｯｼｭﾓｰﾄﾞ：強制ON"},
        {[](DCShotInfo &s) { s.FlashFired = 0; }, 8, "ﾌﾗｯｼｭ：OFF"},
        {[](DCShotInfo &s) { s.FocusMode = 0; }, 9, "ﾌｫｰｶｽﾓｰﾄﾞ：ﾏﾙﾁｵｰﾄﾌｫｰｶｽ"},
        {[](DCShotInfo &s) { s.FocusMode = 2; }, 9, "ﾌｫｰｶｽﾓｰﾄﾞ：ﾏｸﾛﾓｰﾄﾞ"},
        {[](DCShotInfo &s) { s.ZoomPosition = 0; }, 11, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：37mm"},
        {[](DCShotInfo &s) { s.ZoomPosition = 3; }, 11, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：77mm"},
        {[](DCShotInfo &s) { s.ZoomPosition = 6; }, 11, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：111mm"},
        {[](DCShotInfo &s) { s.ZoomPosition = 7; }, 11, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：ﾏｸﾛ"},
        {[](DCShotInfo &s) { s.SelfTimer = 1; }, 12, "ﾀｲﾏｰ：使用"},
        {[](DCShotInfo &s) { s.BatteryState = 0; }, 13, "ﾊﾞｯﾃﾘｰ状態：OK"},
        {[](DCShotInfo &s) { s.BatteryState = 2; }, 13, "ﾊﾞｯﾃﾘｰ状態：空"},
    };
    for (const Row &row : rows) {
        // A fresh fixture is built for each row, so each row differs from the defaults in exactly
        // one field.
        SyntheticShot s;
        row.set(s.shot);
        const QStringList lines = ShotDetailLines(s.pict, s.shot);
        // The ASSERT guards the indexing below: an in-table value must never drop a line.
        ASSERT_EQ(lines.size(), 14) << row.text;
        EXPECT_EQ(lines[row.line], QString::fromUtf8(row.text));
    }
}

// A value outside a table drops exactly that line (Quality 7: thirteen lines).
TEST(ShotDetailLines, OutOfTableValuesDropTheirLine)
{
    struct Row {
        std::function<void(DCShotInfo &)> set;
        const char *droppedPrefix;
    };
    const Row rows[] = {
        {[](DCShotInfo &s) { s.Quality = 7; }, "画質："},
        {[](DCShotInfo &s) { s.Quality = -1; }, "画質："},
        {[](DCShotInfo &s) { s.FlashMode = 3; }, "ﾌﾗｯｼｭﾓｰﾄﾞ："},
        {[](DCShotInfo &s) { s.FocusMode = 3; }, "ﾌｫｰｶｽﾓｰﾄﾞ："},
        {[](DCShotInfo &s) { s.ZoomPosition = 8; }, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ："},
        {[](DCShotInfo &s) { s.BatteryState = 3; }, "ﾊﾞｯﾃﾘｰ状態："},
        {[](DCShotInfo &s) { s.Brightness = DC_BRIGHTNESS_NOT_RECORDED; }, "明るさ："},
    };
    for (const Row &row : rows) {
        SyntheticShot s;
        // The full list is taken before the field is changed, so the expected list is the same
        // text minus only the changed line.
        const QStringList full = ShotDetailLines(s.pict, s.shot);
        row.set(s.shot);
        QStringList expected = full;
        expected.removeIf([&](const QString &line) { return line.startsWith(QString::fromUtf8(row.droppedPrefix)); });
        // Exactly 13 remain only if the prefix matched exactly one line of the full list, which
        // guards the table row itself.
        ASSERT_EQ(expected.size(), 13);
        EXPECT_EQ(ShotDetailLines(s.pict, s.shot), expected) << row.droppedPrefix;
    }
}

TEST(ShotDetailLines, NameOfNineBytesWithoutNulAndAnAllZeroRecord)
{
    SyntheticShot s;
    // The name fills all nine bytes with no terminating NUL, and Reserved161 is filled with X; the
    // expected line holds only the nine letters, so neither the missing NUL nor the X bytes may
    // reach the name.
    std::memcpy(s.shot.PictureName, "ABCDEFGHI", 9);
    std::memset(s.shot.Reserved161, 'X', sizeof s.shot.Reserved161);
    EXPECT_EQ(ShotDetailLines(s.pict, s.shot).first(), QStringLiteral("画像名：ABCDEFGHI"));

    // What a failing library call leaves: zeros throughout.
    const DCPictInfo pict{};
    const DCShotInfo shot{};
    // Even a fully zeroed record yields all fourteen lines: the name line is empty, the date reads
    // 1900/01/00, and a shutter speed of 0 is shown as "-".
    const QStringList lines = ShotDetailLines(pict, shot);
    EXPECT_EQ(lines[0], QStringLiteral("画像名："));
    EXPECT_EQ(lines[1], QStringLiteral("撮影日時：1900/01/00 00:00:00"));
    EXPECT_EQ(lines[4], QStringLiteral("ｼｬｯﾀｰ速度：-"));
    EXPECT_EQ(lines.size(), 14);
}

} // namespace

namespace {

// Real pictures, read as the details command reads them.
TEST(ShotDetailLines, RealPictures)
{
    SKIP_WITHOUT_SAMPLES();
    // Reading the sample files needs this library session; the test stops at once if the session
    // did not open.
    const CameraSession camera;
    ASSERT_TRUE(camera.opened());
    struct Row {
        const char *file;
        std::vector<std::pair<int, const char *>> lines;
    };
    const Row rows[] = {
        {"DC120-flash-high.kdc",
         {{0, "画像名：P002034"}, {1, "撮影日時：1994/01/03 14:33:35"}, {2, "画質：高画質"},
          {4, "ｼｬｯﾀｰ速度：1/222"}, {5, "絞り：f2.5"}, {6, "ﾌﾗｯｼｭﾓｰﾄﾞ：自動"}, {7, "ﾌﾗｯｼｭ：ON"},
          {8, "ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：5400mm"}, {9, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：37mm"}}},
        {"DC120_2.KDC",
         {{0, "画像名：P002011"}, {1, "撮影日時：1994/01/01 00:43:39"}, {2, "画質：最高画質"},
          {5, "絞り：f9.7"}, {7, "ﾌﾗｯｼｭ：OFF"}, {9, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：37mm"}}},
    };
    for (const Row &row : rows) {
        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        ASSERT_TRUE(ReadPictureInfo(testsupport::SamplePath(QString::fromLatin1(row.file)), pictInfo, shotInfo,
                                    fileHeader, infoHeader))
            << row.file;
        // The lines need only the info fields, so the thumbnail is released right after each read,
        // just as in the conversion path.
        ReleaseThumbnail(pictInfo);
        const QStringList lines = ShotDetailLines(pictInfo, shotInfo);
        // With the focus mode and brightness lines left out, the indices after 5 shift by one:
        // flash mode is 6, flash 7, focus position 8 and zoom 9.
        ASSERT_EQ(lines.size(), 12) << row.file; // no focus mode, no brightness: the camera records neither
        for (const auto &[index, text] : row.lines) EXPECT_EQ(lines[index], QString::fromUtf8(text)) << row.file;
    }
}

// A DC120 file records neither its focus mode nor the brightness: the
// details leave those lines out instead of claiming multi-spot focus and 0mV.
TEST(ShotDetailLines, FocusModeAndBrightnessThatTheCameraNeverRecordedAreLeftOut)
{
    const CameraSession camera;
    ASSERT_TRUE(camera.opened());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("synth.kdc"));
    // Default synthesis options are used, so the file is written through a real read rather than
    // through a filled-in record.
    const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc({});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    file.close();

    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    ASSERT_TRUE(ReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader));
    ReleaseThumbnail(pictInfo);
    const QStringList lines = ShotDetailLines(pictInfo, shotInfo);
    // The filters take whole lines that contain the label, so an empty result means the line is
    // absent, not just blank.
    EXPECT_EQ(lines.filter(QStringLiteral("ﾌｫｰｶｽﾓｰﾄﾞ")), QStringList());
    EXPECT_EQ(lines.filter(QStringLiteral("明るさ")), QStringList());
    EXPECT_EQ(lines.size(), 12);
}

} // namespace
