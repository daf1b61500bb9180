// File-name bytes to text and back: valid UTF-8 reads as itself, every other
// byte survives the round trip, so a path read from a folder opens again.
#include "disk/FileNameBytes.h"

#include <gtest/gtest.h>

namespace {

struct NameRow {
    QByteArray bytes;
    QString text;
};

QString Escaped(uchar byte)
{
    return QString(QChar(char16_t(0xDC00 + byte)));
}

TEST(FileNameBytes, InvalidBytesSurviveTheRoundTrip)
{
    const NameRow rows[] = {
        {"plain.kdc", QStringLiteral("plain.kdc")},
        {"\xe5\x86\x99\xe7\x9c\x9f.kdc", QStringLiteral("写真.kdc")},
        {"\xf0\x9f\x98\x80", QStringLiteral("\U0001F600")},
        {"bad\xff.kdc", QStringLiteral("bad") + Escaped(0xff) + QStringLiteral(".kdc")},
        // Overlong "/", an encoded surrogate, a code point above U+10FFFF, a
        // sequence cut off at the end: each byte on its own.
        {"\xc0\xaf", Escaped(0xc0) + Escaped(0xaf)},
        {"\xed\xb3\xbf", Escaped(0xed) + Escaped(0xb3) + Escaped(0xbf)},
        {"\xf4\x90\x80\x80", Escaped(0xf4) + Escaped(0x90) + Escaped(0x80) + Escaped(0x80)},
        {"a\xe5\x86", QStringLiteral("a") + Escaped(0xe5) + Escaped(0x86)},
        {"", QString()},
    };
    for (const NameRow &row : rows) {
        EXPECT_EQ(FileNameFromBytes(row.bytes), row.text) << row.bytes.toHex().constData();
        EXPECT_EQ(FileNameBytes(row.text), row.bytes) << row.bytes.toHex().constData();
    }
}

} // namespace
