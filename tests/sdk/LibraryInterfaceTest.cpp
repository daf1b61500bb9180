// The C interface's own rules: version check, arguments, open records.
#include "SdkTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

using namespace sdktest;

// The version word is passed by pointer and must equal DC_INTERFACE_VERSION exactly. A word on
// either side of it is refused with DC_ERR_BAD_VERSION, while a null word or a null driver record
// is refused as a bad argument rather than as a version failure.
TEST(LibraryInterface, OpenDriverChecksTheVersionWord)
{
    DCDriverInfo driver{};
    const uint16_t good = DC_INTERFACE_VERSION, older = 0x0153, newer = 0x0155;
    EXPECT_EQ(DCOpenDriver(&good, &driver), DC_OK);
    EXPECT_EQ(DCCloseDriver(&driver), DC_OK);
    EXPECT_EQ(DCOpenDriver(&older, &driver), DC_ERR_BAD_VERSION);
    EXPECT_EQ(DCOpenDriver(&newer, &driver), DC_ERR_BAD_VERSION);
    EXPECT_EQ(DCOpenDriver(nullptr, &driver), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCOpenDriver(&good, nullptr), DC_ERR_BAD_ARGUMENT);
}

// A zero-initialised DCCameraInfo counts as not opened. Each call on it answers DC_ERR_NOT_OPEN,
// even though the empty picture and zeroed records would otherwise give other answers.
TEST(LibraryInterface, CallsNeedAnOpenedCamera)
{
    DCCameraInfo camera{};
    const std::vector<uint8_t> empty;
    const DCNativePicture picture = NativePicture(empty);
    int32_t type = 7;
    DCOutputWindow window{};
    DCPictInfo info{};
    DCShotInfo shot{};
    EXPECT_EQ(DCGetNativeCameraType(&camera, &picture, &type), DC_ERR_NOT_OPEN);
    EXPECT_EQ(DCSetOutputWindow(&camera, &window), DC_ERR_NOT_OPEN);
    EXPECT_EQ(DCGetNativePictInfo(&camera, &picture, 1, &info, &shot), DC_ERR_NOT_OPEN);
    EXPECT_EQ(DCOpenCamera(&camera), DC_ERR_NOT_OPEN); // no driver
}

// With an open camera, a null input or a null output record is refused with DC_ERR_BAD_ARGUMENT.
// The picture is empty, so only the null check can produce that status.
TEST(LibraryInterface, NullArgumentsAreRefused)
{
    OpenedCamera opened;
    const std::vector<uint8_t> empty;
    const DCNativePicture picture = NativePicture(empty);
    int32_t type = 0;
    DCPictInfo info{};
    DCShotInfo shot{};
    EXPECT_EQ(DCGetNativeCameraType(&opened.camera, nullptr, &type), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCGetNativeCameraType(&opened.camera, &picture, nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCSetOutputWindow(&opened.camera, nullptr), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, nullptr, &shot), DC_ERR_BAD_ARGUMENT);
    EXPECT_EQ(DCGetNativePictInfo(&opened.camera, &picture, 1, &info, nullptr), DC_ERR_BAD_ARGUMENT);
}

// The type call succeeds and writes DC_CAMERA_UNKNOWN. Type is reset to 99 before each call, so
// the check sees a value that was written, not one left over.
TEST(LibraryInterface, EmptyOrNullImageIsTypeZero)
{
    OpenedCamera opened;
    DCNativePicture nothing{};
    nothing.Size = 1000; // a null Data with a size is still nothing
    int32_t type = 99;
    EXPECT_EQ(DCGetNativeCameraType(&opened.camera, &nothing, &type), DC_OK);
    EXPECT_EQ(type, DC_CAMERA_UNKNOWN);
    nothing.Size = 0;
    type = 99;
    EXPECT_EQ(DCGetNativeCameraType(&opened.camera, &nothing, &type), DC_OK);
    EXPECT_EQ(type, DC_CAMERA_UNKNOWN);
}

// Clients print the library's reason, not its number: every status has a
// text of its own, and any other value a general one.
TEST(LibraryInterface, EveryStatusHasItsOwnReason)
{
    // Each listed status must give a non-null text longer than five characters. The set catches
    // any two statuses that share a text.
    const DCStatus statuses[] = {DC_OK,
                                 DC_ERR_BAD_ARGUMENT,
                                 DC_ERR_NOT_A_PICTURE,
                                 DC_ERR_BUFFER_SMALL,
                                 DC_ERR_STOPPED,
                                 DC_ERR_OUT_OF_MEMORY,
                                 DC_ERR_BAD_VERSION,
                                 DC_ERR_NOT_OPEN,
                                 DC_ERR_NO_DNG_WRITER,
                                 DC_ERR_NO_JPEG_LIBRARY};
    std::set<std::string> texts;
    for (const DCStatus status : statuses) {
        SCOPED_TRACE(status);
        const char *text = DCStatusText(status);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::strlen(text), 5u);
        EXPECT_TRUE(texts.insert(text).second) << text;
    }
    // Values outside the list, whether negative or positive, must still give a text longer than
    // five characters. No listed status may use that text.
    for (const DCStatus other : {DCStatus(-1), DCStatus(-1010), DCStatus(1)}) {
        const char *text = DCStatusText(other);
        ASSERT_NE(text, nullptr);
        EXPECT_GT(std::strlen(text), 5u);
        EXPECT_EQ(texts.count(text), 0u) << text;
    }
    // One text is pinned word for word, including the library file name it reports.
    EXPECT_STREQ(DCStatusText(DC_ERR_NO_JPEG_LIBRARY), "the JPEG library (libjpeg.so.62) cannot be loaded");
}
