// Developing a KDC file for the program: its paths and profiles handed to
// the Qt-free development (DevelopKdc.h), each failing library call shown in
// an error box "<call>[<status>]" while the work goes on.
#include "picture/DCSubSrc.h"

#include "platform/Errors.h"
#include "platform/FileNameBytes.h"
#include "platform/MessageBox.h"

#include <string>

namespace {

unsigned failuresReported = 0;

} // namespace

void ReportDevelopmentFailure(const char *operation, DCStatus status)
{
    ++failuresReported;
    ShowLibraryStatus(operation, status);
}

unsigned DevelopmentFailureCount()
{
    return failuresReported;
}

namespace {

DevelopSettings SettingsOf(const UDefSub &profile)
{
    DevelopSettings s;
    s.OutPutWidth = profile.OutPutWidth;
    s.RotateAngle = profile.RotateAngle;
    s.WhiteBalance = profile.WhiteBalance;
    s.WBManualR = profile.WBManualR;
    s.WBManualG = profile.WBManualG;
    s.WBManualB = profile.WBManualB;
    s.OutPutMode = profile.OutPutMode;
    return s;
}

// Runs one development on the file's own bytes of name; a file it cannot
// read is reported with the path as the program shows it.
template <typename Develop>
DevelopedBytes OnFile(const QString &path, Develop develop)
{
    try {
        return develop(FileNameBytes(path).toStdString());
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}

} // namespace

DevelopedBytes DevelopToBitmap(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                               BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                               DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToBitmap(file, SettingsOf(profile), pictInfo, shotInfo, fileHeader, infoHeader, size, progress,
                                  ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToJpeg(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                             uint32_t &size, DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToJpeg(file, SettingsOf(profile), pictInfo, shotInfo, size, progress,
                                ReportDevelopmentFailure);
    });
}

DevelopedBytes DevelopToDng(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                            uint32_t &size, DCProgressProc progress)
{
    return OnFile(path, [&](const std::string &file) {
        return DevelopKdcToDng(file, SettingsOf(profile), pictInfo, shotInfo, size, progress, ReportDevelopmentFailure);
    });
}
