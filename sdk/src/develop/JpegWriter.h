// JPEG output through libjpeg, written straight into the caller's buffer,
// with an EXIF segment, a band of rows at a time so progress can be shown.
//
// Quality settings: 0 high: quality 95, full-resolution colour (4:4:4);
// 1 standard: quality 85, colour halved both ways (4:2:0); 2 snap: quality
// 70, 4:2:0. The sensor resolves colour at a quarter of its samples, so
// 4:2:0 loses little, while 95 at 4:4:4 keeps everything the picture has.
#pragma once

#include "develop/Images.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace dc120 {

struct JpegSetting {
    int quality;
    bool fullChroma;
};
// Nothing valid for settings outside 0-2.
bool JpegSettingFor(int qualitySetting, JpegSetting &out);

class JpegWriter {
public:
    // Writes into out[0, capacity).
    JpegWriter(uint8_t *out, size_t capacity);
    ~JpegWriter();
    JpegWriter(const JpegWriter &) = delete;
    JpegWriter &operator=(const JpegWriter &) = delete;

    // Starts a picture of width x height; exifPayload (may be empty) goes
    // into an APP1 segment. False on failure.
    bool begin(int width, int height, const JpegSetting &setting, const std::vector<uint8_t> &exifPayload);
    // The next rows of the picture, top first, [rowBegin, rowEnd) of image.
    bool writeRows(const Rgb8Image &image, int rowBegin, int rowEnd);
    // Completes the file. False on failure.
    bool finish();

    // True once the output did not fit in the buffer.
    bool overflowed() const;
    // Length of the complete file after a successful finish().
    size_t length() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace dc120
