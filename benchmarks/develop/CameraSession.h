// The camera library opened for developments at one output size, and closed
// again at the end of the scope.
#pragma once

#include <dc120.h>

#include <cstdint>

class CameraSession {
public:
    CameraSession(uint16_t width, uint16_t height)
    {
        const uint16_t version = DC_INTERFACE_VERSION;
        camera_.Driver = &driver_;
        DCOpenDriver(&version, &driver_);
        DCOpenCamera(&camera_);
        DCOutputWindow window{};
        window.Width = width;
        window.Height = height;
        DCSetOutputWindow(&camera_, &window);
    }
    ~CameraSession()
    {
        DCCloseCamera(&camera_);
        DCCloseDriver(&driver_);
    }
    CameraSession(const CameraSession &) = delete;
    CameraSession &operator=(const CameraSession &) = delete;

    DCCameraInfo *camera() { return &camera_; }

private:
    DCDriverInfo driver_{};
    DCCameraInfo camera_{};
};
