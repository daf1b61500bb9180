// Reading a KDC picture's information, shooting data and thumbnail through
// the camera library.
#include "picture/DCSubSrc.h"

#include "picture/BmpFileImage.h"
#include "picture/LibraryStatusText.h"
#include "picture/NativeHead.h"
#include "base/Errors.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#include <optional>

void ShowLibraryStatus(const char *operation, DCStatus status, const QString &path)
{
    if (status == DC_OK) return;
    std::fprintf(stderr, "pictarn: %s[%d]\n", operation, int(status));
    QString text = LibraryStatusText(status);
    if (!path.isEmpty()) text += QStringLiteral(": ") + FileNameShown(path);
    MessageDlg(text, MsgType::Error, mbOK);
}

namespace {

// Why a read gave no picture: nothing (it did), the file could not be read,
// a library call failed, or the file is no DC120 picture.
struct ReadFault {
    enum Kind { None, File, Library, NotDc120 } kind = None;
    QString reason;              // for the user, for every kind but None
    std::optional<FileError> fileError;
    const char *call = nullptr;  // Library: the failing call
    DCStatus status = DC_OK;
};

QString NotDc120Reason(const KdcFileHead &head, int32_t type)
{
    if (head.fileSize == 0) return QCoreApplication::translate("DCSubSrc", "ﾌｧｲﾙが空です(0 ﾊﾞｲﾄ)");
    if (type == DC_CAMERA_DC50)
        return QCoreApplication::translate("DCSubSrc", "DC50で撮影された画像です(DC120の画像ではありません)");
    return LibraryStatusText(DC_ERR_NOT_A_PICTURE);
}

// The reading itself. On a fault the records are left alone (Thumbnail
// null) and fault says what happened; the first failing library call ends
// the read, since the next ones would only fail on its account.
bool ReadInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo, BitmapFileHeader &fileHeader,
              BitmapInfoHeader &infoHeader, ReadFault &fault)
{
    pictInfo.Thumbnail = nullptr;
    const auto libraryFault = [&fault](const char *call, DCStatus status) {
        fault.kind = ReadFault::Library;
        fault.call = call;
        fault.status = status;
        fault.reason = LibraryStatusText(status);
        return false;
    };

    // Only the file's head is read, as far as the library needs it for the
    // type, the information and the thumbnail; a file larger than any DC120
    // picture is not read at all.
    std::optional<KdcFileHead> head;
    try {
        head = ReadNativeHead(FileNameBytes(path).toStdString(), CameraInfo);
    } catch (const FileError &error) {
        fault.kind = ReadFault::File;
        fault.reason = FileErrorReason(error);
        fault.fileError.emplace(error);
        return false;
    }
    if (!head) {
        fault.kind = ReadFault::NotDc120;
        fault.reason = QCoreApplication::translate("DCSubSrc", "DC120の画像にしては大きすぎるﾌｧｲﾙです");
        return false;
    }
    const DCNativePicture picture = NativeHead(*head);

    const DCOutputWindow window{};
    if (const DCStatus status = DCSetOutputWindow(&CameraInfo, &window); status != DC_OK)
        return libraryFault("DCSetOutputWindow", status);

    int32_t type = 0;
    if (const DCStatus status = DCGetNativeCameraType(&CameraInfo, &picture, &type); status != DC_OK)
        return libraryFault("DCGetCameraType", status);
    if (type != DC_CAMERA_DC120) {
        fault.kind = ReadFault::NotDc120;
        fault.reason = NotDc120Reason(*head, type);
        return false;
    }

    CameraInfo.CameraType = type;
    CameraInfo.CameraType2 = type;
    // Filled into copies: a picture the library reads only half of leaves
    // the caller's records as they were.
    DCPictInfo info{};
    DCShotInfo shot{};
    auto thumbnail = std::make_unique<uint8_t[]>(DC_THUMB_BYTES);
    info.Thumbnail = thumbnail.get();
    if (const DCStatus status = DCGetNativePictInfo(&CameraInfo, &picture, 1, &info, &shot); status != DC_OK)
        return libraryFault("DCGetPictInfo", status);

    pictInfo = info;
    pictInfo.Thumbnail = thumbnail.release();
    shotInfo = shot;
    FillThumbnailHeaders(fileHeader, infoHeader);
    return true;
}

} // namespace

bool ReadPictureInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo, BitmapFileHeader &fileHeader,
                     BitmapInfoHeader &infoHeader)
{
    ReadFault fault;
    if (ReadInfo(path, pictInfo, shotInfo, fileHeader, infoHeader, fault)) return true;
    if (fault.kind == ReadFault::File) throw InOutError(*fault.fileError, path);
    if (fault.kind == ReadFault::Library) ShowLibraryStatus(fault.call, fault.status, path);
    return false;
}

bool TryReadPictureInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                        BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, QString &reason)
{
    ReadFault fault;
    const bool read = ReadInfo(path, pictInfo, shotInfo, fileHeader, infoHeader, fault);
    reason = fault.reason;
    return read;
}

void ReleaseThumbnail(DCPictInfo &pictInfo)
{
    delete[] pictInfo.Thumbnail;
    pictInfo.Thumbnail = nullptr;
}
