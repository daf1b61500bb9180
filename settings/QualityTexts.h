// The camera's four quality classes by name, as the details, the picture
// list and the conversion settings show them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

inline constexpr const char *kQualityTexts[4] = {
    QT_TRANSLATE_NOOP("QualityTexts", "最高画質"), QT_TRANSLATE_NOOP("QualityTexts", "高画質"),
    QT_TRANSLATE_NOOP("QualityTexts", "標準"), QT_TRANSLATE_NOOP("QualityTexts", "ｽﾅｯﾌﾟ画質")};

// The name of class 0..3 in the interface language; an empty text for any
// other class. A list row carries this name and QualityClassFromText reads it
// back, so both ask in the same language (the one installed at start).
inline QString QualityClassText(int32_t qualityClass)
{
    if (qualityClass < 0 || qualityClass >= 4) return QString();
    return QCoreApplication::translate("QualityTexts", kQualityTexts[qualityClass]);
}
