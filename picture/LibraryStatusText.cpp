#include "picture/LibraryStatusText.h"

QString LibraryStatusText(DCStatus status)
{
    switch (status) {
    case DC_OK: return {};
    case DC_ERR_NOT_A_PICTURE: return QStringLiteral("DC120の画像として読めません(壊れているか、途中で切れています)");
    case DC_ERR_OUT_OF_MEMORY: return QStringLiteral("ﾒﾓﾘが不足しています");
    case DC_ERR_STOPPED: return QStringLiteral("中止されました");
    case DC_ERR_NO_DNG_WRITER: return QStringLiteral("DNGを書き出す部品が見つかりません");
    case DC_ERR_NO_JPEG_LIBRARY: return QStringLiteral("JPEGﾗｲﾌﾞﾗﾘが見つかりません");
    case DC_ERR_BAD_VERSION:
    case DC_ERR_NOT_OPEN: return QStringLiteral("画像ﾗｲﾌﾞﾗﾘを使える状態にできません");
    case DC_ERR_BAD_ARGUMENT:
    case DC_ERR_BUFFER_SMALL:
    default: return QStringLiteral("画像ﾗｲﾌﾞﾗﾘの内部でｴﾗｰが発生しました");
    }
}
