/*
 * Builds and searches the in-memory key tree and converts value data between text, numbers and the
 * raw little-endian bytes the registry keeps. Keys own their subkeys, and all name lookups are
 * linear and case-insensitive, so the first match in insertion order wins.
 */
#include "registry/RegistryTree.h"

namespace reg {

static bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray Utf16Data(const QString &text)
{
    QByteArray data;
    // Two bytes per UTF-16 unit plus two for the terminator; "A" becomes 41 00 00 00.
    data.reserve((text.size() + 1) * 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        data.append(char(u & 0xff));
        data.append(char(u >> 8));
    }
    data.append('\0');
    data.append('\0');
    return data;
}

Value Value::string(const QString &name, const QString &text, uint32_t type)
{
    return Value{name, type, Utf16Data(text)};
}

Value Value::dword(const QString &name, uint32_t number)
{
    QByteArray data(4, '\0');
    // Little-endian: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i)
        data[i] = char((number >> (8 * i)) & 0xff);
    return Value{name, REG_DWORD, data};
}

QString Value::textUpToNul() const
{
    QString text;
    // Pairs are read low byte first; a trailing odd byte is ignored, and data with no NUL yields
    // all of its text.
    for (qsizetype i = 0; i + 1 < data.size(); i += 2) {
        const char16_t u = char16_t(uint8_t(data[i]) | (uint8_t(data[i + 1]) << 8));
        if (u == 0)
            break;
        text.append(QChar(u));
    }
    return text;
}

QStringList SplitKeyPath(const QString &path)
{
    // Empty parts are dropped, so "A\\\\B\\" gives A and B, and an empty path gives no parts.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

Key *Key::subkey(const QString &name) const
{
    for (const auto &k : subkeys_)
        if (SameName(k->name_, name))
            return k.get();
    return nullptr;
}

Key &Key::ensureSubkey(const QString &name, bool *created)
{
    if (Key *k = subkey(name))
        return *k;
    subkeys_.push_back(std::make_unique<Key>(name));
    // Only ever set to true, never reset, so the caller must start it at false; ensurePath then
    // reports whether any step created a key.
    if (created)
        *created = true;
    return *subkeys_.back();
}

Key *Key::find(const QString &path) const
{
    const Key *k = this;
    for (const QString &part : SplitKeyPath(path)) {
        k = k->subkey(part);
        // An empty path yields this key itself.
        if (!k)
            return nullptr;
    }
    return const_cast<Key *>(k);
}

Key &Key::ensurePath(const QString &path, bool *created)
{
    Key *k = this;
    for (const QString &part : SplitKeyPath(path))
        k = &k->ensureSubkey(part, created);
    return *k;
}

const Value *Key::value(const QString &name) const
{
    for (const Value &v : values_)
        if (SameName(v.name, name))
            return &v;
    return nullptr;
}

void Key::setValue(Value value)
{
    for (Value &v : values_) {
        if (SameName(v.name, value.name)) {
            v.type = value.type;
            v.data = std::move(value.data);
            return;
        }
    }
    values_.push_back(std::move(value));
}

} // namespace reg
