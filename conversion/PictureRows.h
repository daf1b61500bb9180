// The picture list as the conversion, preview and details runs read it, and
// the main window they report to. The main window gives its list
// (MainWindowRows); tests give TestPictureRows.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

class QWidget;

class PictureRows {
public:
    virtual ~PictureRows() = default;
    virtual int RowCount() const = 0;
    virtual bool RowSelected(int row) const = 0;
    virtual QString RowCaption(int row) const = 0;
    // 0 full path, 1 shooting date and time, 2 quality text.
    virtual QString RowSubItem(int row, int index) const = 0;
    virtual QImage RowThumbnail(int row) const = 0;
    // The thumbnail as a pixmap; the main window hands out the one its list
    // holds (shared, not copied), so a run may keep one for every picture.
    virtual QPixmap RowThumbnailPixmap(int row) const { return QPixmap::fromImage(RowThumbnail(row)); }
    virtual void SetStatusText(const QString &text) = 0;
    // The status line's note beside the status text: what the last run did
    // ("12 件変換しました"); empty clears it.
    virtual void SetStatusNote(const QString &) {}
    // Makes row the list's current row (the preview stepping through it).
    virtual void SetCurrentRow(int) {}
    // Owner of the progress dialog.
    virtual QWidget *Owner() const = 0;
};
