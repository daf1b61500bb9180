// Options and conversion profiles in the settings key, by the access rules
// of TRegIniFile.
#include "settings/RegUnit.h"

#include "base/AppInfo.h"
#include "base/Errors.h"
#include "base/OutputSizes.h"
#include "registry/RegIniFile.h"
#include "settings/QualityTexts.h"
#include "settings/RegUnitFactors.h"

UOption Options;
UDef ConvProfiles;

namespace {

const QString kOptionSection = QStringLiteral("Option");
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
    return FactorFromTextOrThrow(text);
}

} // namespace

QString SettingsKeyPath()
{
    return OrvaneKeyPath(QLatin1String(kApplicationTitle));
}

namespace {

// The options in stored order, each a text or a number: a new option is one
// line here.
struct OptionField {
    const char *name;
    QString UOption::*text = nullptr;
    int32_t UOption::*number = nullptr;
    int32_t numberByDefault = 0;
};
const OptionField kOptionFields[] = {
    {"ConvDir", &UOption::ConvDir},
    {"MoveDir", &UOption::MoveDir},
    {"CopyDir", &UOption::CopyDir},
    {"Thumb", nullptr, &UOption::Thumb, 0},
    {"ConvDate", nullptr, &UOption::ConvDate, 0},
    {"Exist", nullptr, &UOption::Exist, 0},
    {"ConvSingle", nullptr, &UOption::ConvSingle, 0},
    {"Trash", nullptr, &UOption::Trash, 1},
    {"ThumbSize", nullptr, &UOption::ThumbSize, 80},
};

void ReadOptions(TRegIniFile &reg)
{
    for (const OptionField &o : kOptionFields) {
        const QString name = QLatin1String(o.name);
        if (o.text)
            Options.*o.text = reg.ReadString(kOptionSection, name, QString());
        else
            Options.*o.number = reg.ReadInteger(kOptionSection, name, o.numberByDefault);
    }
}

void WriteOptions(TRegIniFile &reg)
{
    for (const OptionField &o : kOptionFields) {
        const QString name = QLatin1String(o.name);
        if (o.text)
            reg.WriteString(kOptionSection, name, Options.*o.text);
        else
            reg.WriteInteger(kOptionSection, name, Options.*o.number);
    }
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
        p.OutPutWidth = reg.ReadInteger(section, QStringLiteral("OutPutWidth"), kOutputSizes[q].width);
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
    for (int q = 0; q < 3; ++q)
        if (qualityText == QualityClassText(q))
            return q;
    return 3;
}
