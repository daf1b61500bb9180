#include "viewing/ShotDetails.h"

#include "settings/QualityTexts.h"

#include <QLocale>

#include <cstring>
#include <initializer_list>

namespace {

// Appends prefix + texts[value] when value indexes texts; nothing otherwise.
void appendFromTable(QStringList &lines, const char *prefix, int32_t value, std::initializer_list<const char *> texts)
{
    if (value < 0 || value >= int32_t(texts.size())) return;
    lines << QString::fromUtf8(prefix) + QString::fromUtf8(texts.begin()[value]);
}

QString shutterSpeedLine(int32_t shutterSpeed)
{
    if (shutterSpeed == 0) return QStringLiteral("ｼｬｯﾀｰ速度：-");
    return QStringLiteral("ｼｬｯﾀｰ速度：1/%1").arg(1000000 / shutterSpeed);
}

// One decimal with the user's decimal separator, never grouped.
QString apertureLine(int16_t aperture)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return QStringLiteral("絞り：f") + locale.toString(aperture / 10.0, 'f', 1);
}

} // namespace

QString PictureNameText(const DCShotInfo &shotInfo)
{
    const auto *name = shotInfo.PictureName;
    const void *nul = std::memchr(name, 0, sizeof shotInfo.PictureName);
    const qsizetype length = nul ? static_cast<const char *>(nul) - name : qsizetype(sizeof shotInfo.PictureName);
    return QString::fromLatin1(name, length);
}

QStringList ShotDetailLines(const DCPictInfo &pictInfo, const DCShotInfo &shotInfo)
{
    QStringList lines;
    lines << QStringLiteral("画像名：") + PictureNameText(shotInfo);
    lines << QString::asprintf("撮影日時：%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d", pictInfo.ShotYear + 1900,
                               pictInfo.ShotMonth + 1, int(pictInfo.ShotDay), int(pictInfo.ShotHour),
                               int(pictInfo.ShotMinute), int(pictInfo.ShotSecond));
    if (const QString quality = QualityClassText(shotInfo.Quality); !quality.isEmpty())
        lines << QStringLiteral("画質：") + quality;
    lines << (shotInfo.ExposureMode == 0 ? QStringLiteral("露出ﾓｰﾄﾞ：ｵｰﾄ") : QStringLiteral("露出ﾓｰﾄﾞ：ﾏﾆｭｱﾙ"));
    lines << shutterSpeedLine(shotInfo.ShutterSpeed);
    lines << apertureLine(shotInfo.Aperture);
    if (shotInfo.Brightness != DC_BRIGHTNESS_NOT_RECORDED)
        lines << QString::asprintf("明るさ：%dmV", int(shotInfo.Brightness));
    appendFromTable(lines, "ﾌﾗｯｼｭﾓｰﾄﾞ：", shotInfo.FlashMode, {"自動", "強制ON", "強制OFF"});
    lines << (shotInfo.FlashFired == 0 ? QStringLiteral("ﾌﾗｯｼｭ：OFF") : QStringLiteral("ﾌﾗｯｼｭ：ON"));
    appendFromTable(lines, "ﾌｫｰｶｽﾓｰﾄﾞ：", shotInfo.FocusMode, {"ﾏﾙﾁｵｰﾄﾌｫｰｶｽ", "ｾﾝﾀｰｵｰﾄﾌｫｰｶｽ", "ﾏｸﾛﾓｰﾄﾞ"});
    lines << QString::asprintf("ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：%dmm", int(shotInfo.FocusPosition));
    appendFromTable(lines, "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：", shotInfo.ZoomPosition,
                    {"37mm", "46mm", "61mm", "77mm", "92mm", "100mm", "111mm", "ﾏｸﾛ"});
    lines << (shotInfo.SelfTimer == 0 ? QStringLiteral("ﾀｲﾏｰ：使用せず") : QStringLiteral("ﾀｲﾏｰ：使用"));
    appendFromTable(lines, "ﾊﾞｯﾃﾘｰ状態：", shotInfo.BatteryState, {"OK", "少ない", "空"});
    return lines;
}
