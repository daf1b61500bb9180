/*
 * Forwards every PictureRows call to the referenced main window: row queries go to its list,
 * status text and notes to its status line, and Owner returns the window itself.
 */
#include "app/MainRowsSource.h"

#include "app/ImageList.h"
#include "app/MainSrc.h"


int MainWindowRows::RowCount() const { return form_.RowCount(); }
bool MainWindowRows::RowSelected(int row) const { return form_.RowSelected(row); }
QString MainWindowRows::RowCaption(int row) const { return form_.RowCaption(row); }
QString MainWindowRows::RowSubItem(int row, int index) const { return form_.RowSubItem(row, index); }
QImage MainWindowRows::RowThumbnail(int row) const { return form_.RowThumbnail(row); }
QPixmap MainWindowRows::RowThumbnailPixmap(int row) const
{
    // Reads the pixmap from ImageListThumb at the row's image index, not through RowThumbnail.
    return form_.ImageListThumb->Pixmap(form_.RowImageIndex(row));
}
void MainWindowRows::SetStatusText(const QString &text) { form_.SetStatusText(text); }

void MainWindowRows::SetStatusNote(const QString &note) { form_.SetStatusNote(note); }
QWidget *MainWindowRows::Owner() const { return &form_; }
