/*
 * Maps INI-style sections and names onto a key under HKEY_CURRENT_USER in the shared store. The
 * session opened with the object holds the store, the constructor resolves the key, and reads and
 * writes go to it or its subkeys. Names are checked against registry limits before anything is
 * created. Integers are stored as decimal text and read back by IntegerFromRegText. Every change
 * marks the session, so that CloseKey or destruction saves it.
 */
#include "registry/RegIniFile.h"

#include "base/Errors.h"

#include <QCoreApplication>

namespace {

constexpr char kCurrentUserHive[] = "HKEY_CURRENT_USER";
// The registry's own limits on names.
constexpr qsizetype kMaxKeyNameLength = 255;
constexpr qsizetype kMaxValueNameLength = 16383;

// Line breaks and NULs cannot be stored in a registry export's names.
bool StorableName(const QString &name, qsizetype maxLength)
{
    return name.size() <= maxLength && !name.contains(QLatin1Char('\n'))
           && !name.contains(QLatin1Char('\r')) && !name.contains(QChar(0));
}

bool StorableKeyPath(const QString &path)
{
    // Every part of the path that SplitKeyPath yields is checked as a key name.
    for (const QString &part : reg::SplitKeyPath(path))
        if (!StorableName(part, kMaxKeyNameLength))
            return false;
    return true;
}

bool IsHexDigits(const QString &digits)
{
    if (digits.isEmpty())
        return false;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        const bool hex = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
        if (!hex)
            return false;
    }
    return true;
}

// Hexadecimal that fits in 32 bits keeps its bit pattern (0xFFFFFFFF is -1).
bool HexToInt32(const QString &digits, int32_t &out)
{
    if (!IsHexDigits(digits))
        return false;
    bool ok = false;
    const qulonglong v = digits.toULongLong(&ok, 16);
    // Values beyond 32 bits give false, as do digit strings too long for toULongLong. For example,
    // "FFFFFFFF" passes as -1, while "100000000" fails.
    if (!ok || v > 0xFFFFFFFFull)
        return false;
    out = int32_t(uint32_t(v));
    return true;
}

bool DecimalToInt32(const QString &text, int32_t &out)
{
    qsizetype i = 0;
    // Allows one optional sign, then digits only: "+" alone, "" and "12 " all fail before
    // conversion.
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    if (i == text.size())
        return false;
    for (qsizetype j = i; j < text.size(); ++j)
        if (text[j] < QLatin1Char('0') || text[j] > QLatin1Char('9'))
            return false;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    // The range is checked in 64 bits: "2147483648" fails, while "-2147483648" passes.
    if (!ok || v < INT32_MIN || v > INT32_MAX)
        return false;
    out = int32_t(v);
    return true;
}

} // namespace

QString OrvaneKeyPath(const QString &name)
{
    return QStringLiteral("Software\\Orvane\\") + name;
}

int32_t IntegerFromRegText(const QString &text, int32_t def)
{
    int32_t result = def;
    // Only this form must start at the first character, and it needs a digit after "0x". "0x"
    // alone falls through to the decimal rule and gives def.
    if (text.size() > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X')))
        return HexToInt32(text.mid(2), result) ? result : def;
    qsizetype start = 0;
    // Only spaces are skipped, and only before "$" or the number.
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    const QString rest = text.mid(start);
    if (rest.startsWith(QLatin1Char('$')))
        return HexToInt32(rest.mid(1), result) ? result : def;
    return DecimalToInt32(rest, result) ? result : def;
}

TRegIniFile::TRegIniFile(const QString &keyPath)
{
    // session_ is a member constructed before this body runs, so the store is already open and
    // locked here. The hive is made on first use.
    reg::Key &hive = session_.root().ensureSubkey(QLatin1String(kCurrentUserHive));
    if (!StorableKeyPath(keyPath))
        throw RegistryError(QCoreApplication::translate("RegIniFile", "ｷｰ %1 の作成に失敗しました").arg(keyPath));
    bool created = false;
    // created reports a new key, which must be saved even if nothing is written to it.
    key_ = &hive.ensurePath(keyPath, &created);
    if (created)
        session_.markChanged();
}

reg::Key *TRegIniFile::section(const QString &name) const
{
    // An empty section name means the key itself. Otherwise the result is null when find gives
    // nothing, and callers treat that as missing.
    return name.isEmpty() ? key_ : key_->find(name);
}

QString TRegIniFile::ReadString(const QString &section, const QString &name, const QString &def)
{
    const reg::Key *key = this->section(section);
    const reg::Value *value = key ? key->value(name) : nullptr;
    if (!value)
        return def;
    if (value->type != reg::REG_SZ && value->type != reg::REG_EXPAND_SZ)
        throw RegistryError(QCoreApplication::translate("RegIniFile", "'%1' のﾃﾞｰﾀ型が不正です").arg(name));
    return value->textUpToNul();
}

bool TRegIniFile::ValueExists(const QString &section, const QString &name) const
{
    const reg::Key *key = this->section(section);
    return key && key->value(name);
}

int32_t TRegIniFile::ReadInteger(const QString &section, const QString &name, int32_t def)
{
    // Checked first so that a missing value gives def without going through ReadString. A value
    // that is not a string still throws there.
    if (!ValueExists(section, name))
        return def;
    return IntegerFromRegText(ReadString(section, name, QString()), def);
}

void TRegIniFile::WriteString(const QString &section, const QString &name, const QString &value)
{
    reg::Key *key = this->section(section);
    if (!key) {
        if (!StorableKeyPath(section))
            throw RegistryError(QCoreApplication::translate("RegIniFile", "ｷｰ %1 の作成に失敗しました").arg(section));
        // A new section counts as a change even before its value is set.
        key = &key_->ensurePath(section);
        session_.markChanged();
    }
    if (!StorableName(name, kMaxValueNameLength))
        throw RegistryError(QCoreApplication::translate("RegIniFile", "'%1' の設定に失敗しました").arg(name));
    key->setValue(reg::Value::string(name, value));
    session_.markChanged();
}

void TRegIniFile::WriteInteger(const QString &section, const QString &name, int32_t value)
{
    // Stored as decimal text, e.g. -5 becomes "-5", which IntegerFromRegText reads back exactly.
    WriteString(section, name, QString::number(value));
}

void TRegIniFile::CloseKey()
{
    session_.close();
}
