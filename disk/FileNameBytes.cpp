/*
 * Converts between file-name bytes and QString so that every byte survives: valid UTF-8 decodes
 * normally and every other byte becomes a lone low surrogate. FileNameFromBytes and FileNameBytes
 * walk the input in runs, flushing each valid run whole and each escaped unit singly;
 * FileNameShown and CurrentFolderPath build on the same rule.
 */
#include "disk/FileNameBytes.h"

#include <climits>
#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence starting at bytes[i], or 0. Rejects
// overlong forms, surrogates and code points above U+10FFFF.
int ValidSequenceLength(const QByteArray &bytes, qsizetype i)
{
    // Past the end reads as 0, so a truncated sequence fails its continuation check.
    const auto at = [&](qsizetype k) { return k < bytes.size() ? uchar(bytes[k]) : 0u; };
    const uint b0 = at(i);
    const auto continuation = [&](qsizetype k, uint low = 0x80, uint high = 0xBF) {
        const uint b = at(k);
        return k < bytes.size() && b >= low && b <= high;
    };
    if (b0 < 0x80) return 1;
    // C0 and C1 lead only overlong forms, so they fall through to 0, as do stray continuation
    // bytes and F5 to FF.
    if (b0 >= 0xC2 && b0 <= 0xDF) return continuation(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // E0 needs A0 or more to not be overlong; ED stops at 9F, which keeps out U+D800 to
        // U+DFFF.
        const uint low = b0 == 0xE0 ? 0xA0 : 0x80;
        const uint high = b0 == 0xED ? 0x9F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const uint low = b0 == 0xF0 ? 0x90 : 0x80;
        const uint high = b0 == 0xF4 ? 0x8F : 0xBF;
        return continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    return 0;
}

bool IsEscapedByte(QChar c)
{
    return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
}

} // namespace

QString FileNameFromBytes(const QByteArray &bytes)
{
    QString name;
    name.reserve(bytes.size());
    qsizetype runStart = 0; // start of the valid UTF-8 not yet appended
    // The loop runs once past the end to flush the last valid run; e.g. bytes "a", 0xFF, "b" give
    // "a", U+DCFF, "b".
    for (qsizetype i = 0; i <= bytes.size();) {
        const int length = i < bytes.size() ? ValidSequenceLength(bytes, i) : 0;
        if (length > 0) {
            i += length;
            continue;
        }
        name += QString::fromUtf8(bytes.constData() + runStart, i - runStart);
        if (i < bytes.size()) name += QChar(char16_t(kEscapeBase + uchar(bytes[i])));
        runStart = ++i;
    }
    return name;
}

QByteArray FileNameBytes(const QString &name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype runStart = 0;
    for (qsizetype i = 0; i <= name.size(); ++i) {
        if (i < name.size() && !IsEscapedByte(name[i])) continue;
        bytes += QStringView(name).mid(runStart, i - runStart).toUtf8();
        if (i < name.size()) bytes += char(name[i].unicode() - kEscapeBase);
        runStart = i + 1;
    }
    return bytes;
}

QString FileNameShown(const QString &name)
{
    QString shown = name;
    for (QChar &c : shown)
        if (IsEscapedByte(c)) c = QChar(QChar::ReplacementCharacter);
    return shown;
}

QString CurrentFolderPath()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) ? FileNameFromBytes(QByteArray(buffer)) : QString();
}
