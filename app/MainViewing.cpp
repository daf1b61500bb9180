// Viewing commands of the main window: preview and shot details of the
// selected pictures.
#include "app/MainSrc.h"

#include "platform/MessageBox.h"
#include "viewing/DetailsRun.h"
#include "viewing/PreviewRun.h"

#include <exception>

namespace {

// The picture list and status line of the main window, as a viewing run reads them.
class ViewedRows : public ConversionSource {
public:
    explicit ViewedRows(TFormMain &form) : form_(form) {}
    int RowCount() const override { return form_.RowCount(); }
    bool RowSelected(int row) const override { return form_.RowSelected(row); }
    QString RowCaption(int row) const override { return form_.RowCaption(row); }
    QString RowSubItem(int row, int index) const override { return form_.RowSubItem(row, index); }
    QImage RowThumbnail(int row) const override { return form_.RowThumbnail(row); }
    void SetStatusText(const QString &text) override { form_.SetStatusText(text); }
    QWidget *Owner() const override { return &form_; }

private:
    TFormMain &form_;
};

} // namespace

// "ﾌﾟﾚﾋﾞｭｰ(&P)": develops each selected picture and shows it in a preview window.
void TFormMain::MenuPreviewClick()
{
    if (IsBusy()) return; // the run reads the list by position; nothing else may change it
    BusyGuard busy(*this);
    try {
        ViewedRows rows(*this);
        RunPreview(rows);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "詳細情報(&D)" / "撮影情報(&D)": the shooting data of each selected picture.
void TFormMain::MenuDetailClick()
{
    if (IsBusy()) return;
    BusyGuard busy(*this);
    try {
        ViewedRows rows(*this);
        RunDetails(rows);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
