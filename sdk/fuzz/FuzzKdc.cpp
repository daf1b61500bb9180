// libFuzzer target over the container parser and both unpackers. The first
// byte picks what the rest is fed to, so the JPEG-packed and uncompressed
// unpackers are also reached without a valid container around them.
#include "KdcPicture.h"
#include "ShotInfoMapping.h"
#include "Thumbnail.h"
#include "Unpackers.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0) return 0;
    const std::span<const uint8_t> rest(data + 1, size - 1);
    dc120::CfaImage cfa;
    switch (data[0] % 3) {
    case 0: {
        (void)dc120::DetectCameraType(rest);
        auto picture = dc120::ParseKdc(rest);
        if (!picture) break;
        DCPictInfo info{};
        DCShotInfo shot{};
        std::vector<uint8_t> thumb(DC_THUMB_BYTES);
        info.Thumbnail = thumb.data();
        dc120::FillShotTime(*picture, info);
        dc120::FillShotInfo(*picture, shot);
        dc120::ThumbnailToBgrBottomUp(picture->thumbnailRgb, info.Thumbnail);
        dc120::UnpackCfa(*picture, cfa);
        break;
    }
    case 1: dc120::UnpackJpegPacked(rest, cfa, nullptr); break;
    case 2: dc120::UnpackUncompressed(rest, cfa, nullptr); break;
    }
    return 0;
}
