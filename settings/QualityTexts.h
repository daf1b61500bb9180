// The camera's four quality classes by name, as the details, the picture
// list and the conversion settings show them.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>

inline constexpr const char *kQualityTexts[4] = {
    QT_TRANSLATE_NOOP("QualityTexts", "最高画質"), QT_TRANSLATE_NOOP("QualityTexts", "高画質"),
    QT_TRANSLATE_NOOP("QualityTexts", "標準"), QT_TRANSLATE_NOOP("QualityTexts", "ｽﾅｯﾌﾟ画質")};

// The name of class 0..3 as the program keeps it, the same in every language:
// a list row carries it and QualityClassFromText reads the class back from it.
// An empty text for any other class.
inline QString QualityClassText(int32_t qualityClass)
{
    if (qualityClass < 0 || qualityClass >= 4) return QString();
    return QString::fromUtf8(kQualityTexts[qualityClass]);
}

// The name of class 0..3 as shown, in the interface language.
inline QString QualityClassShown(int32_t qualityClass)
{
    if (qualityClass < 0 || qualityClass >= 4) return QString();
    return QCoreApplication::translate("QualityTexts", kQualityTexts[qualityClass]);
}
