// The camera library as Pictarn sees it: its C interface and the one driver
// and camera record opened at start-up and used by every picture access.
#pragma once

#include <dc120.h>

extern DCDriverInfo DriverInfo;
extern DCCameraInfo CameraInfo;
