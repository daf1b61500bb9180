// The batch conversion run: every selected picture row, in list order, is
// developed with its profile and written as a BMP, JPEG or DNG file into the
// destination folder.
#pragma once

#include "picture/DCSubSrc.h"

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

// What a run reads of the picture list and uses of the main window.
class ConversionSource {
public:
    virtual ~ConversionSource() = default;
    virtual int RowCount() const = 0;
    virtual bool RowSelected(int row) const = 0;
    virtual QString RowCaption(int row) const = 0;
    // 0 full path, 1 shooting date and time, 2 quality text.
    virtual QString RowSubItem(int row, int index) const = 0;
    virtual QImage RowThumbnail(int row) const = 0;
    virtual void SetStatusText(const QString &text) = 0;
    // Owner of the progress dialog.
    virtual QWidget *Owner() const = 0;
};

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
void RunBatchConversion(ConversionSource &source, const std::function<QString()> &folderText,
                        const PictureDeveloper &developer = {});
