// The batch conversion run: every selected picture row, in list order, is
// developed with its profile and written as a BMP, JPEG or DNG file into the
// destination folder.
#pragma once

#include "conversion/PictureRows.h"
#include "picture/DCSubSrc.h"

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

// The developer a run calls; the picture developer unless a test or a
// benchmark puts another in.
struct PictureDeveloper {
    std::function<decltype(DevelopToBitmap)> toBitmap = DevelopToBitmap;
    std::function<decltype(DevelopToJpeg)> toJpeg = DevelopToJpeg;
    std::function<decltype(DevelopToDng)> toDng = DevelopToDng;
};

// The developer the conversion command uses: the picture developer unless a
// test or a benchmark put another in. Returns the previous one.
PictureDeveloper SetConversionDeveloper(PictureDeveloper developer);
const PictureDeveloper &ConversionDeveloper();

// Runs the conversion after the destination was confirmed: reloads the
// profiles, opens the progress dialog and converts every selected row.
// folderText gives the destination folder text, read again for each picture.
// The per-file dialog SetCnvSDlg must exist. Whatever ends the run, the
// progress dialog is released and the status text is "Ready"; failures
// propagate to the caller after that.
void RunBatchConversion(PictureRows &source, const std::function<QString()> &folderText,
                        const PictureDeveloper &developer = {});
