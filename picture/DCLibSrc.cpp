/*
 * Defines the shared driver and camera records, each value-initialized at start.
 */
#include "picture/DCLibSrc.h"

DCDriverInfo DriverInfo{};
DCCameraInfo CameraInfo{};
