// The in-memory picture of the settings store: keys holding typed values,
// names compared case-insensitively as the registry does.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace reg {

// Registry value types; data is kept as the raw bytes the registry holds
// (strings as UTF-16LE with their terminating NUL), so any type survives a
// load and a save unchanged.
constexpr uint32_t REG_NONE = 0;
constexpr uint32_t REG_SZ = 1;
constexpr uint32_t REG_EXPAND_SZ = 2;
constexpr uint32_t REG_BINARY = 3;
constexpr uint32_t REG_DWORD = 4;
constexpr uint32_t REG_MULTI_SZ = 7;
constexpr uint32_t REG_QWORD = 11;

struct Value {
    QString name; // empty: the key's default value ("@")
    uint32_t type = REG_SZ;
    QByteArray data;

    static Value string(const QString &name, const QString &text, uint32_t type = REG_SZ);
    static Value dword(const QString &name, uint32_t number);
    // The data read as UTF-16LE text up to its first NUL.
    QString textUpToNul() const;
};

// UTF-16LE bytes of text followed by a terminating NUL.
QByteArray Utf16Data(const QString &text);

class Key {
public:
    explicit Key(QString name = {}) : name_(std::move(name)) {}

    const QString &name() const { return name_; }
    const std::vector<std::unique_ptr<Key>> &subkeys() const { return subkeys_; }
    const std::vector<Value> &values() const { return values_; }

    Key *subkey(const QString &name) const;
    Key &ensureSubkey(const QString &name, bool *created = nullptr);
    // Paths are backslash-separated, relative to this key.
    Key *find(const QString &path) const;
    Key &ensurePath(const QString &path, bool *created = nullptr);

    const Value *value(const QString &name) const;
    // Replaces a value of the same name (keeping the stored spelling of the
    // name) or appends a new one.
    void setValue(Value value);

private:
    QString name_;
    std::vector<std::unique_ptr<Key>> subkeys_;
    std::vector<Value> values_;
};

QStringList SplitKeyPath(const QString &path);

} // namespace reg
