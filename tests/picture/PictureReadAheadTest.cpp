// The batch's read-ahead: pictures handed over in the order asked, each with
// its own bytes and a handle opened and unpacked ahead; a file that cannot be
// read fails for itself alone; skipped pictures are dropped; stopping with
// work in hand ends at once. And a picture taken from it develops to the
// bytes of one read when developed.
#include "tests/support/CameraSessionTest.h"
#include "picture/DevelopKdc.h"
#include "picture/PictureReadAhead.h"
#include "disk/FileError.h"

#include "KdcSynth.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PictureReadAheadTest : public CameraSessionTest {
protected:
    // A file of these bytes in the test's folder.
    std::string write(const std::string &name, const std::vector<uint8_t> &bytes)
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        return path.toStdString();
    }
    // A synthetic picture of its own scene and storage.
    std::vector<uint8_t> picture(int scene)
    {
        kdcsynth::SynthOptions options;
        options.scene = scene;
        if (scene % 2) options.storage = kdcsynth::Storage::JpegPacked;
        return kdcsynth::SynthesizeKdc(options);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(PictureReadAheadTest, HandsOverEachPictureInTurnOpenedAhead)
{
    std::vector<std::vector<uint8_t>> bytes;
    std::vector<std::string> paths;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(picture(i));
        paths.push_back(write("p" + std::to_string(i) + ".kdc", bytes.back()));
    }
    PictureReadAhead ahead(CameraInfo);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(i);
        if (i + 1 < paths.size()) ahead.Start(paths[i + 1]);
        ReadPicture taken = ahead.Take(paths[i]);
        ASSERT_TRUE(taken.image);
        EXPECT_TRUE(*taken.image == bytes[i]);
        // The first was not started: read on the spot, opened by whoever
        // develops it.
        EXPECT_EQ(bool(taken.handle), i > 0);
        EXPECT_EQ(taken.handle.Status(), i > 0 ? DC_OK : DC_ERR_BAD_ARGUMENT); // none: nothing opened
    }
}

TEST_F(PictureReadAheadTest, AFileThatCannotBeReadFailsForItselfAlone)
{
    const std::string first = write("a.kdc", picture(0)), missing = dir.filePath("gone.kdc").toStdString(),
                      last = write("c.kdc", picture(1));
    const std::string text = write("notes.kdc", {'n', 'o', 't', 'e', 's'});
    PictureReadAhead ahead(CameraInfo);
    ahead.Start(first);
    ahead.Start(missing);
    ahead.Start(text);
    ahead.Start(last);
    EXPECT_TRUE(ahead.Take(first).handle);
    EXPECT_THROW(ahead.Take(missing), FileError);
    // Read, but no picture: the development says so with the library's status.
    ReadPicture notes = ahead.Take(text);
    EXPECT_TRUE(notes.image);
    EXPECT_FALSE(notes.handle);
    EXPECT_EQ(notes.handle.Status(), DC_ERR_NOT_A_PICTURE);
    EXPECT_TRUE(ahead.Take(last).handle);
}

// A picture started and then skipped (its output declined, say) is dropped
// when a later one is taken; asked for again, it is read on the spot.
TEST_F(PictureReadAheadTest, SkippedPicturesAreDropped)
{
    const std::vector<uint8_t> a = picture(0), b = picture(1);
    const std::string pathA = write("a.kdc", a), pathB = write("b.kdc", b);
    PictureReadAhead ahead(CameraInfo);
    ahead.Start(pathA);
    ahead.Start(pathB);
    ReadPicture takenB = ahead.Take(pathB);
    EXPECT_TRUE(takenB.handle);
    EXPECT_TRUE(*takenB.image == b);
    ReadPicture takenA = ahead.Take(pathA);
    EXPECT_FALSE(takenA.handle);
    EXPECT_TRUE(*takenA.image == a);
}

TEST_F(PictureReadAheadTest, StopsWithWorkInHand)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) paths.push_back(write("p" + std::to_string(i) + ".kdc", picture(i)));
    {
        PictureReadAhead ahead(CameraInfo);
        for (const std::string &path : paths) ahead.Start(path);
        EXPECT_TRUE(ahead.Take(paths[0]).handle);
    } // the rest dropped, the worker ended
    PictureReadAhead again(CameraInfo);
    again.Start(paths[5]);
    EXPECT_TRUE(again.Take(paths[5]).handle);
}

TEST_F(PictureReadAheadTest, APictureReadAheadDevelopsToTheSameBytes)
{
    for (const int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        const std::string path = write("next" + std::to_string(scene) + ".kdc", picture(scene));
        DevelopSettings settings;
        settings.OutPutWidth = 320;
        settings.RotateAngle = 3;
        settings.OutPutMode = 1;
        const auto develop = [&](ReadPicture picture) {
            DCPictInfo pictInfo{};
            DCShotInfo shotInfo{};
            uint32_t size = 0;
            DevelopedBytes jpeg = DevelopKdcToJpeg(
                std::move(picture), settings, pictInfo, shotInfo, size, [](int32_t, int32_t, int32_t, int32_t) { return 1; },
                [](const char *operation, DCStatus status) { ADD_FAILURE() << operation << " " << status; });
            return std::vector<uint8_t>(jpeg.get(), jpeg.get() + size);
        };
        const std::vector<uint8_t> readNow = develop(ReadPictureFile(path));
        PictureReadAhead ahead(CameraInfo);
        ahead.Start(path);
        EXPECT_TRUE(develop(ahead.Take(path)) == readNow);
        EXPECT_GT(readNow.size(), 1000u);
    }
}
