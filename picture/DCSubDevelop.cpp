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

// Runs one development on the file's own bytes of name; a file it cannot
// read is reported with the path as the program holds it.
template <typename Develop>
DevelopedBytes OnFile(const QString &path, Develop develop)
{
    try {
        return develop(FileNameBytes(path).toStdString());
    } catch (const FileError &error) {
        throw PictureReadError(error, path);
    }
}

} // namespace

DevelopedBytes DevelopToBitmap(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                               BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                               DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToBitmap(file, profile, pictInfo, shotInfo, fileHeader, infoHeader, size, progress,
                                  ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToJpeg(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                             uint32_t &size, DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToJpeg(file, profile, pictInfo, shotInfo, size, progress, ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToDng(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                            uint32_t &size, DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToDng(file, profile, pictInfo, shotInfo, size, progress, ReportDevelopmentFailure);
    });
}
