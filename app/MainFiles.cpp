// File commands of the main window: copy, move and delete of the selected
// KDC files. The job is the rows selected when the command began, in list
// order; the progress dialog shows each file and can stop the run; the run
// ends with its account when anything was skipped or failed, otherwise with
// the count in the status line. After a move or a delete the list is re-read.
#include "app/MainSrc.h"

#include "app/ImageList.h"
#include "conversion/ExecSrc.h"
#include "conversion/RunProgress.h"
#include "files/FileTransfers.h"
#include "files/FolderSrc.h"
#include "widgets/Gauge.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <exception>

namespace {

// The selected rows, fixed when the command begins: what the user clicks
// during the run changes nothing.
struct SelectedJob {
    FileJob files;
    std::vector<QPixmap> thumbnails; // shared with the list, not copied
};

SelectedJob selectedJob(const TFormMain &form)
{
    SelectedJob job;
    const int rowCount = form.RowCount();
    for (int row = 0; row < rowCount; ++row) {
        if (!form.RowSelected(row)) continue;
        job.files.push_back({form.RowCaption(row), form.RowSubItem(row, 0)});
        job.thumbnails.push_back(form.ImageListThumb->Pixmap(form.RowImageIndex(row)));
    }
    return job;
}

// Runs one command's loop with the progress dialog: each file shown before
// it is handled, the stop button and the main window's close honoured
// between files. Ends with the account or the count in the status line.
template <typename Loop>
void runWithProgress(TFormMain &form, const SelectedJob &job, const QString &statusText, Loop loop)
{
    form.SetStatusText(statusText);
    ExecDlgSession progress(&form);
    TExecDlg *dialog = progress.get();
    TFormMain::RunStopRegistration stop(form, [dialog] { dialog->Running = false; });
    QElapsedTimer clock;
    clock.start();
    RunControl control;
    control.before = [&](int index, int total, const FileJobItem &item) {
        dialog->Gauge1->SetProgress(total > 0 ? index * 100 / total : 0);
        dialog->ShowPicture(job.thumbnails[size_t(index)], item.picture);
        dialog->ShowCount(index + 1, total, TimeLeftText(clock.elapsed(), index, total - index));
        form.SetStatusText(statusText + QLatin1Char(' ') + ProgressCountText(index + 1, total));
        QCoreApplication::processEvents();
    };
    control.stopped = [dialog] {
        QCoreApplication::processEvents();
        return !dialog->Running;
    };
    const RunAccount account = loop(control);
    form.SetStatusText(QStringLiteral("Ready"));
    form.SetStatusNote(account.StatusNote());
    ShowRunAccount(account);
}

// Chooses the destination (remembered in the option rememberedFolder) and
// copies or moves the selected files there. False when the choice was cancelled.
bool transferSelected(TFormMain &form, TransferMode mode, QString UOption::*rememberedFolder)
{
    TFormMain::BusyGuard busy(form);
    const SelectedJob job = selectedJob(form);
    if (!ChooseDestinationFolder(rememberedFolder, form.ListedFolder)) return false;
    const QString folder = FolderDlg->EditFld->text();
    const QString status = mode == TransferMode::Copy ? QCoreApplication::translate("MainFiles", "ﾌｧｲﾙ複写中")
                                                       : QCoreApplication::translate("MainFiles", "ﾌｧｲﾙ移動中");
    runWithProgress(form, job, status, [&](const RunControl &control) {
        return TransferFiles(mode, job.files, folder, Options.Exist, control);
    });
    return true;
}

} // namespace

// "複写(&C)": copies the selected files into the chosen folder; the list stays as it is.
void TFormMain::MenuCopyClick()
{
    if (IsBusy()) return; // one command at a time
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

// "削除(&D)": after one confirmation, which says how many files and where
// they go, removes the selected files (into the trash unless the options say
// otherwise); the list is re-read whatever the answer.
void TFormMain::MenuDeleteClick()
{
    if (IsBusy()) return;
    try {
        {
            BusyGuard busy(*this);
            const SelectedJob job = selectedJob(*this);
            const DeleteMode mode = Options.Trash != 0 ? DeleteMode::ToTrash : DeleteMode::Permanently;
            if (MessageDlg(DeleteQuestionText(int(job.files.size()), mode), MsgType::Confirmation, mbYesNo) == mrYes)
                runWithProgress(*this, job, QCoreApplication::translate("MainFiles", "ﾌｧｲﾙ削除中"), [&](const RunControl &control) {
                    return DeleteFiles(job.files, mode, control);
                });
        }
        DirectoryInChange(this);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}
