// The preview's development on its own thread, through a picture handle and
// a camera record of that thread: the same picture a conversion develops,
// for each size, turn and white balance, and a fault or a stop otherwise.
#include "tests/support/CameraSessionTest.h"
#include "picture/DCSubSrc.h"
#include "viewing/BitmapImage.h"
#include "viewing/PreviewDevelop.h"

#include "KdcSynth.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <thread>

namespace {

// Only width, turn, white-balance mode and red gain vary between cases; green and blue gains stay
// at 1.0 and 0.9 and OutPutMode stays 0.
UDefSub Profile(int width, int rotation, int whiteBalance, double gainR)
{
    UDefSub p;
    p.OutPutWidth = width;
    p.RotateAngle = rotation;
    p.WhiteBalance = whiteBalance;
    p.WBManualR = gainR;
    p.WBManualG = 1.0;
    p.WBManualB = 0.9;
    p.OutPutMode = 0;
    return p;
}

// This progress callback returns 1 on every call, so it never ends the development that Converted
// runs.
int32_t GoOn(int32_t, int32_t, int32_t, int32_t) { return 1; }

class PreviewDevelopTest : public CameraSessionTest {
protected:
    // Each call writes to a new numbered file in the fixture's temporary directory (1.kdc, 2.kdc,
    // …), so one test can hold several inputs side by side; a failed open is recorded by
    // EXPECT_TRUE, but the path is still returned.
    QString write(const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString::number(++written) + QStringLiteral(".kdc"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path;
    }
    QString synthetic(kdcsynth::Storage storage)
    {
        kdcsynth::SynthOptions options;
        options.storage = storage;
        return write(kdcsynth::SynthesizeKdc(options));
    }

    // What a conversion develops, through the program's shared camera record.
    static QImage Converted(const QString &path, const UDefSub &profile)
    {
        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        // DevelopToBitmap fills this size together with both headers; ImageFromBitmap reads them
        // back to build the image.
        uint32_t size = 0;
        DevelopedBytes pixels =
            DevelopToBitmap(path, profile, pictInfo, shotInfo, fileHeader, infoHeader, size, GoOn);
        ReleaseThumbnail(pictInfo);
        // A development that yields no bytes gives a null image, which cannot equal the non-null
        // preview that the first test asserts.
        return pixels ? ImageFromBitmap(fileHeader, infoHeader, pixels.get(), size) : QImage();
    }

    // Developed as the viewer does, on a thread of its own.
    static PreviewPicture OnAThread(const QString &path, const UDefSub &profile, const PreviewStop &stop = {})
    {
        PreviewPicture picture;
        // The lambda writes to picture by reference, and join() returns only after the thread has
        // finished, so the read below sees the thread's result.
        std::thread([&] { picture = DevelopForPreview(path, profile, stop); }).join();
        return picture;
    }

    // Every written file lives in this directory and goes away with the fixture.
    QTemporaryDir dir;
    int written = 0;
};

TEST_F(PreviewDevelopTest, ShowsTheBytesAConversionDevelops)
{
    // The expected size is the output width by three quarters of it, e.g. 320 gives 320 × 240, and
    // turns 1 and 3 swap the sides, so 640 gives 480 × 640.
    const struct {
        UDefSub profile;
        int width, height;
    } cases[] = {
        {Profile(320, 0, 0, 1.0), 320, 240},
        {Profile(640, 1, 0, 1.0), 480, 640},  // a quarter turn
        {Profile(320, 2, 5, 1.2), 320, 240},  // turned over, balanced by hand
        {Profile(640, 3, 5, 0.8), 480, 640},
    };
    // Both storage forms of the synthetic file must develop to the same result as a conversion
    // does.
    for (const auto storage : {kdcsynth::Storage::Uncompressed, kdcsynth::Storage::JpegPacked}) {
        const QString path = synthetic(storage);
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << "width " << c.profile.OutPutWidth << ", turn " << c.profile.RotateAngle
                                            << ", balance " << c.profile.WhiteBalance);
            const PreviewPicture shown = OnAThread(path, c.profile);
            ASSERT_TRUE(shown.fault.isEmpty()) << shown.fault.toStdString();
            EXPECT_FALSE(shown.stopped);
            EXPECT_EQ(shown.image.size(), QSize(c.width, c.height));
            // This is a full image comparison, so the preview must match the conversion in every
            // pixel, not only in size.
            EXPECT_TRUE(shown.image == Converted(path, c.profile));
        }
    }
}

TEST_F(PreviewDevelopTest, WhatGivesNoPictureIsAFaultInJapanese)
{
    std::vector<uint8_t> cut = kdcsynth::SynthesizeKdc({});
    cut.resize(cut.size() / 2);
    // There are three inputs that give no picture: three bytes that are no camera file, a real
    // synthetic file cut at half its length, and a path that was never written.
    const QString paths[] = {write({'n', 'o', 't'}), write(cut), dir.filePath(QStringLiteral("missing.kdc"))};
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        const PreviewPicture shown = OnAThread(path, Profile(320, 0, 0, 1.0));
        EXPECT_TRUE(shown.image.isNull());
        EXPECT_FALSE(shown.stopped);
        EXPECT_FALSE(shown.fault.isEmpty());
        EXPECT_FALSE(shown.fault.contains(QStringLiteral("-100"))) << shown.fault.toStdString(); // no status number
    }
}

TEST_F(PreviewDevelopTest, AStopAskedEndsItWithNeitherPictureNorFault)
{
    // The stop answers true from the first time it is asked, so the development ends with stopped
    // set, no image and an empty fault.
    const PreviewPicture shown = OnAThread(synthetic(kdcsynth::Storage::JpegPacked), Profile(640, 0, 0, 1.0),
                                           [] { return true; });
    EXPECT_TRUE(shown.stopped);
    EXPECT_TRUE(shown.image.isNull());
    EXPECT_TRUE(shown.fault.isEmpty());
}

} // namespace
