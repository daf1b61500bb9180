#include "Unpackers.h"

#include <turbojpeg.h>

#include <memory>
#include <vector>

namespace dc120 {
namespace {

struct TjHandleDeleter {
    void operator()(void *handle) const { tjDestroy(handle); }
};

bool fail(std::string *error, const std::string &text)
{
    if (error) *error = text;
    return false;
}

} // namespace

void SwapWordBytes(std::span<const uint8_t> in, std::span<uint8_t> out)
{
    const size_t n = std::min(in.size(), out.size());
    size_t i = 0;
    for (; i + 1 < n; i += 2) {
        out[i] = in[i + 1];
        out[i + 1] = in[i];
    }
    if (i < n) out[i] = in[i];
}

bool UnpackJpegPacked(std::span<const uint8_t> data, CfaImage &out, std::string *error)
{
    std::vector<uint8_t> jpeg(data.size());
    SwapWordBytes(data, jpeg);

    std::unique_ptr<void, TjHandleDeleter> handle(tjInitDecompress());
    if (!handle) return fail(error, "cannot start the JPEG decoder");
    int width = 0, height = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(handle.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colourspace) != 0)
        return fail(error, std::string("picture data is not a JPEG stream: ") + tjGetErrorStr2(handle.get()));
    // Only a three-component 848 x 488 stream carries the sensor samples.
    if (width != kJpegPackedWidth || height != kJpegPackedHeight ||
        (colourspace != TJCS_YCbCr && colourspace != TJCS_RGB))
        return fail(error, "JPEG stream is not 848 x 488 with 3 components");

    std::vector<uint8_t> rgb(size_t(width) * height * 3);
    // A warning (such as a stream cut short) rejects the picture rather than
    // developing grey filler; scans are limited against crafted progressive streams.
    if (tjDecompress2(handle.get(), jpeg.data(), static_cast<unsigned long>(jpeg.size()), rgb.data(), width, 0,
                      height, TJPF_RGB, TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
        return fail(error, std::string("JPEG stream cannot be decoded: ") + tjGetErrorStr2(handle.get()));

    out.width = kSensorWidth;
    out.height = kSensorHeight;
    out.maxValue = 510;
    out.storedToSensor = colourspace == TJCS_YCbCr ? kJpegPackedToSensor : kSensorColours;
    out.samples.assign(size_t(kSensorWidth) * kSensorHeight, 0);
    // JPEG row i carries sensor rows 2i (G R) and 2i + 1 (B G): green is
    // doubled, red and blue are the sums of the pixel pair.
    for (int i = 0; i < height; ++i) {
        const uint8_t *pixel = rgb.data() + size_t(i) * width * 3;
        for (int c = 0; c < width; c += 2) {
            const uint8_t *p0 = pixel + size_t(c) * 3;
            const uint8_t *p1 = p0 + 3;
            out.at(2 * i, c) = uint16_t(p0[1] * 2);
            out.at(2 * i + 1, c + 1) = uint16_t(p1[1] * 2);
            out.at(2 * i, c + 1) = uint16_t(p0[0] + p1[0]);
            out.at(2 * i + 1, c) = uint16_t(p0[2] + p1[2]);
        }
    }
    return true;
}

} // namespace dc120
