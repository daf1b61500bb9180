// Every library status is checked: a failure is handed to the caller's
// handler and the work goes on; only a stop asked through the progress
// callback ends it, quietly.
#include "picture/DevelopKdc.h"

#include "base/OutputSizes.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kProgressBitmap = 10;
constexpr int32_t kProgressJpeg = 20;
constexpr int32_t kProgressDng = 30;

struct Prepared {
    std::vector<uint8_t> file;
    DCNativePicture picture{};
    DCOutputWindow window{};
    PictureHandle handle;
};

// Steps shared by both entry points, up to the processing call.
Prepared Prepare(ReadPicture &&read, const DevelopSettings &settings, DCPictInfo &pictInfo,
                 DCShotInfo &shotInfo, const LibraryFailureHandler &failed)
{
    const auto check = [&](DCStatus status, const char *operation) {
        if (status != DC_OK) failed(operation, status);
    };
    pictInfo.Thumbnail = nullptr;
    Prepared p;
    // A file too large to be a DC120 picture is not read: the library is
    // handed nothing and says so in its statuses.
    if (read.image) p.file = std::move(*read.image);
    p.picture.Data = p.file.data();
    p.picture.Size = uint32_t(p.file.size());

    int32_t type = 0;
    check(DCGetNativeCameraType(&CameraInfo, &p.picture, &type), "DCGetCameraType");
    DCOutputWindow none{};
    check(DCSetOutputWindow(&CameraInfo, &none), "DCSetOutputWindow");

    std::memset(&pictInfo, 0, sizeof pictInfo);
    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    check(DCGetNativePictInfo(&CameraInfo, &p.picture, 1, &pictInfo, &shotInfo), "DCGetPictInfo");

    p.window.Width = uint16_t(uint32_t(settings.OutPutWidth) & 0xFFFF);
    p.window.Height = uint16_t(OutputHeightFor(settings.OutPutWidth));
    check(DCSetOutputWindow(&CameraInfo, &p.window), "DCSetOutputWindow");

    DCImageProcessing processing{};
    check(DCGetImageProcessing(&CameraInfo, &processing), "DCGetImageProcessing");
    processing.Enable0 = 1;
    processing.Rotation = settings.RotateAngle;
    processing.Enable8 = 1;
    processing.Enable12 = 1;
    processing.WhiteBalanceMode = settings.WhiteBalance;
    processing.ManualGainR = settings.WBManualR;
    processing.ManualGainG = settings.WBManualG;
    processing.ManualGainB = settings.WBManualB;
    check(DCSetImageProcessing(&CameraInfo, &processing), "DCSetImageProcessing");

    std::memset(&pictInfo, 0, sizeof pictInfo);
    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    check(DCGetNativePictInfo(&CameraInfo, &p.picture, 0, &pictInfo, &shotInfo), "DCGetPictInfo");
    // Opened ahead (and unpacked) in a batch; a failure to open is the
    // development's status.
    p.handle = read.handle ? std::move(read.handle) : PictureHandle::Open(CameraInfo, p.file);
    return p;
}

} // namespace

DevelopedBytes DevelopKdcToBitmap(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                                  DCShotInfo &shotInfo, BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader,
                                  uint32_t &size, DCProgressProc progress, const LibraryFailureHandler &failed)
{
    Prepared p = Prepare(std::move(picture), settings, pictInfo, shotInfo, failed);

    size = uint32_t(p.window.Width) * p.window.Height * 3;
    DevelopedBytes pixels = ZeroFilledBytes(size);
    DCProgress report{progress, kProgressBitmap};

    const DCStatus status = p.handle.Develop(nullptr, nullptr, {pixels.get(), size}, &report);
    if (status == DC_ERR_STOPPED) return nullptr;
    if (status != DC_OK) failed("DCProcNativePicture", status);

    switch (settings.RotateAngle) {
    case 0:
    case 2: FillBitmapHeaders(p.window.Width, p.window.Height, size, fileHeader, infoHeader); break;
    case 1:
    case 3: FillBitmapHeaders(p.window.Height, p.window.Width, size, fileHeader, infoHeader); break;
    default: FillBitmapHeaders(0, 0, size, fileHeader, infoHeader); break; // an unknown rotation: 0 x 0
    }
    return pixels;
}

DevelopedBytes DevelopKdcToJpeg(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                                DCShotInfo &shotInfo, uint32_t &size, DCProgressProc progress,
                                const LibraryFailureHandler &failed)
{
    Prepared p = Prepare(std::move(picture), settings, pictInfo, shotInfo, failed);

    // The uncompressed size bounds the JPEG; the part it leaves stays zero.
    // In a run of conversions the buffer is the last picture's.
    size = uint32_t(p.window.Width) * p.window.Height * 3;
    DevelopedBytes jpeg = ReusedBytes(size);
    jpeg.get_deleter().written = size; // until the library says how much it wrote
    DCProgress report{progress, kProgressJpeg};

    const DCStatus status =
        p.handle.DevelopJpeg(nullptr, nullptr, settings.OutPutMode - 1, {jpeg.get(), size}, size, &report);
    if (status == DC_OK) jpeg.get_deleter().written = size;
    if (status == DC_ERR_STOPPED) return nullptr;
    if (status != DC_OK) failed("DCProcNativePictureAsJPEG", status);
    return jpeg;
}

DevelopedBytes DevelopKdcToDng(ReadPicture picture, const DevelopSettings &settings, DCPictInfo &pictInfo,
                               DCShotInfo &shotInfo, uint32_t &size, DCProgressProc progress,
                               const LibraryFailureHandler &failed)
{
    Prepared p = Prepare(std::move(picture), settings, pictInfo, shotInfo, failed);

    size = DC_DNG_MAX_BYTES;
    DevelopedBytes dng = ZeroFilledBytes(size);
    DCProgress report{progress, kProgressDng};

    const DCStatus status = p.handle.DevelopDng({dng.get(), size}, size, &report);
    if (status == DC_ERR_STOPPED) return nullptr;
    if (status != DC_OK) failed("DCProcNativePictureAsDNG", status);
    return dng;
}
