// The head of a KDC file, as far as the camera library needs it for the
// picture's type, information and thumbnail (never the picture data).
#pragma once

#include "picture/DCLibSrc.h"
#include "picture/KdcFileImage.h"

#include <optional>
#include <string>

// Reads the head of the file at path, grown while the library asks for more.
// Nothing for a file too large to be a DC120 picture (left unread); throws
// FileError when the file cannot be read.
std::optional<KdcFileHead> ReadNativeHead(const std::string &path, DCCameraInfo &camera);

// The head described for the library's type and information calls.
DCNativePicture NativeHead(const KdcFileHead &head);
