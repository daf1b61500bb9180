#include "app/MainRowsSource.h"

#include "app/ImageList.h"
#include "app/MainSrc.h"

#include <QLabel>

int MainWindowRows::RowCount() const { return form_.RowCount(); }
bool MainWindowRows::RowSelected(int row) const { return form_.RowSelected(row); }
QString MainWindowRows::RowCaption(int row) const { return form_.RowCaption(row); }
QString MainWindowRows::RowSubItem(int row, int index) const { return form_.RowSubItem(row, index); }
QImage MainWindowRows::RowThumbnail(int row) const { return form_.RowThumbnail(row); }
QPixmap MainWindowRows::RowThumbnailPixmap(int row) const
{
    return form_.ImageListThumb->Pixmap(form_.RowImageIndex(row));
}
void MainWindowRows::SetStatusText(const QString &text) { form_.SetStatusText(text); }

// The note goes into the status line's second panel, widened to hold it.
void MainWindowRows::SetStatusNote(const QString &note)
{
    QLabel *panel = form_.StatusPanel1;
    panel->setText(note);
    panel->setFixedWidth(qMax(50, panel->fontMetrics().horizontalAdvance(note) + 12));
}
QWidget *MainWindowRows::Owner() const { return &form_; }
