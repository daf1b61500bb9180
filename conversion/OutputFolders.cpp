#include "conversion/OutputFolders.h"

#include "platform/FileNameBytes.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"

#include <cerrno>
#include <sys/stat.h>

namespace {

bool isFolder(const QString &path)
{
    return disk::IsFolder(FileNameBytes(path).toStdString());
}

// Makes folder and its missing parents; 0 or the system's error number.
int makeFolders(const QString &folder)
{
    const QByteArray bytes = FileNameBytes(folder);
    for (qsizetype at = 1; at <= bytes.size(); ++at) {
        if (at < bytes.size() && bytes.at(at) != '/') continue;
        const QByteArray prefix = bytes.left(at);
        if (::mkdir(prefix.constData(), 0777) != 0 && errno != EEXIST) return errno;
    }
    return disk::IsFolder(bytes.toStdString()) ? 0 : ENOTDIR;
}

} // namespace

QString OutputFolders::QuestionText(const QString &folder)
{
    return QStringLiteral("ﾌｫﾙﾀﾞ %1 がありません。作成しますか？").arg(FileNameShown(folder));
}

OutputFolders::Result OutputFolders::Prepare(const QString &root, const QString &destination)
{
    QString folder = destination.left(destination.lastIndexOf(QLatin1Char('/')));
    if (folder.isEmpty()) folder = QStringLiteral("/");
    if (isFolder(folder)) return Result::Ready;
    if (!isFolder(root)) return Result::RootGone;
    if (!create_)
        create_ = MessageDlg(QuestionText(folder), MsgType::Confirmation, mbYesNo) == mrYes;
    if (!*create_) return Result::Declined;
    error_ = makeFolders(folder);
    return error_ == 0 ? Result::Ready : Result::NotMade;
}
