/*
 * Maps errno values to the program's own user-facing file error texts and picks out the
 * destination faults after which a run stops.
 */
#include "disk/FailureText.h"

#include "disk/FileError.h"

#include <QCoreApplication>
#include <cerrno>

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOENT: return QCoreApplication::translate("FailureText", "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません");
    case EACCES:
    case EPERM: return QCoreApplication::translate("FailureText", "ｱｸｾｽが許可されていません");
    case ENOSPC:
    case EDQUOT: return QCoreApplication::translate("FailureText", "ﾃﾞｨｽｸの空き容量が足りません");
    case EROFS: return QCoreApplication::translate("FailureText", "読み取り専用のﾃﾞｨｽｸには書き込めません");
    case ENAMETOOLONG: return QCoreApplication::translate("FailureText", "ﾌｧｲﾙ名が長すぎます");
    case EIO: return QCoreApplication::translate("FailureText", "ﾃﾞｨｽｸの読み書きに失敗しました");
    case EISDIR: return QCoreApplication::translate("FailureText", "同じ名前のﾌｫﾙﾀﾞがあります");
    case ENOTDIR: return QCoreApplication::translate("FailureText", "ﾊﾟｽの途中がﾌｫﾙﾀﾞではありません");
    // EEXIST and EINVAL share the not-regular text: the file layer raises its not-a-regular-file
    // errors with these two numbers.
    case EEXIST: return QCoreApplication::translate("FailureText", "通常のﾌｧｲﾙではありません");
    case EBUSY:
    case ETXTBSY: return QCoreApplication::translate("FailureText", "ﾌｧｲﾙが使用中です");
    // Both the per-process and the system-wide open-file limits get one text.
    case EMFILE:
    case ENFILE: return QCoreApplication::translate("FailureText", "開いているﾌｧｲﾙが多すぎます");
    case ENOMEM: return QCoreApplication::translate("FailureText", "ﾒﾓﾘが不足しています");
    case EXDEV: return QCoreApplication::translate("FailureText", "別のﾃﾞｨｽｸへは移動できません");
    case EFBIG: return QCoreApplication::translate("FailureText", "ﾌｧｲﾙが大きすぎます");
    case ELOOP: return QCoreApplication::translate("FailureText", "ｼﾝﾎﾞﾘｯｸﾘﾝｸが循環しています");
    case EINVAL: return QCoreApplication::translate("FailureText", "通常のﾌｧｲﾙではありません");
    default: return QCoreApplication::translate("FailureText", "ﾌｧｲﾙを読み書きできませんでした");
    }
}

// Only the error number is used; the exception's system text and path do not reach the user from
// here.
QString FileErrorReason(const FileError &error)
{
    return SystemErrorText(error.error());
}

// True only for a full disk, an exceeded quota or a read-only file system; any other value gives
// false.
bool EndsTheRun(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EROFS;
}
