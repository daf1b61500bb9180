/*
 * Turns the camera's picture and shooting records into the texts of a list row, in the fixed
 * formats that ColumnSortValue parses back. The quality text is kept untranslated in the row;
 * QualityShown maps it into the interface language only for display.
 */
#include "app/PictureRowText.h"

#include "settings/QualityTexts.h"

#include <QCoreApplication>
#include <cstring>

namespace {
//: A quality class the camera does not name; %1 is its number.
const char kUnknownQuality[] = QT_TRANSLATE_NOOP("PictureRowText", "不明(%1)");
} // namespace

QString PictureCaption(const DCShotInfo &shotInfo)
{
    const char *name = shotInfo.PictureName;
    // The name field need not end in a NUL, so the search is bounded by the field's size. Without
    // a NUL, all of its bytes are taken.
    const void *nul = std::memchr(name, 0, sizeof shotInfo.PictureName);
    const qsizetype length = nul ? static_cast<const char *>(nul) - name : qsizetype(sizeof shotInfo.PictureName);
    return QString::fromLatin1(name, length);
}

QString ShotDateTimeText(const DCPictInfo &pictInfo)
{
    // The year is stored counted from 1900 and the month from 0, so both are shifted into calendar
    // numbers here.
    return QString::asprintf("%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d", pictInfo.ShotYear + 1900, pictInfo.ShotMonth + 1,
                             int(pictInfo.ShotDay), int(pictInfo.ShotHour), int(pictInfo.ShotMinute),
                             int(pictInfo.ShotSecond));
}

QString QualityText(int32_t quality)
{
    const QString text = QualityClassText(quality);
    // QualityClassText is empty for a class outside the four. Its replacement uses the
    // untranslated pattern, so the stored text is the same in every language.
    return text.isEmpty() ? QString::fromUtf8(kUnknownQuality).arg(quality) : text;
}

QString QualityShown(const QString &qualityText)
{
    for (int quality = 0; quality < 4; ++quality)
        if (qualityText == QualityClassText(quality))
            return QualityClassShown(quality);
    const QString unknown = QString::fromUtf8(kUnknownQuality);
    // The untranslated pattern is split around "%1" so that its prefix and suffix can be matched
    // against the stored text.
    const qsizetype at = unknown.indexOf(QLatin1String("%1"));
    const QString before = unknown.left(at), after = unknown.mid(at + 2);
    // Requiring a longer text guarantees at least one character between prefix and suffix for the
    // number.
    if (qualityText.size() > before.size() + after.size() && qualityText.startsWith(before) &&
        qualityText.endsWith(after)) {
        bool number = false;
        const int quality = qualityText.mid(before.size(), qualityText.size() - before.size() - after.size()).toInt(&number);
        // Only a well-formed unknown-class text is rebuilt with the translated pattern and the
        // same number.
        if (number) return QCoreApplication::translate("PictureRowText", kUnknownQuality).arg(quality);
    }
    return qualityText;
}

QString ShutterSpeedText(int32_t shutterSpeed)
{
    if (shutterSpeed == 0) return QStringLiteral("-");
    // Integer division: 8000 gives "1/125", and any value over 1000000 gives "1/0", which the sort
    // reads as one second or longer.
    return QString::asprintf("1/%d", int(1000000 / shutterSpeed));
}

QString ApertureText(int16_t aperture)
{
    // 28 gives "f2.8".
    return QString::asprintf("f%.1f", aperture / 10.0);
}

QString FlashText(int32_t flashFired)
{
    return flashFired != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
}
