// Developing a KDC file for the program: its paths and profiles handed to
// the Qt-free development (DevelopKdc.h). A failing library call goes to the
// run's DevelopmentFailure, so that a picture gets one reason, not a box per
// call; outside a run it is shown in an error box and the work goes on.
#include "picture/DCSubSrc.h"

#include "picture/LibraryStatusText.h"
#include "base/Errors.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"

#include <string>
#include <utility>

namespace {

// Per thread: the preview develops its next pictures on a thread of its own.
thread_local DevelopmentFailure *innermost = nullptr;

} // namespace

DevelopmentFailure::DevelopmentFailure() : outer_(innermost)
{
    innermost = this;
}

DevelopmentFailure::~DevelopmentFailure()
{
    innermost = outer_;
}

QString DevelopmentFailure::Reason() const
{
    return LibraryStatusText(status_);
}

void ReportDevelopmentFailure(const char *operation, DCStatus status)
{
    if (status == DC_OK) return;
    if (innermost) {
        if (!innermost->Failed()) innermost->status_ = status; // the first call that failed says why
        return;
    }
    ShowLibraryStatus(operation, status);
}

namespace {

// Runs one development on the picture read (by the file's own bytes of
// name, or ahead); a file that cannot be read is reported with the path as
// the program holds it.
template <typename Develop>
DevelopedBytes OnFile(const PictureSource &source, Develop develop)
{
    try {
        const std::string file = FileNameBytes(source.path).toStdString();
        return develop(source.ahead ? source.ahead->Take(file) : ReadPictureFile(file));
    } catch (const FileError &error) {
        throw PictureReadError(error, source.path);
    }
}

} // namespace

DevelopedBytes DevelopToBitmap(const PictureSource &source, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                               BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                               DCProgressProc progress)
{
    return OnFile(source, [&](ReadPicture picture) {
        return DevelopKdcToBitmap(std::move(picture), profile, pictInfo, shotInfo, fileHeader, infoHeader, size, progress,
                                  ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToJpeg(const PictureSource &source, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                             uint32_t &size, DCProgressProc progress)
{
    return OnFile(source, [&](ReadPicture picture) {
        return DevelopKdcToJpeg(std::move(picture), profile, pictInfo, shotInfo, size, progress,
                                ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToDng(const PictureSource &source, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                            uint32_t &size, DCProgressProc progress)
{
    return OnFile(source, [&](ReadPicture picture) {
        return DevelopKdcToDng(std::move(picture), profile, pictInfo, shotInfo, size, progress, ReportDevelopmentFailure);
    });
}
