// The preview develops on a thread of its own through a picture handle and a
// camera record of that thread: nothing it does touches the program's shared
// camera record, so the rest of the program may use the library meanwhile.
#include "viewing/PreviewDevelop.h"

#include "base/Errors.h"
#include "base/OutputSizes.h"
#include "disk/FileNameBytes.h"
#include "picture/DCSubSrc.h"
#include "picture/LibraryStatusText.h"
#include "picture/PictureHandle.h"
#include "picture/PictureReadAhead.h"
#include "viewing/BitmapImage.h"

#include <QCoreApplication>

#include <exception>
#include <new>
#include <vector>

namespace {

// The library's progress callback carries no pointer of ours: the stop of the
// development running on this thread.
thread_local const PreviewStop *runningStop = nullptr;

int32_t PreviewProgress(int32_t, int32_t, int32_t, int32_t)
{
    return runningStop && *runningStop && (*runningStop)() ? 0 : 1;
}

class StopInForce {
public:
    explicit StopInForce(const PreviewStop &stop) : outer_(runningStop) { runningStop = &stop; }
    ~StopInForce() { runningStop = outer_; }
    StopInForce(const StopInForce &) = delete;
    StopInForce &operator=(const StopInForce &) = delete;

private:
    const PreviewStop *outer_;
};

bool StopAsked()
{
    return runningStop && *runningStop && (*runningStop)();
}

// The calling thread's own camera record, opened on its first development
// and closed when the thread ends. Handles only need it to be open: every
// development passes its size and settings itself.
class ThreadCamera {
public:
    ThreadCamera()
    {
        const uint16_t version = DC_INTERFACE_VERSION;
        camera_.Driver = &driver_;
        driverOpen_ = (status_ = DCOpenDriver(&version, &driver_)) == DC_OK;
        if (driverOpen_) status_ = DCOpenCamera(&camera_);
        cameraOpen_ = status_ == DC_OK;
    }
    ~ThreadCamera()
    {
        if (cameraOpen_) DCCloseCamera(&camera_);
        if (driverOpen_) DCCloseDriver(&driver_);
    }
    ThreadCamera(const ThreadCamera &) = delete;
    ThreadCamera &operator=(const ThreadCamera &) = delete;

    DCCameraInfo &Camera() { return camera_; }
    DCStatus Status() const { return status_; }

private:
    DCDriverInfo driver_{};
    DCCameraInfo camera_{};
    DCStatus status_ = DC_OK;
    bool driverOpen_ = false;
    bool cameraOpen_ = false;
};

ThreadCamera &CameraOfThisThread()
{
    thread_local ThreadCamera camera;
    return camera;
}

PreviewPicture Fault(const QString &reason)
{
    return {{}, reason, false};
}

// The settings of a profile as the library takes them with each development:
// the same size, turn and white balance the conversions develop with, so the
// preview shows the bytes a conversion would write.
DCImageProcessing ProcessingOf(const UDefSub &profile)
{
    DCImageProcessing processing{};
    processing.Enable0 = 1;
    processing.Rotation = profile.RotateAngle;
    processing.Enable8 = 1;
    processing.Enable12 = 1;
    processing.WhiteBalanceMode = profile.WhiteBalance;
    processing.ManualGainR = profile.WBManualR;
    processing.ManualGainG = profile.WBManualG;
    processing.ManualGainB = profile.WBManualB;
    return processing;
}

PreviewPicture Develop(const QString &path, const UDefSub &profile)
{
    ThreadCamera &camera = CameraOfThisThread();
    if (camera.Status() != DC_OK) return Fault(LibraryStatusText(camera.Status()));

    ReadPicture read;
    try {
        read = ReadPictureFile(FileNameBytes(path).toStdString());
    } catch (const FileError &error) {
        return Fault(PictureReadError(error, path).reason());
    }
    // A file too large to be a DC120 picture was left unread: the library,
    // handed nothing, says it is not one.
    const std::vector<uint8_t> none;
    PictureHandle picture = PictureHandle::Open(camera.Camera(), read.image ? *read.image : none);
    read.image.reset(); // the handle keeps what it needs
    if (!picture) return Fault(LibraryStatusText(picture.Status()));
    // Unpacked first, so a step away during the unpacking drops the picture
    // before its development starts; a picture that cannot be unpacked fails
    // in the development below, with its status.
    picture.Unpack();
    if (StopAsked()) return {{}, {}, true};

    DCOutputWindow window{};
    window.Width = uint16_t(uint32_t(profile.OutPutWidth) & 0xFFFF);
    window.Height = uint16_t(OutputHeightFor(profile.OutPutWidth));
    const DCImageProcessing processing = ProcessingOf(profile);
    const uint32_t size = uint32_t(window.Width) * window.Height * 3;
    std::vector<uint8_t> pixels(size);
    const DCProgress report{PreviewProgress, 10};
    const DCStatus status = picture.Develop(&window, &processing, pixels, &report);
    if (status == DC_ERR_STOPPED) return {{}, {}, true};
    if (status != DC_OK) return Fault(LibraryStatusText(status));

    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    switch (profile.RotateAngle) {
    case 0:
    case 2: FillBitmapHeaders(window.Width, window.Height, size, fileHeader, infoHeader); break;
    case 1:
    case 3: FillBitmapHeaders(window.Height, window.Width, size, fileHeader, infoHeader); break;
    default: FillBitmapHeaders(0, 0, size, fileHeader, infoHeader); break; // an unknown turn: nothing to show
    }
    PreviewPicture result;
    result.image = ImageFromBitmap(fileHeader, infoHeader, pixels.data(), size);
    if (result.image.isNull()) result.fault = QCoreApplication::translate("PreviewDevelop", "画像を表示できる形にできませんでした");
    return result;
}

} // namespace

PreviewPicture DevelopForPreview(const QString &path, const UDefSub &profile, const PreviewStop &stop)
{
    const StopInForce inForce(stop);
    try {
        return Develop(path, profile);
    } catch (const PictarnError &error) {
        return Fault(error.message());
    } catch (const std::bad_alloc &) {
        return Fault(QCoreApplication::translate("PreviewDevelop", "ﾒﾓﾘが不足しています"));
    }
}
