// A picture handle's life: opened from bytes (or refused with a status that
// says why), unpacked once, developed as often as asked at any size with the
// one-shot calls' bytes, released.
#include "SdkTestSupport.h"

#include "KdcSynth.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace sdktest;

namespace {

// Only the storage is chosen; every other option keeps SynthOptions' defaults.
std::vector<uint8_t> Synthetic(kdcsynth::Storage storage)
{
    kdcsynth::SynthOptions options;
    options.storage = storage;
    return kdcsynth::SynthesizeKdc(options);
}

// Only Width and Height are set; the window's other fields stay zero.
DCOutputWindow Size(uint16_t width, uint16_t height)
{
    DCOutputWindow size{};
    size.Width = width;
    size.Height = height;
    return size;
}

// Capacity is the vector's size and Data points into it, so the vector must not be resized while
// the buffer is in use. The third field is value-initialised.
DCOutputBuffer BufferOf(std::vector<uint8_t> &bytes)
{
    return DCOutputBuffer{bytes.data(), uint32_t(bytes.size()), {}};
}

// A turned, manually balanced development: every setting differs from a new
// camera's.
DCImageProcessing Turned()
{
    // Rotation, white balance mode and all three gains are set; every other field stays zero.
    DCImageProcessing processing{};
    processing.Rotation = 1;
    processing.WhiteBalanceMode = 5;
    processing.ManualGainR = 1.2;
    processing.ManualGainG = 1.0;
    processing.ManualGainB = 0.9;
    return processing;
}

// What the one-shot calls make of the file, with the camera set to size and
// processing.
struct OneShot {
    // Each vector holds exactly what its call wrote. The bitmap is Width*Height*3 bytes, the
    // preview is sized the same way from its own size, and jpeg and dng are cut to the returned
    // length.
    std::vector<uint8_t> bitmap, jpeg, preview, dng;
};

// A fresh camera is used for each call. Window and processing are set on the camera, and the
// bitmap, JPEG and DNG calls get nullptr where they could take their own settings, so they read
// them from the camera. The preview alone takes previewSize. At 640 by 480 the bitmap is 921600
// bytes, and the JPEG gets a buffer of the same size.
OneShot OneShotOutputs(const std::vector<uint8_t> &file, const DCOutputWindow &size,
                       const DCImageProcessing &processing, const DCOutputWindow &previewSize)
{
    OpenedCamera opened;
    const DCNativePicture picture = NativePicture(file);
    EXPECT_EQ(DCSetOutputWindow(&opened.camera, &size), DC_OK);
    EXPECT_EQ(DCSetImageProcessing(&opened.camera, &processing), DC_OK);
    OneShot out;
    out.bitmap.resize(size_t(size.Width) * size.Height * 3);
    DCOutputBuffer output = BufferOf(out.bitmap);
    EXPECT_EQ(DCProcNativePicture(&opened.camera, nullptr, &picture, &output, nullptr), DC_OK);
    out.jpeg.resize(out.bitmap.size());
    output = BufferOf(out.jpeg);
    // Length goes in as the buffer's capacity and comes back as the number of bytes written, which
    // the resize below keeps.
    uint32_t length = output.Capacity;
    EXPECT_EQ(DCProcNativePictureAsJPEG(&opened.camera, nullptr, 0, &length, &picture, &output, nullptr), DC_OK);
    out.jpeg.resize(length);
    out.preview.resize(size_t(previewSize.Width) * previewSize.Height * 3);
    output = BufferOf(out.preview);
    EXPECT_EQ(DCProcNativePictureAsPreview(&opened.camera, &picture, &previewSize, &output), DC_OK);
    // The DNG buffer is sized by DC_DNG_MAX_BYTES and then cut to the returned length.
    out.dng.resize(DC_DNG_MAX_BYTES);
    output = BufferOf(out.dng);
    length = output.Capacity;
    EXPECT_EQ(DCProcNativePictureAsDNG(&opened.camera, nullptr, &length, &picture, &output, nullptr), DC_OK);
    out.dng.resize(length);
    return out;
}

} // namespace

TEST(PictureHandle, RefusesWhatItCannotOpenWithAStatusThatSaysWhy)
{
    OpenedCamera opened;
    const std::vector<uint8_t> picture = Synthetic(kdcsynth::Storage::Uncompressed);
    const std::vector<uint8_t> head(picture.begin(), picture.begin() + 16000); // the data cut off
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'K', 'D', 'C'};
    DCCameraInfo closed{};
    // Null bytes with size zero count as an empty file, which is not a picture. Null bytes with a
    // nonzero size are a bad argument. A closed camera gives DC_ERR_NOT_OPEN, and a null camera
    // gives a bad argument.
    const struct {
        const char *label;
        DCCameraInfo *camera;
        const uint8_t *bytes;
        uint32_t size;
        DCStatus status;
    } rows[] = {
        {"no bytes", &opened.camera, nullptr, 0, DC_ERR_NOT_A_PICTURE},
        {"another kind of file", &opened.camera, text.data(), uint32_t(text.size()), DC_ERR_NOT_A_PICTURE},
        {"a picture cut short", &opened.camera, head.data(), uint32_t(head.size()), DC_ERR_NOT_A_PICTURE},
        {"null bytes with a size", &opened.camera, nullptr, 100, DC_ERR_BAD_ARGUMENT},
        {"a camera not opened", &closed, picture.data(), uint32_t(picture.size()), DC_ERR_NOT_OPEN},
        {"no camera", nullptr, picture.data(), uint32_t(picture.size()), DC_ERR_BAD_ARGUMENT},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.label);
        // The handle starts non-null, so the check below proves that a refused open writes nullptr
        // rather than leaving the old value.
        DCPictureHandle handle = reinterpret_cast<DCPictureHandle>(&opened); // overwritten
        EXPECT_EQ(DCOpenPicture(row.camera, row.bytes, row.size, &handle), row.status);
        EXPECT_EQ(handle, nullptr);
        // Each refusing status must have a text that differs from the success text.
        EXPECT_STRNE(DCStatusText(row.status), DCStatusText(DC_OK));
    }
    // A null place for the handle is refused even when the camera and file are good.
    EXPECT_EQ(DCOpenPicture(&opened.camera, picture.data(), uint32_t(picture.size()), nullptr), DC_ERR_BAD_ARGUMENT);
}

// A container that reads but picture data that does not: open, and the
// unpacking and every development say so.
TEST(PictureHandle, PictureDataThatCannotBeUnpackedFailsEachDevelopment)
{
    // Zeroing from that offset keeps the container readable, so DCOpenPicture succeeds. The
    // failure shows only when the packed data is decoded: by DCUnpackPicture, and again by each
    // development call.
    OpenedCamera opened;
    std::vector<uint8_t> file = Synthetic(kdcsynth::Storage::JpegPacked);
    std::fill(file.begin() + 15680, file.end(), uint8_t(0)); // the JPEG stream, past the head
    DCPictureHandle handle = nullptr;
    ASSERT_EQ(DCOpenPicture(&opened.camera, file.data(), uint32_t(file.size()), &handle), DC_OK);
    EXPECT_EQ(DCUnpackPicture(handle), DC_ERR_NOT_A_PICTURE);
    const DCOutputWindow size = Size(320, 240);
    std::vector<uint8_t> pixels(320 * 240 * 3);
    DCOutputBuffer output = BufferOf(pixels);
    EXPECT_EQ(DCDevelopPicture(handle, &size, nullptr, &output, nullptr), DC_ERR_NOT_A_PICTURE);
    EXPECT_EQ(DCDevelopPictureAsPreview(handle, &size, &output), DC_ERR_NOT_A_PICTURE);
    // The handle is released although the unpacking failed, because the open succeeded.
    DCReleasePicture(&handle);
}

// One handle developed at two sizes, as bitmap, JPEG, preview and DNG,
// gives what the one-shot calls give; the bytes it was opened from may go
// at once, and unpacking first or not changes nothing.
TEST(PictureHandle, DevelopsAsOftenAsAskedWithTheOneShotBytes)
{
    // For each storage, and with or without an explicit unpack, reference outputs come from fresh
    // cameras through the one-shot calls. These are made at 640 by 480 and 320 by 240, with a 160
    // by 120 preview in both.
    const DCImageProcessing turned = Turned();
    const DCOutputWindow large = Size(640, 480), small = Size(320, 240), preview = Size(160, 120);
    for (const auto storage : {kdcsynth::Storage::Uncompressed, kdcsynth::Storage::JpegPacked})
        for (const bool unpackFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << (storage == kdcsynth::Storage::JpegPacked ? "JPEG-packed" : "uncompressed")
                                            << (unpackFirst ? ", unpacked first" : ""));
            const std::vector<uint8_t> file = Synthetic(storage);
            const OneShot expectedLarge = OneShotOutputs(file, large, turned, preview);
            const OneShot expectedSmall = OneShotOutputs(file, small, turned, preview);

            OpenedCamera opened;
            std::vector<uint8_t> bytes = file;
            DCPictureHandle handle = nullptr;
            ASSERT_EQ(DCOpenPicture(&opened.camera, bytes.data(), uint32_t(bytes.size()), &handle), DC_OK);
            // The caller's bytes are overwritten right after opening. Every later development must
            // still match the one-shot output, which shows that the handle no longer needs them.
            std::fill(bytes.begin(), bytes.end(), uint8_t(0xA5));
            if (unpackFirst) {
                EXPECT_EQ(DCUnpackPicture(handle), DC_OK);
                EXPECT_EQ(DCUnpackPicture(handle), DC_OK); // once is enough
            }
            // The large one through the camera's settings, the small one
            // through the call's own; the JPEG after both.
            ASSERT_EQ(DCSetOutputWindow(&opened.camera, &large), DC_OK);
            ASSERT_EQ(DCSetImageProcessing(&opened.camera, &turned), DC_OK);
            std::vector<uint8_t> pixels(expectedLarge.bitmap.size());
            DCOutputBuffer output = BufferOf(pixels);
            // With null window and processing, the call takes both from the camera, which was just
            // set to large and turned. The pixels must therefore equal the 921600-byte one-shot
            // bitmap.
            ASSERT_EQ(DCDevelopPicture(handle, nullptr, nullptr, &output, nullptr), DC_OK);
            EXPECT_TRUE(pixels == expectedLarge.bitmap);
            // The buffer is zeroed and resized to 230400 bytes, so a call that wrote nothing
            // cannot match by leftover data.
            pixels.assign(expectedSmall.bitmap.size(), 0);
            output = BufferOf(pixels);
            // The call's own size and settings must give what the one-shot calls give with the
            // camera set to small and turned.
            ASSERT_EQ(DCDevelopPicture(handle, &small, &turned, &output, nullptr), DC_OK);
            EXPECT_TRUE(pixels == expectedSmall.bitmap);

            std::vector<uint8_t> jpeg(expectedLarge.bitmap.size());
            output = BufferOf(jpeg);
            uint32_t length = output.Capacity;
            // The JPEG is asked at large with the same zero argument the one-shot call used.
            // Length goes in as the capacity and comes back as the bytes written.
            ASSERT_EQ(DCDevelopPictureAsJPEG(handle, &large, &turned, 0, &length, &output, nullptr), DC_OK);
            jpeg.resize(length);
            EXPECT_TRUE(jpeg == expectedLarge.jpeg);

            std::vector<uint8_t> rgb(expectedLarge.preview.size());
            output = BufferOf(rgb);
            // The preview takes only a size. Both one-shot references made it at the same 160 by
            // 120, so either could be compared.
            ASSERT_EQ(DCDevelopPictureAsPreview(handle, &preview, &output), DC_OK);
            EXPECT_TRUE(rgb == expectedLarge.preview);

            std::vector<uint8_t> dng(DC_DNG_MAX_BYTES);
            output = BufferOf(dng);
            length = output.Capacity;
            // The DNG call takes neither size nor settings. It must equal the one-shot DNG from a
            // camera set to large and turned.
            ASSERT_EQ(DCDevelopPictureAsDNG(handle, &length, &output, nullptr), DC_OK);
            dng.resize(length);
            EXPECT_TRUE(dng == expectedLarge.dng);
            EXPECT_EQ(DCReleasePicture(&handle), DC_OK);
        }
}

// Releasing sets the caller's handle to null, so a second release sees null and still returns
// DC_OK, as does a null pointer to a handle. Every other call refuses a null handle with
// DC_ERR_BAD_ARGUMENT.
TEST(PictureHandle, ReleasingTwiceAndNullHandlesAreSafe)
{
    OpenedCamera opened;
    const std::vector<uint8_t> file = Synthetic(kdcsynth::Storage::Uncompressed);
    DCPictureHandle handle = nullptr;
    ASSERT_EQ(DCOpenPicture(&opened.camera, file.data(), uint32_t(file.size()), &handle), DC_OK);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(DCReleasePicture(&handle), DC_OK);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(DCReleasePicture(&handle), DC_OK);
    EXPECT_EQ(DCReleasePicture(nullptr), DC_OK);

    const DCOutputWindow size = Size(320, 240);
    std::vector<uint8_t> bytes(320 * 240 * 3);
    DCOutputBuffer output = BufferOf(bytes);
    uint32_t length = output.Capacity;
    EXPECT_EQ(DCUnpackPicture(nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCDevelopPicture(nullptr, &size, nullptr, &output, nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCDevelopPictureAsJPEG(nullptr, &size, nullptr, 0, &length, &output, nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCDevelopPictureAsPreview(nullptr, &size, &output), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCDevelopPictureAsDNG(nullptr, &length, &output, nullptr), DC_ERR_BAD_ARGUMENT);
}

// The camera's settings are read at each call that takes them: once it is
// closed, only a call that brings its own size and settings develops.
TEST(PictureHandle, CameraSettingsAreReadWhenUsed)
{
    // The camera is held through unique_ptr so it can be destroyed while the handle lives on.
    auto opened = std::make_unique<OpenedCamera>();
    const std::vector<uint8_t> file = Synthetic(kdcsynth::Storage::Uncompressed);
    DCPictureHandle handle = nullptr;
    ASSERT_EQ(DCOpenPicture(&opened->camera, file.data(), uint32_t(file.size()), &handle), DC_OK);
    const DCOutputWindow size = Size(320, 240);
    std::vector<uint8_t> bytes(320 * 240 * 3);
    DCOutputBuffer output = BufferOf(bytes);
    EXPECT_EQ(DCDevelopPicture(handle, nullptr, nullptr, &output, nullptr), DC_ERR_BAD_ARGUMENT); // no window set
    opened.reset();
    // The window is given but the processing is not, so the call still needs the camera and
    // refuses because it is gone.
    EXPECT_EQ(DCDevelopPicture(handle, &size, nullptr, &output, nullptr), DC_ERR_NOT_OPEN);
    const DCImageProcessing processing = Turned();
    // With both size and processing supplied, the handle develops without any camera.
    EXPECT_EQ(DCDevelopPicture(handle, &size, &processing, &output, nullptr), DC_OK);
    DCReleasePicture(&handle);
}
