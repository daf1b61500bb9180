// Developing a KDC file through the camera library: to bitmap pixels with
// their two BMP headers, or to a JPEG file image. Every library status is
// checked: a failure is shown in an error box and the work goes on; only a
// stop asked through the progress callback ends it, quietly.
#include "picture/DCSubSrc.h"

#include "picture/KdcFileImage.h"
#include "platform/MessageBox.h"

#include <cstring>
#include <vector>

namespace {

constexpr int32_t kProgressBitmap = 10;
constexpr int32_t kProgressJpeg = 20;

void CheckStatus(DCStatus status, const char *operation)
{
    if (status != DC_OK) MessageDlg(QString::asprintf("%s[%d]", operation, int(status)), MsgType::Error, mbOK);
}

// Height for an output width; 0 for a width outside the four sizes.
uint16_t HeightFor(int32_t width)
{
    switch (width) {
    case 1280: return 960;
    case 960: return 720;
    case 640: return 480;
    case 320: return 240;
    default: return 0;
    }
}

struct Prepared {
    std::vector<uint8_t> file;
    DCNativePicture picture{};
    DCOutputWindow window{};
};

// Steps shared by both entry points, up to the processing call.
Prepared Prepare(const QString &path, const UDefSub &profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo)
{
    pictInfo.Thumbnail = nullptr;
    Prepared p;
    // A file too large to be a DC120 picture is not read: the library is
    // handed nothing and says so in its statuses.
    if (auto image = ReadKdcFileImage(path)) p.file = std::move(*image);
    p.picture.Data = p.file.data();
    p.picture.Size = uint32_t(p.file.size());

    int32_t type = 0;
    CheckStatus(DCGetNativeCameraType(&CameraInfo, &p.picture, &type), "DCGetCameraType");
    DCOutputWindow none{};
    CheckStatus(DCSetOutputWindow(&CameraInfo, &none), "DCSetOutputWindow");

    std::memset(&pictInfo, 0, sizeof pictInfo);
    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    CheckStatus(DCGetNativePictInfo(&CameraInfo, &p.picture, 1, &pictInfo, &shotInfo), "DCGetPictInfo");

    p.window.Width = uint16_t(uint32_t(profile.OutPutWidth) & 0xFFFF);
    p.window.Height = HeightFor(profile.OutPutWidth);
    CheckStatus(DCSetOutputWindow(&CameraInfo, &p.window), "DCSetOutputWindow");

    DCImageProcessing processing{};
    CheckStatus(DCGetImageProcessing(&CameraInfo, &processing), "DCGetImageProcessing");
    processing.Enable0 = 1;
    processing.Rotation = profile.RotateAngle;
    processing.Enable8 = 1;
    processing.Enable12 = 1;
    processing.WhiteBalanceMode = profile.WhiteBalance;
    processing.ManualGainR = profile.WBManualR;
    processing.ManualGainG = profile.WBManualG;
    processing.ManualGainB = profile.WBManualB;
    CheckStatus(DCSetImageProcessing(&CameraInfo, &processing), "DCSetImageProcessing");

    std::memset(&pictInfo, 0, sizeof pictInfo);
    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    CheckStatus(DCGetNativePictInfo(&CameraInfo, &p.picture, 0, &pictInfo, &shotInfo), "DCGetPictInfo");
    return p;
}

std::unique_ptr<uint8_t[]> ZeroFilled(uint32_t size)
{
    return std::make_unique<uint8_t[]>(size_t(size) + 1); // never a zero-length array
}

} // namespace

std::unique_ptr<uint8_t[]> DevelopToBitmap(const QString &path, UDefSub profile, DCPictInfo &pictInfo,
                                           DCShotInfo &shotInfo, BitmapFileHeader &fileHeader,
                                           BitmapInfoHeader &infoHeader, uint32_t &size, DCProgressProc progress)
{
    Prepared p = Prepare(path, profile, pictInfo, shotInfo);

    size = uint32_t(p.window.Width) * p.window.Height * 3;
    auto pixels = ZeroFilled(size);
    DCOutputBuffer output{};
    output.Data = pixels.get();
    output.Capacity = size;
    DCProgress report{progress, kProgressBitmap};

    const DCStatus status = DCProcNativePicture(&CameraInfo, &pictInfo, &p.picture, &output, &report);
    if (status == DC_ERR_STOPPED) return nullptr;
    CheckStatus(status, "DCProcNativePicture");

    switch (profile.RotateAngle) {
    case 0:
    case 2: FillBitmapHeaders(p.window.Width, p.window.Height, size, fileHeader, infoHeader); break;
    case 1:
    case 3: FillBitmapHeaders(p.window.Height, p.window.Width, size, fileHeader, infoHeader); break;
    default: FillBitmapHeaders(0, 0, size, fileHeader, infoHeader); break; // an unknown rotation: 0 x 0
    }
    return pixels;
}

std::unique_ptr<uint8_t[]> DevelopToJpeg(const QString &path, UDefSub profile, DCPictInfo &pictInfo,
                                         DCShotInfo &shotInfo, uint32_t &size, DCProgressProc progress)
{
    Prepared p = Prepare(path, profile, pictInfo, shotInfo);

    // The uncompressed size bounds the JPEG.
    size = uint32_t(p.window.Width) * p.window.Height * 3;
    auto jpeg = ZeroFilled(size);
    DCOutputBuffer output{};
    output.Data = jpeg.get();
    output.Capacity = size;
    DCProgress report{progress, kProgressJpeg};

    const DCStatus status = DCProcNativePictureAsJPEG(&CameraInfo, &pictInfo, profile.OutPutMode - 1, &size,
                                                      &p.picture, &output, &report);
    if (status == DC_ERR_STOPPED) return nullptr;
    CheckStatus(status, "DCProcNativePictureAsJPEG");
    return jpeg;
}
