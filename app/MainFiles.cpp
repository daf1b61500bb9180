// File commands of the main window: copy, move and delete of the selected
// KDC files, one by one in list order. Refused operations are not reported;
// after a move or a delete the re-read list shows what is really there.
#include "app/MainSrc.h"

#include "files/FileTransfers.h"
#include "files/FolderSrc.h"
#include "platform/MessageBox.h"
#include "settings/RegUnit.h"

#include <QLineEdit>
#include <exception>

namespace {

// Sub-item 0 (the full path) of every selected row, in list order.
QStringList selectedPaths(const TFormMain &form)
{
    QStringList paths;
    const int rowCount = form.RowCount();
    for (int row = 0; row < rowCount; ++row)
        if (form.RowSelected(row)) paths << form.RowSubItem(row, 0);
    return paths;
}

// Chooses the destination (remembered in the option rememberedFolder) and
// copies or moves the selected files there. False when the choice was cancelled.
bool transferSelected(TFormMain &form, TransferMode mode, QString UOption::*rememberedFolder)
{
    TFormMain::BusyGuard busy(form);
    if (!ChooseDestinationFolder(rememberedFolder, form.ListedFolder)) return false;
    TransferFiles(mode, selectedPaths(form), FolderDlg->EditFld->text(), Options.Exist);
    return true;
}

} // namespace

// "複写(&C)": copies the selected files into the chosen folder; the list stays as it is.
void TFormMain::MenuCopyClick()
{
    if (IsBusy()) return; // the rows are read by position; no listing may change them meanwhile
    try {
        transferSelected(*this, TransferMode::Copy, &UOption::CopyDir);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "移動(&M)": moves the selected files into the chosen folder, then re-reads the list.
void TFormMain::MenuMoveClick()
{
    if (IsBusy()) return;
    try {
        if (transferSelected(*this, TransferMode::Move, &UOption::MoveDir)) DirectoryInChange(this);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

// "削除(&D)": after one confirmation removes the selected files; the list is
// re-read whatever the answer.
void TFormMain::MenuDeleteClick()
{
    if (IsBusy()) return;
    try {
        {
            BusyGuard busy(*this);
            if (MessageDlg(QStringLiteral("ファイルを削除していいですか？"), MsgType::Confirmation, mbYesNo) == mrYes)
                DeleteFiles(selectedPaths(*this));
        }
        DirectoryInChange(this);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
