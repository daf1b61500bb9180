// A picture developed at a thumbnail's size through the camera library's
// quick small-size path (the one file managers' thumbnails use), on any
// thread: each developer holds camera records of its own, and opens each
// picture as a handle on them.
#pragma once

#include "picture/DCLibSrc.h"

#include <cstdint>
#include <string>
#include <vector>

class ThumbnailDeveloper {
public:
    ThumbnailDeveloper();
    ~ThumbnailDeveloper();
    ThumbnailDeveloper(const ThumbnailDeveloper &) = delete;
    ThumbnailDeveloper &operator=(const ThumbnailDeveloper &) = delete;

    // The KDC file at path (local 8-bit bytes) as width x height 24-bit
    // red-green-blue rows, top to bottom; empty when the file cannot be read
    // or developed. Nothing is shown or thrown: a missing thumbnail is all a
    // failure costs.
    std::vector<uint8_t> Develop(const std::string &path, int width, int height);

private:
    DCDriverInfo driver_{};
    DCCameraInfo camera_{};
    bool open_ = false;
};
