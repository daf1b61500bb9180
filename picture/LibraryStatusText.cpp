/*
 * Maps each library status to a reason for the user through Qt translation, so the text follows
 * the interface language.
 */
#include "picture/LibraryStatusText.h"

#include <QCoreApplication>

QString LibraryStatusText(DCStatus status)
{
    switch (status) {
    // DC_OK has no reason: an empty string.
    case DC_OK: return {};
    case DC_ERR_NOT_A_PICTURE:
        return QCoreApplication::translate("LibraryStatusText",
                                           "DC120の画像として読めません(壊れているか、途中で切れています)");
    case DC_ERR_OUT_OF_MEMORY: return QCoreApplication::translate("LibraryStatusText", "ﾒﾓﾘが不足しています");
    case DC_ERR_STOPPED: return QCoreApplication::translate("LibraryStatusText", "中止されました");
    case DC_ERR_NO_DNG_WRITER:
        return QCoreApplication::translate("LibraryStatusText", "DNGを書き出す部品が見つかりません");
    case DC_ERR_NO_JPEG_LIBRARY: return QCoreApplication::translate("LibraryStatusText", "JPEGﾗｲﾌﾞﾗﾘが見つかりません");
    // A wrong version and a library not open share one reason.
    case DC_ERR_BAD_VERSION:
    case DC_ERR_NOT_OPEN: return QCoreApplication::translate("LibraryStatusText", "画像ﾗｲﾌﾞﾗﾘを使える状態にできません");
    // Bad arguments, a small buffer and any status not listed here all read as one internal
    // library error.
    case DC_ERR_BAD_ARGUMENT:
    case DC_ERR_BUFFER_SMALL:
    default: return QCoreApplication::translate("LibraryStatusText", "画像ﾗｲﾌﾞﾗﾘの内部でｴﾗｰが発生しました");
    }
}
