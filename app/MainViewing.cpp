// Viewing commands of the main window: preview and shot details of the
// selected pictures.
#include "app/MainSrc.h"

#include "app/MainRowsSource.h"
#include "base/MessageBox.h"
#include "viewing/DetailsRun.h"
#include "viewing/PreviewRun.h"

#include <QItemSelectionModel>
#include <QListView>
#include <QTreeView>
#include <exception>

namespace {

// The list as the preview reads it; stepping in the preview window moves
// the list's current row (not its selection, which the run has taken).
class PreviewRows : public MainWindowRows {
public:
    explicit PreviewRows(TFormMain &form) : MainWindowRows(form), form_(form) {}
    void SetCurrentRow(int row) override
    {
        const QModelIndex index = form_.ListViewAll->Model()->index(row, 0);
        form_.ListViewAll->Selection()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        form_.ListViewAll->IconView()->scrollTo(index);
        form_.ListViewAll->ReportView()->scrollTo(index);
    }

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
        PreviewRows rows(*this);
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
        MainWindowRows rows(*this);
        RunDetails(rows);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
