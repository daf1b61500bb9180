/*
 * Prepares the folder of each output file before it is written. The first missing folder asks the
 * user once, and that answer is kept in create_ for the rest of the run. A failed make is reported
 * by Result::NotMade with the error number kept.
 */
#include "conversion/OutputFolders.h"

#include "files/MakeFolder.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"
#include "base/MessageBox.h"

#include <QCoreApplication>

namespace {

bool isFolder(const QString &path)
{
    return disk::IsFolder(FileNameBytes(path).toStdString());
}

} // namespace

QString OutputFolders::QuestionText(const QString &folder)
{
    return QCoreApplication::translate("OutputFolders", "ﾌｫﾙﾀﾞ %1 がありません。作成しますか？").arg(FileNameShown(folder));
}

OutputFolders::Result OutputFolders::Prepare(const QString &root, const QString &destination)
{
    // Keeps everything before the last '/': "/out/sub/a.jpg" gives "/out/sub", and "/a.jpg" gives
    // an empty string, which means the root.
    QString folder = destination.left(destination.lastIndexOf(QLatin1Char('/')));
    if (folder.isEmpty()) folder = QStringLiteral("/");
    if (isFolder(folder)) return Result::Ready;
    // A missing destination folder is told apart from a missing subfolder, so it is never
    // recreated here.
    if (!isFolder(root)) return Result::RootGone;
    if (!create_)
        create_ = MessageDlg(QuestionText(folder), MsgType::Confirmation, mbYesNo) == mrYes;
    if (!*create_) return Result::Declined;
    error_ = MakeFolderWithParents(folder);
    return error_ == 0 ? Result::Ready : Result::NotMade;
}
