// TRegIniFile: a registry key used as an INI-like file. A section is a
// subkey of the key, each setting a named value in a section. Every value is
// written as a string value; integers as decimal text.
#pragma once

#include "registry/RegistryStore.h"

#include <QString>
#include <cstdint>

// "Software\Orvane\" + name: the form of every key of the system.
QString OrvaneKeyPath(const QString &name);

// The integer reading rule for a stored text: "0x"/"0X" + hex digits (text
// longer than two characters), otherwise after leading spaces "$" + hex
// digits or a decimal whole number with an optional sign. Anything that does
// not convert to a 32-bit integer, the empty text included, gives def.
int32_t IntegerFromRegText(const QString &text, int32_t def);

class TRegIniFile {
public:
    // Opens keyPath under HKEY_CURRENT_USER, creating it and any missing
    // parents. Holds the store's lock until CloseKey or destruction.
    explicit TRegIniFile(const QString &keyPath);
    ~TRegIniFile() = default;
    TRegIniFile(const TRegIniFile &) = delete;
    TRegIniFile &operator=(const TRegIniFile &) = delete;

    // The value's text up to its first NUL; def when the section or value is
    // missing. A value that is not a string or expandable string throws
    // RegistryError "'<name>' のﾃﾞｰﾀ型が不正です".
    QString ReadString(const QString &section, const QString &name, const QString &def);
    // The text read as above, converted by IntegerFromRegText.
    int32_t ReadInteger(const QString &section, const QString &name, int32_t def);
    bool ValueExists(const QString &section, const QString &name) const;
    // Creates the section when missing ("ｷｰ <section> の作成に失敗しました"
    // when it cannot be), then sets a REG_SZ value ("'<name>' の設定に失敗しました").
    void WriteString(const QString &section, const QString &name, const QString &value);
    void WriteInteger(const QString &section, const QString &name, int32_t value);

    // Writes the store (when anything changed) and releases the lock;
    // failures to write are thrown. Destruction closes without throwing.
    void CloseKey();

    const QString &FileName() const { return session_.filePath(); }

private:
    reg::Key *section(const QString &name) const;

    reg::StoreSession session_;
    reg::Key *key_ = nullptr;
};
