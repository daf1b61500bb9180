// The big thumbnails: developed through a handle with the bytes the
// library's one-shot quick preview gives, and nothing for what is no picture.
#include "picture/ThumbnailDevelop.h"

#include "KdcSynth.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes the bytes to a named file in the folder and returns its path as a std::string, the form
// that Develop takes.
std::string Write(QTemporaryDir &dir, const char *name, const std::vector<uint8_t> &bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
    return path.toStdString();
}

// Reference preview made apart from ThumbnailDeveloper. It opens a fresh driver and camera and
// makes one quick-preview call into an RGB buffer of width*height*3 bytes (160 by 120 gives
// 57600). It then closes the camera and the driver, in the reverse of the order they were opened.
std::vector<uint8_t> OneShotPreview(const std::vector<uint8_t> &file, int width, int height)
{
    DCDriverInfo driver{};
    DCCameraInfo camera{};
    camera.Driver = &driver;
    const uint16_t version = DC_INTERFACE_VERSION;
    EXPECT_EQ(DCOpenDriver(&version, &driver), DC_OK);
    EXPECT_EQ(DCOpenCamera(&camera), DC_OK);
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    const DCNativePicture picture{file.data(), uint32_t(file.size()), 0, 0};
    DCOutputWindow size{};
    size.Width = uint16_t(width);
    size.Height = uint16_t(height);
    DCOutputBuffer output{rgb.data(), uint32_t(rgb.size()), {}};
    EXPECT_EQ(DCProcNativePictureAsPreview(&camera, &picture, &size, &output), DC_OK);
    DCCloseCamera(&camera);
    DCCloseDriver(&driver);
    return rgb;
}

TEST(ThumbnailDeveloper, DevelopsTheOneShotPreviewBytesAtEachSize)
{
    QTemporaryDir dir;
    ThumbnailDeveloper developer;
    for (const auto storage : {kdcsynth::Storage::Uncompressed, kdcsynth::Storage::JpegPacked}) {
        kdcsynth::SynthOptions options;
        options.storage = storage;
        const std::vector<uint8_t> file = kdcsynth::SynthesizeKdc(options);
        const std::string path = Write(dir, "p.kdc", file);
        // Each height is three quarters of the width: widths 96, 128 and 160 give heights 72, 96
        // and 120.
        for (const int width : {96, 128, 160}) {
            SCOPED_TRACE(width);
            // One developer serves every size and both storages, and each result must match a
            // fresh one-shot preview.
            const std::vector<uint8_t> rgb = developer.Develop(path, width, width * 3 / 4);
            ASSERT_FALSE(rgb.empty());
            EXPECT_TRUE(rgb == OneShotPreview(file, width, width * 3 / 4));
        }
    }
}

TEST(ThumbnailDeveloper, NothingForWhatIsNoPicture)
{
    QTemporaryDir dir;
    ThumbnailDeveloper developer;
    std::vector<uint8_t> cut = kdcsynth::SynthesizeKdc({});
    // Keeping half of the synthesized bytes gives a truncated picture. Like short text and a
    // missing file, it must give an empty result.
    cut.resize(cut.size() / 2);
    for (const std::string &path : {Write(dir, "text.kdc", {'n', 'o'}), Write(dir, "cut.kdc", cut),
                                    dir.filePath(QStringLiteral("missing.kdc")).toStdString()})
        EXPECT_TRUE(developer.Develop(path, 128, 96).empty()) << path;
}

} // namespace
