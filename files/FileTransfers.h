// The loops of the copy, move and delete commands over the selected files,
// in list order. Refused operations are skipped without a message.
#pragma once

#include <QString>
#include <QStringList>

// True when the user must be asked before destination is written: exist is
// exactly 1 and disk::FileExists(destination).
bool NeedsReplaceQuestion(int exist, const QString &destination);

// The replace decision of copies, moves and conversions: true (go on) unless
// NeedsReplaceQuestion, in which case the user is asked and only Yes goes on.
bool ConfirmReplace(int exist, const QString &destination);

enum class TransferMode { Copy, Move };

// Copies or moves every source into folder under its own file name, asking
// before a replacement when exist is 1.
void TransferFiles(TransferMode mode, const QStringList &sources, const QString &folder, int exist);

// Removes every file of paths.
void DeleteFiles(const QStringList &paths);
