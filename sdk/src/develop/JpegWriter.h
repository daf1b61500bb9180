// JPEG output through libjpeg(-turbo), with an EXIF segment.
//
// The picture is encoded as bands of whole MCU rows, each band an
// independent restart interval: bands are encoded at the same time on the
// worker threads (each by its own compressor, all with the same standard
// tables), and then joined into one baseline file with a DRI segment and
// RSTn markers between the bands, which every decoder understands. The
// result decodes exactly as a file encoded in one go (a restart only resets
// the DC predictors), at the cost of two bytes per band.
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

// Height of the setting's blocks of pixels (MCU): bands are made of whole ones.
int JpegMcuHeight(const JpegSetting &setting);

class JpegBandWriter {
public:
    // A picture of width x height in at most maxBands bands.
    JpegBandWriter(int width, int height, const JpegSetting &setting, int maxBands);
    // ... or in bands of `rows` rows each (the last may be shorter), `rows`
    // a multiple of JpegMcuHeight; not valid otherwise.
    struct BandRows {
        int rows;
    };
    JpegBandWriter(int width, int height, const JpegSetting &setting, BandRows bandRows);
    ~JpegBandWriter();
    JpegBandWriter(const JpegBandWriter &) = delete;
    JpegBandWriter &operator=(const JpegBandWriter &) = delete;

    // False when the size cannot be encoded.
    bool valid() const;
    int bands() const;
    int bandRows() const { return bandRows_; }
    // Encodes band `band` of `image` (the whole picture, or a window holding
    // at least the band's rows); different bands may be encoded at the same
    // time. The first band carries exifPayload
    // (may be empty) in an APP1 segment. False on failure.
    bool encodeBand(const Rgb8Image &image, int band, const std::vector<uint8_t> &exifPayload);

    enum class Joined { Done, TooSmall, Failed };
    // The complete file from all bands into out[0, capacity).
    Joined join(uint8_t *out, size_t capacity, size_t &length) const;

private:
    void plan(int rowsPerBand);
    struct Band;
    int width_, height_, bandRows_, bands_, mcusPerBand_;
    JpegSetting setting_;
    std::vector<std::unique_ptr<Band>> encoded_;
};

} // namespace dc120
