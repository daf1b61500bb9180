// The batch conversion run: every selected picture row, in list order, is
// developed with its profile and written as a BMP, JPEG or DNG file into the
// destination folder.
#pragma once

#include "conversion/OutputFile.h"
#include "conversion/PictureRows.h"
#include "picture/DCSubSrc.h"

#include <QImage>
#include <QString>
#include <functional>

class QWidget;

// The developer a run calls, and how it writes an output file; the picture
// developer and the atomic writer unless a test or a benchmark puts others in
// (a writer that fails as a full disk does, say).
struct PictureDeveloper {
    std::function<decltype(DevelopToBitmap)> toBitmap = DevelopToBitmap;
    std::function<decltype(DevelopToJpeg)> toJpeg = DevelopToJpeg;
    std::function<decltype(DevelopToDng)> toDng = DevelopToDng;
    std::function<decltype(WriteFileAtomically)> write = WriteFileAtomically;
};

// The developer the conversion command uses: the picture developer unless a
// test or a benchmark put another in. Returns the previous one.
PictureDeveloper SetConversionDeveloper(PictureDeveloper developer);
const PictureDeveloper &ConversionDeveloper();

// Runs the conversion after the destination was confirmed: reloads the
// profiles, opens the progress dialog and converts the rows selected now, in
// list order, whatever is clicked meanwhile. folderText gives the destination
// folder text, read again for each picture. The per-file dialog SetCnvSDlg
// must exist.
//
// A picture that fails (unreadable, vanished, damaged, its file not
// written) goes into the run's account with its reason and the run goes on;
// a full or read-only destination, or one that is gone, ends the run. No
// output of the run is overwritten by a later picture of it: that one gets a
// numbered name. The account is shown (ShowRunAccount) when anything was
// skipped, failed or renamed, or the run was stopped after doing something;
// the status line then says "Ready", with the count written as its note.
// Whatever ends the run, the progress dialog is released and the status
// text is "Ready"; unexpected failures propagate to the caller after that.
void RunBatchConversion(PictureRows &source, const std::function<QString()> &folderText,
                        const PictureDeveloper &developer = {});
