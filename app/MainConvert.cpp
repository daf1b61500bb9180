// Conversion commands of the main window.
#include "app/MainSrc.h"

#include "conversion/BatchConversion.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "platform/MessageBox.h"
#include "settings/RegUnit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <exception>

namespace {

// The picture list and status line of the main window, as a run reads them.
class MainWindowRows : public ConversionSource {
public:
    explicit MainWindowRows(TFormMain &form) : form_(form) {}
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

// "変換(&C)": converts the selected pictures into the chosen folder.
void TFormMain::MenuConvClick()
{
    if (IsBusy()) return; // the run reads the list by position; nothing else may change it
    BusyGuard busy(*this);
    try {
        if (!ChooseDestinationFolder(Options.ConvDir, ListedFolder)) return;
        MainWindowRows rows(*this);
        RunBatchConversion(rows, [] { return FolderDlg->EditFld->text(); }, ConversionDeveloper());
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "変換設定(&S)...": the conversion settings dialog; confirmed settings are stored.
void TFormMain::MenuSetupClick()
{
    try {
        LoadConvProfiles();
        SetCnvDlg->PageControl1->setCurrentIndex(0);
        if (SetCnvDlg->exec() != mrCancel) SaveConvProfiles();
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
