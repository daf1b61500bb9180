/*
 * Parses a UTF-8 registry export into a key tree in one pass. DecodeLines splits and decodes the
 * bytes, and then the header line is checked. Key lines set the current key. Value lines are
 * joined over backslash continuations, split into a quoted name or "@" and data, and decoded by
 * ReadData into string, dword or hex values. The first problem stops parsing and fills
 * ParseFailure with the 1-based line and a reason. Deletions, unknown escapes and malformed data
 * are refused rather than skipped.
 */
#include "registry/RegistryParser.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <optional>

namespace reg {
namespace {

// The registry's own limit. Deeper keys are no settings of ours, and the
// writer and the tree recurse once per level.
constexpr qsizetype kMaxKeyDepth = 512;

struct Line {
    int number;
    QString text;
};

// Splits into lines (LF or CRLF) and decodes each as UTF-8.
bool DecodeLines(QByteArray bytes, std::vector<Line> &lines, ParseFailure &failure)
{
    // A UTF-8 byte order mark is dropped so that the header line compares equal.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QList<QByteArray> raw = bytes.split('\n');
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QByteArray line = raw[i];
        if (line.endsWith('\r'))
            line.chop(1);
        // A fresh decoder per line ties an error to its own line. Splitting at LF cannot cut a
        // UTF-8 sequence, since that byte never occurs inside one.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder(line);
        if (decoder.hasError()) {
            failure = {int(i + 1),
                       QCoreApplication::translate("RegistryParser", "UTF-8 として不正なバイト列があります")};
            return false;
        }
        // Numbers follow the raw split, so they stay right after blank lines. A trailing LF leaves
        // a final empty line, which the parser skips.
        lines.push_back({int(i + 1), text});
    }
    return true;
}

// A quoted string with the export's escapes (\\ and \"), starting at pos
// (on the opening quote). Leaves pos after the closing quote.
std::optional<QString> ReadQuoted(const QString &s, qsizetype &pos)
{
    if (pos >= s.size() || s[pos] != QLatin1Char('"'))
        return std::nullopt;
    QString out;
    for (++pos; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return out;
        }
        if (c == QLatin1Char('\\')) {
            if (pos + 1 >= s.size())
                return std::nullopt;
            const QChar next = s[++pos];
            if (next != QLatin1Char('\\') && next != QLatin1Char('"'))
                return std::nullopt;
            out.append(next);
        } else {
            out.append(c);
        }
    }
    // Reached when the closing quote is missing.
    return std::nullopt;
}

std::optional<QByteArray> ReadHexBytes(const QString &list)
{
    QByteArray bytes;
    const QString trimmed = list.trimmed();
    // "hex:" with nothing after it is an empty binary value, not an error.
    if (trimmed.isEmpty())
        return bytes;
    for (const QString &item : trimmed.split(QLatin1Char(','))) {
        const QString byte = item.trimmed();
        bool ok = false;
        const uint v = byte.toUInt(&ok, 16);
        // Each item is one or two hex digits: "01,ff" gives two bytes, while "100" fails, and so
        // does the empty last item in "01,".
        if (!ok || byte.size() > 2 || v > 0xff)
            return std::nullopt;
        bytes.append(char(v));
    }
    return bytes;
}

// The data part of a value line (after "name=").
std::optional<Value> ReadData(const QString &data, QString &reason)
{
    Value value;
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        const auto text = ReadQuoted(data, pos);
        // Anything but spaces after the closing quote makes the line invalid.
        if (!text || !data.mid(pos).trimmed().isEmpty()) {
            reason = QCoreApplication::translate("RegistryParser", "文字列の引用符またはｴｽｹｰﾌﾟが不正です");
            return std::nullopt;
        }
        return Value::string({}, *text);
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
        const QString digits = data.mid(6).trimmed();
        bool ok = false;
        const uint v = digits.toUInt(&ok, 16);
        // At most eight hex digits are allowed, so every accepted value fits in 32 bits. An
        // explicit "+" sign is refused.
        if (!ok || digits.isEmpty() || digits.size() > 8 || digits.startsWith(QLatin1Char('+'))) {
            reason = QCoreApplication::translate("RegistryParser", "dword の値が不正です");
            return std::nullopt;
        }
        return Value::dword({}, v);
    }
    if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
        qsizetype colon = data.indexOf(QLatin1Char(':'));
        uint type = REG_BINARY;
        const QString tag = data.left(colon).trimmed();
        bool ok = colon > 0;
        // A bare "hex" tag is REG_BINARY. Any longer tag must be "hex(" type ")" with the type in
        // hex, e.g. "hex(7):00,00" gives type 7 and two zero bytes.
        if (ok && tag.size() > 3) {
            ok = tag.size() > 5 && tag[3] == QLatin1Char('(') && tag.endsWith(QLatin1Char(')'));
            if (ok)
                type = tag.mid(4, tag.size() - 5).toUInt(&ok, 16);
        }
        const auto bytes = ok ? ReadHexBytes(data.mid(colon + 1)) : std::nullopt;
        if (!bytes) {
            reason = QCoreApplication::translate("RegistryParser", "16進数の値が不正です");
            return std::nullopt;
        }
        value.type = type;
        value.data = *bytes;
        return value;
    }
    if (data == QLatin1String("-"))
        reason = QCoreApplication::translate("RegistryParser", "値の削除の指定には対応していません");
    else
        reason = QCoreApplication::translate("RegistryParser", "値の形式が不正です");
    return std::nullopt;
}

} // namespace

bool ParseRegistryExport(const QByteArray &text, Key &root, ParseFailure &failure)
{
    std::vector<Line> lines;
    if (!DecodeLines(text, lines, failure))
        return false;

    size_t i = 0;
    while (i < lines.size() && lines[i].text.trimmed().isEmpty())
        ++i;
    // Blank lines before the header are skipped, so a text of only blank lines also counts as
    // empty.
    if (i == lines.size())
        return true; // an empty store
    if (lines[i].text.trimmed() != QLatin1String(kExportHeader)) {
        failure = {lines[i].number, QCoreApplication::translate("RegistryParser", "先頭行が \"%1\" ではありません")
                                        .arg(QLatin1String(kExportHeader))};
        return false;
    }

    Key *current = nullptr;
    for (++i; i < lines.size(); ++i) {
        const int number = lines[i].number;
        QString line = lines[i].text.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;

        if (line.startsWith(QLatin1Char('['))) {
            // There must be at least one character between the brackets.
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
                failure = {number,
                           QCoreApplication::translate("RegistryParser", "キーの行が \"]\" で終わっていません")};
                return false;
            }
            const QString path = line.mid(1, line.size() - 2);
            if (path.startsWith(QLatin1Char('-'))) {
                failure = {number,
                           QCoreApplication::translate("RegistryParser", "キーの削除の指定には対応していません")};
                return false;
            }
            // Leading, trailing or doubled backslashes would give empty key names.
            if (path.startsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('\\'))
                || path.contains(QLatin1String("\\\\"))) {
                failure = {number, QCoreApplication::translate("RegistryParser", "キー名が不正です")};
                return false;
            }
            if (SplitKeyPath(path).size() > kMaxKeyDepth) {
                failure = {number, QCoreApplication::translate("RegistryParser", "キーの階層が %1 段を超えています")
                                       .arg(kMaxKeyDepth)};
                return false;
            }
            // Later value lines go to this key until the next key line.
            current = &root.ensurePath(path);
            continue;
        }

        // A value line; hex data continues over lines ending in "\".
        while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
            line.chop(1);
            line += lines[++i].text.trimmed();
        }
        if (!current) {
            failure = {number, QCoreApplication::translate("RegistryParser", "キーの行より前に値があります")};
            return false;
        }
        QString name;
        qsizetype pos = 0;
        // "@" names the default value, which is kept with an empty name.
        if (line.startsWith(QLatin1Char('@'))) {
            pos = 1;
        } else {
            const auto quoted = ReadQuoted(line, pos);
            if (!quoted) {
                failure = {number, QCoreApplication::translate("RegistryParser", "値の名前が不正です")};
                return false;
            }
            name = *quoted;
        }
        while (pos < line.size() && line[pos].isSpace())
            ++pos;
        if (pos >= line.size() || line[pos] != QLatin1Char('=')) {
            failure = {number, QCoreApplication::translate("RegistryParser", "値の名前の後に \"=\" がありません")};
            return false;
        }
        QString reason;
        // The data is trimmed, so spaces around "=" do not matter.
        auto value = ReadData(line.mid(pos + 1).trimmed(), reason);
        if (!value) {
            failure = {number, reason};
            return false;
        }
        // ReadData builds values without a name, so the name is set here.
        value->name = name;
        current->setValue(std::move(*value));
    }
    return true;
}

} // namespace reg
