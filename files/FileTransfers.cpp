/*
 * Runs the copy, move and delete commands over a fixed list of pictures and records each file's
 * outcome in a RunAccount. TransferFiles and DeleteFiles each hand a per-file lambda to walk. walk
 * reports progress, checks for the user's stop and ends the run when the lambda returns false.
 * TransferFiles asks ReplaceDecisions whether an existing destination may be overwritten. On a
 * destination-side error it checks the folder itself, so a fault that every later file would meet
 * stops the run once instead of failing each file.
 */
#include "files/FileTransfers.h"

#include "files/DestinationPath.h"
#include "files/FileOperations.h"
#include "files/ReplaceQuestion.h"
#include "disk/FailureText.h"
#include "disk/FileError.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"
#include "disk/Trash.h"

#include <QCoreApplication>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Looks source up in the FileTransfers context; the strings passed in are marked with
// QT_TRANSLATE_NOOP under the same context, so extraction and lookup agree.
QString text(const char *source) { return QCoreApplication::translate("FileTransfers", source); }

// Why a run ended early when the user stopped it.
QString stoppedByUser() { return QCoreApplication::translate("FileTransfers", "中止しました"); }

// The file-system bytes of path, as a std::string, for the POSIX and disk:: calls.
std::string native(const QString &path) { return FileNameBytes(path).toStdString(); }

// Why the destination folder will take no file at all, or empty when it may:
// gone, not a folder, or not writable for us.
QString folderUnusable(const QString &folder)
{
    // An empty folder means the current directory.
    const std::string path = native(folder.isEmpty() ? QStringLiteral(".") : folder);
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return SystemErrorText(errno);
    if (!S_ISDIR(info.st_mode)) return SystemErrorText(ENOTDIR);
    // Creating an entry in the folder needs both write and search permission; access checks them
    // for the process's real user and group.
    if (::access(path.c_str(), W_OK | X_OK) != 0) return SystemErrorText(errno);
    return {};
}

// Walks a job: progress before each file, the user's stop after it, and the
// pictures not reached counted when the run ends early.
template <typename Handle> void walk(const FileJob &job, RunAccount &account, const RunControl &control, Handle handle)
{
    const int total = int(job.size());
    for (int index = 0; index < total; ++index) {
        // before is optional; an empty std::function is not called.
        if (control.before) control.before(index, total, job[size_t(index)]);
        const bool goOn = handle(job[size_t(index)]);
        // The files after this one that will not be reached if the run ends here: with 5 files and
        // a stop at index 1, rest is 3.
        const int rest = total - index - 1;
        // A false return from the handler ends the run here, whatever stopped() would say.
        if (!goOn) {
            // A fault of the destination has given its reason; otherwise the user stopped.
            account.Stopped(account.WasStopped() ? account.StopReason() : stoppedByUser(), rest);
            return;
        }
        // The stop is checked only after a file is finished, so the file in hand is always
        // completed. A stop after the last file (rest 0) records nothing, and the run counts as
        // finished.
        if (control.stopped && control.stopped() && rest > 0) {
            account.Stopped(stoppedByUser(), rest);
            return;
        }
    }
}

} // namespace

// Only mode 1 ever asks, and only when something exists at destination.
bool NeedsReplaceQuestion(int exist, const QString &destination)
{
    return exist == 1 && disk::FileExists(native(destination));
}

RunAccount TransferFiles(TransferMode mode, const FileJob &job, const QString &folder, int exist,
                         const RunControl &control)
{
    const bool copying = mode == TransferMode::Copy;
    // The account records the command that matches the mode, with the job's file count.
    RunAccount account(copying ? RunCommand::Copy : RunCommand::Move, int(job.size()));
    // There is one ReplaceDecisions per run, so a yes-to-all or no-to-all answer lasts until this
    // run ends and no longer.
    ReplaceDecisions decisions(exist);

    walk(job, account, control, [&](const FileJobItem &item) {
        // The destination keeps the source's file name part, joined to folder.
        const QString destination = DestinationPath(folder, FileNamePart(item.path));
        const QString shown = FileNameShown(destination);
        // A source that has gone since the list was read fails only this file; the run goes on.
        if (!disk::FileExists(native(item.path))) {
            account.Failed(item.picture, FileNameShown(item.path),
                           text(QT_TRANSLATE_NOOP("FileTransfers",
                                                  "元のﾌｧｲﾙが見つかりません(一覧の読み込み後に移動または削除されました)")));
            return true;
        }
        // The file itself under another spelling of its folder: nothing to do,
        // and nothing to ask.
        if (IsSameFile(item.path, destination)) {
            account.Skipped(item.picture, shown,
                            copying ? text(QT_TRANSLATE_NOOP("FileTransfers", "複写先が元のﾌｧｲﾙと同じです"))
                                    : text(QT_TRANSLATE_NOOP("FileTransfers", "移動先が元のﾌｧｲﾙと同じです")));
            return true;
        }
        // Decide asks only when a replace question is due. Stop marks this file skipped with the
        // user-stop reason and returns false, so walk records the stop with the files after it.
        switch (decisions.Decide(destination, item.path)) {
        case ReplaceDecisions::Decision::Write: break;
        case ReplaceDecisions::Decision::Skip:
            account.Skipped(item.picture, shown, text(QT_TRANSLATE_NOOP("FileTransfers", "置き換えないと答えました")));
            return true;
        case ReplaceDecisions::Decision::Stop:
            account.Skipped(item.picture, shown, stoppedByUser());
            return false;
        }
        try {
            if (copying)
                disk::CopyReplacing(native(item.path), native(destination));
            else
                disk::MoveReplacing(native(item.path), native(destination));
            account.Written(item.picture, shown);
            return true;
        } catch (const FileError &error) {
            // The error's path tells which side failed: equal to the source's bytes means the
            // source; anything else is taken as the destination.
            const bool sourceSide = error.path() == native(item.path);
            const QString reason = FileErrorReason(error);
            if (!sourceSide) {
                // A fault of the destination that every later file would meet.
                QString folderFault = folderUnusable(folder);
                // When the folder checks pass, EndsTheRun on the error's code decides whether this
                // error's own reason stops the run.
                if (folderFault.isEmpty() && EndsTheRun(error.error())) folderFault = reason;
                if (!folderFault.isEmpty()) {
                    account.Failed(item.picture, shown, folderFault);
                    // The stop reason names the folder, with 0 files given here. walk, seeing the
                    // false return, records the stop again with the number of files not reached
                    // and keeps an earlier reason when WasStopped reports one.
                    account.Stopped(text(QT_TRANSLATE_NOOP("FileTransfers", "出力先 %1: %2")).arg(FileNameShown(folder), folderFault), 0);
                    return false;
                }
            }
            // An error that concerns this file alone is recorded under the name of the side that
            // failed, and the run goes on.
            account.Failed(item.picture, sourceSide ? FileNameShown(item.path) : shown, reason);
            return true;
        }
    });
    return account;
}

QString DeleteQuestionText(int files, DeleteMode mode)
{
    // The %n with files picks the plural form from the translation; the first line is given the
    // count too.
    const QString where =
        mode == DeleteMode::ToTrash
            ? QCoreApplication::translate("FileTransfers", "選択された %n ﾌｧｲﾙをごみ箱に移します。", nullptr, files)
            : QCoreApplication::translate("FileTransfers", "選択された %n ﾌｧｲﾙを完全に削除します(元に戻せません)。",
                                          nullptr, files);
    return QCoreApplication::translate("FileTransfers", "ファイルを削除していいですか？", nullptr, files) +
           QLatin1Char('\n') + where;
}

RunAccount DeleteFiles(const FileJob &job, DeleteMode mode, const RunControl &control)
{
    RunAccount account(RunCommand::Delete, int(job.size()));
    walk(job, account, control, [&](const FileJobItem &item) {
        const std::string path = native(item.path);
        const QString shown = FileNameShown(item.path);
        struct stat info {};
        // lstat rather than stat, so a symbolic link is judged and removed as itself, not through
        // its target.
        if (::lstat(path.c_str(), &info) != 0) {
            account.Failed(item.picture, shown, SystemErrorText(errno));
            return true;
        }
        // Only regular files and links are removed; a folder, device or other kind fails with the
        // EINVAL text.
        if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
            account.Failed(item.picture, shown, SystemErrorText(EINVAL));
            return true;
        }
        // Read-only is judged from the mode bits alone: no write bit for owner, group or others.
        if ((info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            account.Failed(item.picture, shown, text(QT_TRANSLATE_NOOP("FileTransfers", "読み取り専用のﾌｧｲﾙです")));
            return true;
        }
        // Both permanent removal and trash fail only the one file and then continue; a trash
        // failure's reason gets its own prefix.
        if (mode == DeleteMode::Permanently) {
            try {
                disk::RemoveFile(path);
                account.Written(item.picture, shown);
            } catch (const FileError &error) {
                account.Failed(item.picture, shown, FileErrorReason(error));
            }
            return true;
        }
        try {
            disk::MoveToTrash(path);
            account.Written(item.picture, shown);
        } catch (const FileError &error) {
            account.Failed(item.picture, shown, text(QT_TRANSLATE_NOOP("FileTransfers", "ごみ箱に移せません: %1")).arg(FileErrorReason(error)));
        }
        return true;
    });
    return account;
}
