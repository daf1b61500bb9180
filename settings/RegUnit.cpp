// Options and conversion profiles in the settings key, by the access rules
// of TRegIniFile.
#include "settings/RegUnit.h"

#include "base/AppInfo.h"
#include "base/Errors.h"
#include "registry/RegIniFile.h"
#include "settings/ProfileFields.h"
#include "settings/QualityTexts.h"
#include "settings/RegUnitFactors.h"

// The options in memory. LoadOptions fills them, SaveOptions writes them, and SaveOptionChanging
// refreshes them from the store before writing.
UOption Options;
// The four profiles, indexed by quality class. Each is kept in its own section of the settings
// key.
UDef ConvProfiles;

namespace {

const QString kOptionSection = QStringLiteral("Option");

// The section of one profile: class 2 gives "SetCnv2".
QString ProfileSection(int qualityClass)
{
    return QStringLiteral("SetCnv%1").arg(qualityClass);
}

// A missing factor is its default number itself, so the default does not
// depend on the user's decimal separator; a stored text that is not a number
// stops the load.
double ReadFactor(TRegIniFile &reg, const QString &section, const QString &name, double byDefault)
{
    // Only a value that is absent takes the default. A stored empty text still goes to the parser,
    // fails the pattern and throws.
    if (!reg.ValueExists(section, name)) return byDefault;
    const QString text = reg.ReadString(section, name, QString());
    // Read with the user's decimal separator, the same way FactorToText writes it. A throw here
    // leaves the profile values read before it in place.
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

// A missing value gives an empty folder text or the entry's numberByDefault, such as Trash 1 and
// ThumbSize 80. These match the member initialisers of UOption.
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
    // Set aside because ReadOptions overwrites every member from the store, the changed folder
    // included.
    const QString value = Options.*folder;
    ReadOptions(reg);
    Options.*folder = value;
    // Writes all options back, so the six others go out exactly as just read.
    WriteOptions(reg);
    reg.CloseKey();
}

void LoadConvProfiles()
{
    TRegIniFile reg(SettingsKeyPath());
    // Sections SetCnv0 to SetCnv3. A number field's default can depend on the class, so
    // NumberByDefault takes q.
    for (int q = 0; q < 4; ++q) {
        const QString section = ProfileSection(q);
        UDefSub &p = ConvProfiles[q];
        for (const ProfileField &f : kProfileFields) {
            const QString name = QLatin1String(f.name);
            // The branches take the first member that is set, in the order number, factor, text.
            // The text member is used only when neither of the other two is set.
            if (f.number)
                p.*f.number = reg.ReadInteger(section, name, NumberByDefault(f, q));
            else if (f.factor)
                p.*f.factor = ReadFactor(reg, section, name, f.factorByDefault);
            else
                p.*f.text = reg.ReadString(section, name, QString::fromUtf8(f.textByDefault));
        }
    }
    reg.CloseKey();
}

void SaveConvProfiles()
{
    TRegIniFile reg(SettingsKeyPath());
    for (int q = 0; q < 4; ++q) {
        const QString section = ProfileSection(q);
        const UDefSub &p = ConvProfiles[q];
        for (const ProfileField &f : kProfileFields) {
            const QString name = QLatin1String(f.name);
            if (f.number)
                reg.WriteInteger(section, name, p.*f.number);
            else if (f.factor)
                reg.WriteString(section, name, FactorToText(p.*f.factor));
            else
                reg.WriteString(section, name, p.*f.text);
        }
    }
    reg.CloseKey();
}

// Only classes 0 to 2 are compared by name. Every other text, the empty one and class 3's own name
// included, falls through to 3.
int QualityClassFromText(const QString &qualityText)
{
    for (int q = 0; q < 3; ++q)
        if (qualityText == QualityClassText(q))
            return q;
    return 3;
}
