// Developing a KDC file for the program: its paths and profiles handed to
// the Qt-free development (DevelopKdc.h), each failing library call shown in
// an error box "<call>[<status>]" while the work goes on.
#include "picture/DCSubSrc.h"

#include "platform/Errors.h"
#include "platform/FileNameBytes.h"
#include "platform/MessageBox.h"

namespace {

unsigned failuresReported = 0;

} // namespace

void ReportDevelopmentFailure(const char *operation, DCStatus status)
{
    ++failuresReported;
    MessageDlg(QString::asprintf("%s[%d]", operation, int(status)), MsgType::Error, mbOK);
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

} // namespace

DevelopedBytes DevelopToBitmap(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                               BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                               DCProgressProc progress)
{
    try {
        return DevelopKdcToBitmap(FileNameBytes(path).toStdString(), SettingsOf(profile), pictInfo, shotInfo,
                                  fileHeader, infoHeader, size, progress, ReportDevelopmentFailure);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}

DevelopedBytes DevelopToJpeg(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                             uint32_t &size, DCProgressProc progress)
{
    try {
        return DevelopKdcToJpeg(FileNameBytes(path).toStdString(), SettingsOf(profile), pictInfo, shotInfo, size,
                                progress, ReportDevelopmentFailure);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}

DevelopedBytes DevelopToDng(const QString &path, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                            uint32_t &size, DCProgressProc progress)
{
    try {
        return DevelopKdcToDng(FileNameBytes(path).toStdString(), SettingsOf(profile), pictInfo, shotInfo, size,
                               progress, ReportDevelopmentFailure);
    } catch (const FileError &error) {
        throw InOutError(error, path);
    }
}
