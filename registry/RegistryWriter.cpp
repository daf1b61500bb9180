/*
 * Serialises a key tree as registry export text. Each key is written depth-first as a bracketed
 * full path and its value lines, followed by its subkeys. A value is written quoted when its bytes
 * survive that form, as dword: when it holds exactly four bytes of that type, and as
 * comma-separated hex otherwise.
 */
#include "registry/RegistryWriter.h"

#include "registry/RegistryParser.h"

namespace reg {
namespace {

constexpr qsizetype kHexLineWidth = 76;

QString Quoted(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        // Backslash and double quote are the only characters escaped.
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out.append(QLatin1Char('\\'));
        out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

// A string value can be written quoted only when quoting keeps its bytes:
// one terminating NUL, no NUL or line break inside, valid UTF-16.
bool QuotableString(const Value &v)
{
    if (v.type != REG_SZ || v.data.size() < 2 || v.data.size() % 2 != 0)
        return false;
    const QString text = v.textUpToNul();
    // Re-encoding the text must reproduce the bytes exactly; this rejects an inner NUL, a missing
    // terminator or trailing bytes after it.
    if (Utf16Data(text) != v.data)
        return false;
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return false;
    // The UTF-8 round trip rejects unpaired surrogates, which the UTF-8 output could not carry.
    return QString::fromUtf8(text.toUtf8()) == text;
}

QString HexData(const QString &prefix, const QByteArray &data)
{
    QString out = prefix;
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        QString item = QString::asprintf("%02x", uint8_t(data[i]));
        if (i + 1 < data.size())
            item.append(QLatin1Char(','));
        // Width counts from lineStart, which sits before the two-space indent, so continuation
        // lines include it; each item is three characters, or two for the last.
        if (out.size() - lineStart + item.size() > kHexLineWidth) {
            out.append(QStringLiteral("\\\n"));
            lineStart = out.size();
            out.append(QStringLiteral("  "));
        }
        out.append(item);
    }
    return out;
}

QString ValueLine(const Value &v)
{
    const QString name = v.name.isEmpty() ? QStringLiteral("@") : Quoted(v.name);
    if (QuotableString(v))
        return name + QLatin1Char('=') + Quoted(v.textUpToNul());
    if (v.type == REG_DWORD && v.data.size() == 4) {
        uint32_t n = 0;
        // Bytes 78 56 34 12 rebuild 0x12345678, written as dword:12345678.
        for (int i = 3; i >= 0; --i)
            n = (n << 8) | uint8_t(v.data[i]);
        return name + QString::asprintf("=dword:%08x", n);
    }
    const QString tag = v.type == REG_BINARY ? QStringLiteral("=hex:")
                                             : QStringLiteral("=hex(%1):").arg(v.type, 0, 16);
    return HexData(name + tag, v.data);
}

void WriteKey(const Key &key, const QString &path, QString &out)
{
    out += QLatin1Char('[') + path + QStringLiteral("]\n");
    for (const Value &v : key.values())
        out += ValueLine(v) + QLatin1Char('\n');
    out += QLatin1Char('\n');
    for (const auto &sub : key.subkeys())
        WriteKey(*sub, path + QLatin1Char('\\') + sub->name(), out);
}

} // namespace

QByteArray WriteRegistryExport(const Key &root)
{
    QString out = QLatin1String(kExportHeader) + QStringLiteral("\n\n");
    // The root itself has no path and is never written; each hive starts the full paths below it.
    for (const auto &hive : root.subkeys())
        WriteKey(*hive, hive->name(), out);
    return out.toUtf8();
}

} // namespace reg
