// A test whose cases each open the program's camera record (CameraInfo and
// DriverInfo) first and close it after, as the program does around a run.
#pragma once

#include "picture/DCLibSrc.h"

#include <gtest/gtest.h>

class CameraSessionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const uint16_t version = DC_INTERFACE_VERSION;
        CameraInfo = DCCameraInfo{};
        CameraInfo.Driver = &DriverInfo;
        ASSERT_EQ(DCOpenDriver(&version, &DriverInfo), DC_OK);
        ASSERT_EQ(DCOpenCamera(&CameraInfo), DC_OK);
    }
    void TearDown() override
    {
        DCCloseCamera(&CameraInfo);
        DCCloseDriver(&DriverInfo);
    }
};
