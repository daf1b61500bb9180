// Placeholder until the settings store lands: defaults only, nothing stored.
#include "settings/RegUnit.h"

UOption Options;
UDef ConvProfiles;

void LoadOptions() { Options = UOption{}; }
void SaveOptions() {}

void LoadConvProfiles()
{
    const int widths[4] = {1280, 960, 640, 320};
    for (int i = 0; i < 4; ++i)
        ConvProfiles[i] = UDefSub{widths[i], 0, 0, 1.0, 1.0, 1.0, 0, QStringLiteral("$p")};
}

void SaveConvProfiles() {}

int QualityClassFromText(const QString &qualityText)
{
    if (qualityText == QStringLiteral("最高画質")) return 0;
    if (qualityText == QStringLiteral("高画質")) return 1;
    if (qualityText == QStringLiteral("標準")) return 2;
    return 3;
}
