#include "files/FileTransfers.h"

#include "files/DestinationPath.h"
#include "files/FileOperations.h"
#include "files/ReplaceQuestion.h"
#include "platform/FileNameBytes.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

bool NeedsReplaceQuestion(int exist, const QString &destination)
{
    return exist == 1 && disk::FileExists(FileNameBytes(destination).toStdString());
}

bool ConfirmReplace(int exist, const QString &destination)
{
    if (!NeedsReplaceQuestion(exist, destination)) return true;
    return MessageDlg(ReplaceQuestionText(), MsgType::Confirmation, mbYesNo) == mrYes;
}

void TransferFiles(TransferMode mode, const QStringList &sources, const QString &folder, int exist)
{
    for (const QString &source : sources) {
        const QString destination = DestinationPath(folder, FileNamePart(source));
        if (!ConfirmReplace(exist, destination)) continue;
        if (mode == TransferMode::Copy)
            CopyFileReplacing(source, destination);
        else
            MoveFileReplacing(source, destination);
    }
}

void DeleteFiles(const QStringList &paths)
{
    for (const QString &path : paths) DeleteFileNow(path);
}
