// Reading a KDC picture's information, shooting data and thumbnail through
// the camera library.
#include "picture/DCSubSrc.h"

#include "picture/NativeHead.h"
#include "picture/ThumbnailBitmap.h"
#include "platform/Errors.h"
#include "platform/FileNameBytes.h"
#include "platform/MessageBox.h"

namespace {

// A failing library call is shown at once and reading goes on.
void reportStatus(const char *operation, DCStatus status)
{
    if (status != DC_OK)
        MessageDlg(QStringLiteral("%1[%2]").arg(QLatin1String(operation)).arg(int(status)), MsgType::Error, mbOK);
}

} // namespace

bool ReadPictureInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo, BitmapFileHeader &fileHeader,
                     BitmapInfoHeader &infoHeader)
{
    pictInfo.Thumbnail = nullptr;

    // Only the file's head is read, as far as the library needs it for the
    // type, the information and the thumbnail; a file larger than any DC120
    // picture is not read at all.
    std::optional<KdcFileHead> head;
    try {
        head = ReadNativeHead(FileNameBytes(path).toStdString(), CameraInfo);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
    if (!head) return false;
    const DCNativePicture picture = NativeHead(*head);

    const DCOutputWindow window{};
    reportStatus("DCSetOutputWindow", DCSetOutputWindow(&CameraInfo, &window));

    int32_t type = 0;
    reportStatus("DCGetCameraType", DCGetNativeCameraType(&CameraInfo, &picture, &type));
    if (type != DC_CAMERA_DC120) return false;

    pictInfo = DCPictInfo{};
    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    pictInfo.Thumbnail = new uint8_t[DC_THUMB_BYTES]();

    reportStatus("DCGetPictInfo", DCGetNativePictInfo(&CameraInfo, &picture, 1, &pictInfo, &shotInfo));

    FillThumbnailHeaders(fileHeader, infoHeader);
    return true;
}

void ReleaseThumbnail(DCPictInfo &pictInfo)
{
    delete[] pictInfo.Thumbnail;
    pictInfo.Thumbnail = nullptr;
}
