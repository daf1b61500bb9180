// The C interface's own rules: version check, arguments, open records.
#include "SdkTestSupport.h"

#include <gtest/gtest.h>

using namespace sdktest;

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
