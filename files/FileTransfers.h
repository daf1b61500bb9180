// The loops of the copy, move and delete commands over a job fixed when the
// command began: each file in list order, replace questions asked, a file
// that fails left as it was and accounted for, and a fault of the
// destination that would fail every later file (disk full, read-only, gone)
// ending the run once.
#pragma once

#include "files/RunAccount.h"

#include <QString>
#include <functional>
#include <vector>

// One picture of a job: the row's caption and its KDC file.
struct FileJobItem {
    QString picture;
    QString path;
};
using FileJob = std::vector<FileJobItem>;

// How a run reports its progress and learns that the user stopped it.
// before(index, total, item) is called before each file; stopped() after it.
struct RunControl {
    std::function<void(int index, int total, const FileJobItem &item)> before;
    std::function<bool()> stopped;
};

// True when the user must be asked before destination is written: exist is
// exactly 1 and disk::FileExists(destination).
bool NeedsReplaceQuestion(int exist, const QString &destination);

enum class TransferMode { Copy, Move };

// Copies or moves every file of job into folder under its own file name,
// asking before a replacement when exist is 1.
RunAccount TransferFiles(TransferMode mode, const FileJob &job, const QString &folder, int exist,
                         const RunControl &control = {});

enum class DeleteMode { ToTrash, Permanently };

// Removes every file of job: into the desktop's trash, or at once.
RunAccount DeleteFiles(const FileJob &job, DeleteMode mode, const RunControl &control = {});

// The question asked once before a delete: the fixed question, then how many
// files and where they go.
QString DeleteQuestionText(int files, DeleteMode mode);
