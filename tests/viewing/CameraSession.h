// The driver and camera open for one test, as the main window opens them at
// start-up; closed again at the end.
#pragma once

#include "picture/DCLibSrc.h"

class CameraSession {
public:
    CameraSession()
    {
        const uint16_t version = DC_INTERFACE_VERSION;
        CameraInfo = DCCameraInfo{};
        CameraInfo.Driver = &DriverInfo;
        opened_ = DCOpenDriver(&version, &DriverInfo) == DC_OK && DCOpenCamera(&CameraInfo) == DC_OK;
    }
    ~CameraSession()
    {
        DCCloseCamera(&CameraInfo);
        DCCloseDriver(&DriverInfo);
    }
    CameraSession(const CameraSession &) = delete;
    CameraSession &operator=(const CameraSession &) = delete;
    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};
