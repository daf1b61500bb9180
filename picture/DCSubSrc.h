// Reading KDC pictures (information, shooting data, thumbnail) and
// developing them through the camera library.
#pragma once

#include "picture/BmpFileImage.h"
#include "picture/DCLibSrc.h"
#include "picture/DevelopKdc.h"
#include "base/Errors.h"
#include "settings/RegUnit.h"

#include <QString>
#include <cstdint>
#include <memory>

// Reads the KDC file at path. True when the library reads a DC120 picture:
// pictInfo, shotInfo and the two thumbnail BMP headers are then filled and
// pictInfo.Thumbnail points at a new 14400-byte pixel buffer that the caller
// releases with ReleaseThumbnail. False (Thumbnail null, the records as they
// were) otherwise; a failing library call is then shown in one error box.
// Throws InOutError when the file cannot be read.
bool ReadPictureInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                     BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader);
// The same without a word to the user, for reading many files (a listing):
// no box and no exception for the file; when false, reason says in Japanese
// why the file gives no picture (cannot be read, empty, damaged or cut
// short, another camera's, the library's status).
// (A name of its own: callers take ReadPictureInfo's type with decltype.)
bool TryReadPictureInfo(const QString &path, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                        BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, QString &reason);
void ReleaseThumbnail(DCPictInfo &pictInfo);

// A picture to develop: its path, and the batch's read-ahead when the batch
// started it there. Made from a path alone (read when developed), and taken
// for its path by a developer that reads nothing ahead (a test's).
struct PictureSource {
    PictureSource(const QString &path, PictureReadAhead *ahead = nullptr) : path(path), ahead(ahead) {}
    operator const QString &() const { return path; }

    QString path;
    PictureReadAhead *ahead;
};

// Develops the KDC file at path with the profile. Returns the pixel bytes
// (24-bit, bottom row first; size set to their count) or, for JPEG, the JPEG
// file image (size set to its length); null when progress asked to stop.
// A failing library call is told to the DevelopmentFailure in force (or shown
// in an error box without one) and the work goes on.
// Throws PictureReadError when the file cannot be read.
DevelopedBytes DevelopToBitmap(const PictureSource &picture, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                               BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                               DCProgressProc progress);
DevelopedBytes DevelopToJpeg(const PictureSource &picture, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                             uint32_t &size, DCProgressProc progress);
// The picture's sensor samples as a DNG file image (size set to its length);
// the profile's size, rotation and white balance do not apply.
DevelopedBytes DevelopToDng(const PictureSource &picture, UDefSub profile, DCPictInfo &pictInfo, DCShotInfo &shotInfo,
                            uint32_t &size, DCProgressProc progress);

// A KDC file the developer could not read (its type tells a run which side
// failed; error() and reason() say how).
class PictureReadError : public InOutError {
public:
    using InOutError::InOutError;
};

// A library call's status other than DC_OK shown in the error box as its
// reason in Japanese (LibraryStatusText), followed by ": " and the file's
// name when one is given; reading or the work goes on. The call's name and
// the status number go to standard error only, for whoever reports the fault.
void ShowLibraryStatus(const char *operation, DCStatus status, const QString &path = {});

// How the developments report a failing library call: to the innermost
// DevelopmentFailure in force, else in the error box of ShowLibraryStatus.
// A test's developer reports its failures the same way.
void ReportDevelopmentFailure(const char *operation, DCStatus status);

// While it exists, failing library calls of developments are kept instead of
// shown: a run reports one reason per picture, however many calls failed
// for it (a truncated picture fails in several). One per development, on
// the thread that develops (each thread has its own).
class DevelopmentFailure {
public:
    DevelopmentFailure();
    ~DevelopmentFailure();
    DevelopmentFailure(const DevelopmentFailure &) = delete;
    DevelopmentFailure &operator=(const DevelopmentFailure &) = delete;

    bool Failed() const { return status_ != DC_OK; }
    // The first failing call's status, and its reason in Japanese.
    DCStatus Status() const { return status_; }
    QString Reason() const;

private:
    friend void ReportDevelopmentFailure(const char *, DCStatus);
    DCStatus status_ = DC_OK;
    DevelopmentFailure *outer_;
};
