#include "viewing/PreviewDevelop.h"

#include "base/Errors.h"
#include "picture/DCSubSrc.h"
#include "viewing/BitmapImage.h"

#include <exception>
#include <new>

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

PreviewPicture Develop(const QString &path, const UDefSub &profile)
{
    PreviewPicture result;
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    uint32_t size = 0;
    DevelopmentFailure failure; // one reason, not a box per failing call
    DevelopedBytes pixels;
    try {
        pixels = DevelopToBitmap(path, profile, pictInfo, shotInfo, fileHeader, infoHeader, size, PreviewProgress);
    } catch (const PictureReadError &error) {
        ReleaseThumbnail(pictInfo);
        result.fault = error.reason();
        return result;
    }
    ReleaseThumbnail(pictInfo);
    if (!pixels) {
        result.stopped = true;
    } else if (failure.Failed()) {
        result.fault = failure.Reason();
    } else {
        result.image = ImageFromBitmap(fileHeader, infoHeader, pixels.get(), size);
        if (result.image.isNull()) result.fault = QStringLiteral("画像を表示できる形にできませんでした");
    }
    return result;
}

} // namespace

PreviewPicture DevelopForPreview(const QString &path, const UDefSub &profile, const PreviewStop &stop)
{
    const StopInForce inForce(stop);
    try {
        return Develop(path, profile);
    } catch (const PictarnError &error) {
        return {{}, error.message(), false};
    } catch (const std::bad_alloc &) {
        return {{}, QStringLiteral("ﾒﾓﾘが不足しています"), false};
    }
}
