#include "disk/FailureText.h"

#include "disk/FileError.h"

#include <cerrno>

QString SystemErrorText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません");
    case EACCES:
    case EPERM: return QStringLiteral("ｱｸｾｽが許可されていません");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません");
    case EROFS: return QStringLiteral("読み取り専用のﾃﾞｨｽｸには書き込めません");
    case ENAMETOOLONG: return QStringLiteral("ﾌｧｲﾙ名が長すぎます");
    case EIO: return QStringLiteral("ﾃﾞｨｽｸの読み書きに失敗しました");
    case EISDIR: return QStringLiteral("同じ名前のﾌｫﾙﾀﾞがあります");
    case ENOTDIR: return QStringLiteral("ﾊﾟｽの途中がﾌｫﾙﾀﾞではありません");
    case EEXIST: return QStringLiteral("通常のﾌｧｲﾙではありません");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("ﾌｧｲﾙが使用中です");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているﾌｧｲﾙが多すぎます");
    case ENOMEM: return QStringLiteral("ﾒﾓﾘが不足しています");
    case EXDEV: return QStringLiteral("別のﾃﾞｨｽｸへは移動できません");
    case EFBIG: return QStringLiteral("ﾌｧｲﾙが大きすぎます");
    case ELOOP: return QStringLiteral("ｼﾝﾎﾞﾘｯｸﾘﾝｸが循環しています");
    case EINVAL: return QStringLiteral("通常のﾌｧｲﾙではありません");
    default: return QStringLiteral("ﾌｧｲﾙを読み書きできませんでした");
    }
}

QString FileErrorReason(const FileError &error)
{
    return SystemErrorText(error.error());
}

bool EndsTheRun(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EROFS;
}
