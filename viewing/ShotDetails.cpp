/*
 * Turns a picture's shot record into the lines of text the program shows: its name, when it was
 * shot, its quality and the camera's settings and readings. The labels and the program's words for
 * the camera's codes are translated under the "ShotDetails" context. A code outside its table, a
 * quality with no text and an unrecorded brightness each leave their line out.
 */
#include "viewing/ShotDetails.h"

#include "settings/QualityTexts.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstring>
#include <initializer_list>

namespace {

// QT_TRANSLATE_NOOP only marks a string for extraction; this call translates it at run time, and a
// string with no translation comes back as written.
QString text(const char *source) { return QCoreApplication::translate("ShotDetails", source); }

// Appends label + texts[value] when value indexes texts; nothing otherwise.
// The texts are the program's words for the camera's codes, translated.
void appendFromTable(QStringList &lines, const QString &label, int32_t value, std::initializer_list<const char *> texts)
{
    if (value < 0 || value >= int32_t(texts.size())) return;
    // std::initializer_list has no subscript, so the value indexes the pointer begin() returns;
    // the check above keeps it in range.
    lines << label.arg(text(texts.begin()[value]));
}

QString shutterSpeedLine(int32_t shutterSpeed)
{
    // Zero shows a dash and never reaches the division below.
    if (shutterSpeed == 0) return text(QT_TRANSLATE_NOOP("ShotDetails", "ｼｬｯﾀｰ速度：-"));
    // The speed is divided into a million and the result truncated: 8000 shows 1/125, 3000 shows
    // 1/333.
    return text(QT_TRANSLATE_NOOP("ShotDetails", "ｼｬｯﾀｰ速度：1/%1")).arg(1000000 / shutterSpeed);
}

// One decimal with the user's decimal separator, never grouped.
QString apertureLine(int16_t aperture)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // The aperture is in tenths: 28 shows f2.8, or f2,8 where the decimal separator is a comma.
    return text(QT_TRANSLATE_NOOP("ShotDetails", "絞り：f%1")).arg(locale.toString(aperture / 10.0, 'f', 1));
}

} // namespace

QString PictureNameText(const DCShotInfo &shotInfo)
{
    // The name is a fixed array that need not end in a nul: the text stops at the first nul in it,
    // or takes the whole array when there is none, so nothing past it is read.
    const auto *name = shotInfo.PictureName;
    const void *nul = std::memchr(name, 0, sizeof shotInfo.PictureName);
    const qsizetype length = nul ? static_cast<const char *>(nul) - name : qsizetype(sizeof shotInfo.PictureName);
    // Latin-1 turns each byte into one character, so no byte is lost or rejected.
    return QString::fromLatin1(name, length);
}

// Each line is "label：value": the labels and the words for the camera's codes
// are translated, the camera's own data (name, numbers) stays as recorded.
QStringList ShotDetailLines(const DCPictInfo &pictInfo, const DCShotInfo &shotInfo)
{
    QStringList lines;
    lines << text(QT_TRANSLATE_NOOP("ShotDetails", "画像名：%1")).arg(PictureNameText(shotInfo));
    // The year counts from 1900 and the month from 0, hence the additions; the year is padded to
    // four digits and the rest to two.
    lines << text(QT_TRANSLATE_NOOP("ShotDetails", "撮影日時：%1"))
                 .arg(QString::asprintf("%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d", pictInfo.ShotYear + 1900,
                                        pictInfo.ShotMonth + 1, int(pictInfo.ShotDay), int(pictInfo.ShotHour),
                                        int(pictInfo.ShotMinute), int(pictInfo.ShotSecond)));
    if (const QString quality = QualityClassShown(shotInfo.Quality); !quality.isEmpty())
        lines << text(QT_TRANSLATE_NOOP("ShotDetails", "画質：%1")).arg(quality);
    // Only zero is automatic; every other value shows as manual, as any nonzero FlashFired shows
    // ON and any nonzero SelfTimer shows the timer used.
    lines << (shotInfo.ExposureMode == 0 ? text(QT_TRANSLATE_NOOP("ShotDetails", "露出ﾓｰﾄﾞ：ｵｰﾄ"))
                                         : text(QT_TRANSLATE_NOOP("ShotDetails", "露出ﾓｰﾄﾞ：ﾏﾆｭｱﾙ")));
    lines << shutterSpeedLine(shotInfo.ShutterSpeed);
    lines << apertureLine(shotInfo.Aperture);
    if (shotInfo.Brightness != DC_BRIGHTNESS_NOT_RECORDED)
        lines << text(QT_TRANSLATE_NOOP("ShotDetails", "明るさ：%1mV")).arg(int(shotInfo.Brightness));
    // The codes 0 to 2 in this order: 1 shows 強制ON.
    appendFromTable(lines, text(QT_TRANSLATE_NOOP("ShotDetails", "ﾌﾗｯｼｭﾓｰﾄﾞ：%1")), shotInfo.FlashMode,
                    {QT_TRANSLATE_NOOP("ShotDetails", "自動"), QT_TRANSLATE_NOOP("ShotDetails", "強制ON"),
                     QT_TRANSLATE_NOOP("ShotDetails", "強制OFF")});
    lines << (shotInfo.FlashFired == 0 ? text(QT_TRANSLATE_NOOP("ShotDetails", "ﾌﾗｯｼｭ：OFF"))
                                       : text(QT_TRANSLATE_NOOP("ShotDetails", "ﾌﾗｯｼｭ：ON")));
    appendFromTable(lines, text(QT_TRANSLATE_NOOP("ShotDetails", "ﾌｫｰｶｽﾓｰﾄﾞ：%1")), shotInfo.FocusMode,
                    {QT_TRANSLATE_NOOP("ShotDetails", "ﾏﾙﾁｵｰﾄﾌｫｰｶｽ"), QT_TRANSLATE_NOOP("ShotDetails", "ｾﾝﾀｰｵｰﾄﾌｫｰｶｽ"),
                     QT_TRANSLATE_NOOP("ShotDetails", "ﾏｸﾛﾓｰﾄﾞ")});
    lines << text(QT_TRANSLATE_NOOP("ShotDetails", "ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：%1mm")).arg(int(shotInfo.FocusPosition));
    // The focal lengths are the camera's; only its macro setting is a word.
    appendFromTable(lines, text(QT_TRANSLATE_NOOP("ShotDetails", "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：%1")), shotInfo.ZoomPosition,
                    {"37mm", "46mm", "61mm", "77mm", "92mm", "100mm", "111mm", QT_TRANSLATE_NOOP("ShotDetails", "ﾏｸﾛ")});
    lines << (shotInfo.SelfTimer == 0 ? text(QT_TRANSLATE_NOOP("ShotDetails", "ﾀｲﾏｰ：使用せず"))
                                      : text(QT_TRANSLATE_NOOP("ShotDetails", "ﾀｲﾏｰ：使用")));
    // "OK", like the focal lengths, has no translation marker, so it shows as written.
    appendFromTable(lines, text(QT_TRANSLATE_NOOP("ShotDetails", "ﾊﾞｯﾃﾘｰ状態：%1")), shotInfo.BatteryState,
                    {"OK", QT_TRANSLATE_NOOP("ShotDetails", "少ない"), QT_TRANSLATE_NOOP("ShotDetails", "空")});
    return lines;
}
