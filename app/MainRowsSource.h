// The picture list and status line of the main window, as a conversion or
// viewing run reads them.
#pragma once

#include "conversion/BatchConversion.h"

class TFormMain;

class MainWindowRows : public PictureRows {
public:
    explicit MainWindowRows(TFormMain &form) : form_(form) {}
    int RowCount() const override;
    bool RowSelected(int row) const override;
    QString RowCaption(int row) const override;
    QString RowSubItem(int row, int index) const override;
    QImage RowThumbnail(int row) const override;
    QPixmap RowThumbnailPixmap(int row) const override;
    void SetStatusText(const QString &text) override;
    void SetStatusNote(const QString &note) override;
    QWidget *Owner() const override;

private:
    TFormMain &form_;
};
