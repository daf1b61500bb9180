// Options and conversion profiles in the settings key, by the access rules
// of TRegIniFile.
#include "settings/RegUnit.h"

#include "platform/AppInfo.h"
#include "platform/Errors.h"
#include "platform/RegIniFile.h"
#include "settings/RegUnitFactors.h"

UOption Options;
UDef ConvProfiles;

namespace {

const QString kOptionSection = QStringLiteral("Option");
constexpr int32_t kDefaultWidths[4] = {1280, 960, 640, 320};
constexpr double kDefaultFactor = 1.0; // stands in for a missing value ("1.0")

QString ProfileSection(int qualityClass)
{
    return QStringLiteral("SetCnv%1").arg(qualityClass);
}

// A missing factor is 1.0 itself, so the default does not depend on the
// user's decimal separator; a stored text that is not a number stops the load.
double ReadFactor(TRegIniFile &reg, const QString &section, const QString &name)
{
    if (!reg.ValueExists(section, name))
        return kDefaultFactor;
    const QString text = reg.ReadString(section, name, QString());
    const auto factor = FactorFromText(text);
    if (!factor)
        throw ConvertError(QStringLiteral("'%1' は浮動小数点数ではありません").arg(text));
    return *factor;
}

} // namespace

QString SettingsKeyPath()
{
    return OrvaneKeyPath(QLatin1String(kApplicationTitle));
}

namespace {

void ReadOptions(TRegIniFile &reg)
{
    Options.ConvDir = reg.ReadString(kOptionSection, QStringLiteral("ConvDir"), QString());
    Options.MoveDir = reg.ReadString(kOptionSection, QStringLiteral("MoveDir"), QString());
    Options.CopyDir = reg.ReadString(kOptionSection, QStringLiteral("CopyDir"), QString());
    Options.Thumb = reg.ReadInteger(kOptionSection, QStringLiteral("Thumb"), 0);
    Options.ConvDate = reg.ReadInteger(kOptionSection, QStringLiteral("ConvDate"), 0);
    Options.Exist = reg.ReadInteger(kOptionSection, QStringLiteral("Exist"), 0);
    Options.ConvSingle = reg.ReadInteger(kOptionSection, QStringLiteral("ConvSingle"), 0);
}

void WriteOptions(TRegIniFile &reg)
{
    reg.WriteString(kOptionSection, QStringLiteral("ConvDir"), Options.ConvDir);
    reg.WriteString(kOptionSection, QStringLiteral("MoveDir"), Options.MoveDir);
    reg.WriteString(kOptionSection, QStringLiteral("CopyDir"), Options.CopyDir);
    reg.WriteInteger(kOptionSection, QStringLiteral("Thumb"), Options.Thumb);
    reg.WriteInteger(kOptionSection, QStringLiteral("ConvDate"), Options.ConvDate);
    reg.WriteInteger(kOptionSection, QStringLiteral("Exist"), Options.Exist);
    reg.WriteInteger(kOptionSection, QStringLiteral("ConvSingle"), Options.ConvSingle);
}

} // namespace

void LoadOptions()
{
    TRegIniFile reg(SettingsKeyPath());
    ReadOptions(reg);
    reg.CloseKey();
}

void SaveOptions()
{
    TRegIniFile reg(SettingsKeyPath());
    WriteOptions(reg);
    reg.CloseKey();
}

void SaveOptionChanging(QString UOption::*folder)
{
    TRegIniFile reg(SettingsKeyPath()); // one session: no other instance writes in between
    const QString value = Options.*folder;
    ReadOptions(reg);
    Options.*folder = value;
    WriteOptions(reg);
    reg.CloseKey();
}

void LoadConvProfiles()
{
    TRegIniFile reg(SettingsKeyPath());
    for (int q = 0; q < 4; ++q) {
        const QString section = ProfileSection(q);
        UDefSub &p = ConvProfiles[q];
        p.OutPutWidth = reg.ReadInteger(section, QStringLiteral("OutPutWidth"), kDefaultWidths[q]);
        p.RotateAngle = reg.ReadInteger(section, QStringLiteral("RotateAngle"), 0);
        p.WhiteBalance = reg.ReadInteger(section, QStringLiteral("WhiteBalance"), 0);
        p.WBManualR = ReadFactor(reg, section, QStringLiteral("WBManualR"));
        p.WBManualG = ReadFactor(reg, section, QStringLiteral("WBManualG"));
        p.WBManualB = ReadFactor(reg, section, QStringLiteral("WBManualB"));
        p.OutPutMode = reg.ReadInteger(section, QStringLiteral("OutPutMode"), 0);
        p.Fname = reg.ReadString(section, QStringLiteral("Fname"), QStringLiteral("$p"));
    }
    reg.CloseKey();
}

void SaveConvProfiles()
{
    TRegIniFile reg(SettingsKeyPath());
    for (int q = 0; q < 4; ++q) {
        const QString section = ProfileSection(q);
        const UDefSub &p = ConvProfiles[q];
        reg.WriteInteger(section, QStringLiteral("OutPutWidth"), p.OutPutWidth);
        reg.WriteInteger(section, QStringLiteral("RotateAngle"), p.RotateAngle);
        reg.WriteInteger(section, QStringLiteral("WhiteBalance"), p.WhiteBalance);
        reg.WriteString(section, QStringLiteral("WBManualR"), FactorToText(p.WBManualR));
        reg.WriteString(section, QStringLiteral("WBManualG"), FactorToText(p.WBManualG));
        reg.WriteString(section, QStringLiteral("WBManualB"), FactorToText(p.WBManualB));
        reg.WriteInteger(section, QStringLiteral("OutPutMode"), p.OutPutMode);
        reg.WriteString(section, QStringLiteral("Fname"), p.Fname);
    }
    reg.CloseKey();
}

int QualityClassFromText(const QString &qualityText)
{
    if (qualityText == QStringLiteral("最高画質"))
        return 0;
    if (qualityText == QStringLiteral("高画質"))
        return 1;
    if (qualityText == QStringLiteral("標準"))
        return 2;
    return 3;
}
