// The camera's four quality classes by name, as the details, the picture
// list, the conversion settings and the stored profiles know them.
#pragma once

#include <QString>
#include <cstdint>

inline constexpr const char *kQualityTexts[4] = {"最高画質", "高画質", "標準", "ｽﾅｯﾌﾟ画質"};

// The name of class 0..3; an empty text for any other class.
inline QString QualityClassText(int32_t qualityClass)
{
    if (qualityClass < 0 || qualityClass >= 4) return QString();
    return QString::fromUtf8(kQualityTexts[qualityClass]);
}
