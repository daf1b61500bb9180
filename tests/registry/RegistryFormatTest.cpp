/*
 * Checks the registry export text format in both directions. A hand-made export holding every
 * value type parses into keys and typed bytes, and writing then re-reading keeps them. Broken
 * inputs fail at a named line with a fixed reason text. Parse is the shared helper: it turns a
 * parse failure into a test failure that prints the line and the reason. Row-driven tests cover
 * each fault and the nesting limit.
 */
#include "registry/RegistryParser.h"
#include "registry/RegistryWriter.h"

#include <gtest/gtest.h>

using namespace reg;

namespace {

// Returns the root even when parsing fails, so the caller goes on and fails at its own lookups
// rather than here.
Key Parse(const QByteArray &text)
{
    Key root;
    ParseFailure failure;
    EXPECT_TRUE(ParseRegistryExport(text, root, failure)) << failure.line << ": " << failure.reason.toStdString();
    return root;
}

// A hand-made export with one value of every type, as regedit writes them.
const QByteArray kEveryType =
    "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment\r\n"
    "[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option]\r\n"
    "\"ConvDir\"=\"/home/u/\\\"写真\\\"\\\\\"\r\n"
    "\"Expand\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,00,00\r\n"
    "\"Number\"=dword:0000002a\r\n"
    "\"Big\"=hex(b):01,00,00,00,00,00,00,80\r\n"
    "\"Bytes\"=hex:de,ad,\\\r\n"
    "  be,ef\r\n"
    "\"List\"=hex(7):61,00,00,00,62,00,00,00,00,00\r\n"
    "@=\"default\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Orvane\\Empty]\r\n";

} // namespace

TEST(RegistryExport, ReadsEveryValueTypeWithItsBytes)
{
    const Key root = Parse(kEveryType);
    // The mixed lowercase and uppercase spelling still finds the key, so key lookups ignore case;
    // the value lookup "convdir" below relies on the same rule.
    const Key *option = root.find(QStringLiteral("hkey_current_user\\SOFTWARE\\orvane\\pictarn\\option"));
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(option->value(QStringLiteral("convdir"))->textUpToNul(), QStringLiteral("/home/u/\"写真\"\\"));
    EXPECT_EQ(option->value(QStringLiteral("Expand"))->type, REG_EXPAND_SZ);
    EXPECT_EQ(option->value(QStringLiteral("Expand"))->textUpToNul(), QStringLiteral("%HOME%"));
    EXPECT_EQ(option->value(QStringLiteral("Number"))->type, REG_DWORD);
    // The dword is kept as four bytes, least significant first: 0x2a, then three zero bytes.
    EXPECT_EQ(option->value(QStringLiteral("Number"))->data, QByteArray("\x2a\0\0\0", 4));
    EXPECT_EQ(option->value(QStringLiteral("Big"))->type, REG_QWORD);
    // The backslash at the end of the hex line joins both lines into one four-byte value.
    EXPECT_EQ(option->value(QStringLiteral("Bytes"))->data, QByteArray("\xde\xad\xbe\xef"));
    EXPECT_EQ(option->value(QStringLiteral("List"))->type, REG_MULTI_SZ);
    // An empty name finds the value written as @ in the export.
    EXPECT_EQ(option->value(QString())->textUpToNul(), QStringLiteral("default"));
    EXPECT_NE(root.find(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane\\Empty")), nullptr);
}

TEST(RegistryExport, WriteThenReadKeepsKeysTypesAndBytes)
{
    const Key first = Parse(kEveryType);
    // The text round-trips through the writer first; values that the writer must encode as hex(1)
    // are then added to the re-read key.
    Key second = Parse(WriteRegistryExport(first));
    // Strings that quoting cannot carry (line breaks, no terminating NUL)
    // survive as hex(1).
    Key &option = *second.find(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option"));
    option.setValue(Value::string(QStringLiteral("Lines"), QStringLiteral("a\nb")));
    option.setValue(Value{QStringLiteral("NoNul"), REG_SZ, QByteArray("x\0", 2)});
    option.setValue(Value{QStringLiteral("Long"), REG_BINARY, QByteArray(100, '\x7f')});
    const QByteArray text = WriteRegistryExport(second);
    // The writer emits no byte-order mark and uses LF line ends. It writes the hive as a key line
    // of its own before any of its subkeys.
    EXPECT_TRUE(text.startsWith("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n"));
    EXPECT_TRUE(text.contains("\"Number\"=dword:0000002a\n"));
    // The text a\nb as UTF-16LE plus a terminating NUL gives 61,00 then 0a,00 then 62,00 then
    // 00,00.
    EXPECT_TRUE(text.contains("\"Lines\"=hex(1):61,00,0a,00,62,00,00,00\n"));
    EXPECT_TRUE(text.contains("\"ConvDir\"=\"/home/u/\\\"写真\\\"\\\\\"\n"));
    // Parsing the writer's own text and writing it again gives the same text, so the writer's
    // output is stable.
    EXPECT_EQ(WriteRegistryExport(Parse(text)), text);

    const Key third = Parse(text);
    const Key *o = third.find(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option"));
    // Every value of the edited key, including the three added ones, must come back with the same
    // type and the same bytes.
    for (const Value &v : option.values()) {
        const Value *back = o->value(v.name);
        ASSERT_NE(back, nullptr) << v.name.toStdString();
        EXPECT_EQ(back->type, v.type) << v.name.toStdString();
        EXPECT_EQ(back->data, v.data) << v.name.toStdString();
    }
}

TEST(RegistryExport, EmptyTextIsAnEmptyStore)
{
    // Empty input is not held to the header rule and yields a root with no keys.
    Key root = Parse("");
    EXPECT_TRUE(root.subkeys().empty());
}

struct BrokenExport {
    const char *text;
    int line;
    const char *reason; // UTF-8
};

class BrokenExportTest : public ::testing::TestWithParam<BrokenExport> {};

TEST_P(BrokenExportTest, NamesTheLineAndTheFault)
{
    Key root;
    ParseFailure failure;
    EXPECT_FALSE(ParseRegistryExport(GetParam().text, root, failure));
    EXPECT_EQ(failure.line, GetParam().line);
    EXPECT_EQ(failure.reason.toStdString(), GetParam().reason);
}

#define HEADER "Windows Registry Editor Version 5.00\n"
INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenExportTest,
    ::testing::Values(BrokenExport{"REGEDIT4\n", 1, "先頭行が \"Windows Registry Editor Version 5.00\" ではありません"},
                      BrokenExport{HEADER "\n\"A\"=\"x\"\n", 3, "キーの行より前に値があります"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER\\S\n", 2, "キーの行が \"]\" で終わっていません"},
                      BrokenExport{HEADER "[-HKEY_CURRENT_USER\\S]\n", 2, "キーの削除の指定には対応していません"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=\"x\n", 3, "文字列の引用符またはｴｽｹｰﾌﾟが不正です"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=dword:123456789\n", 3, "dword の値が不正です"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=hex:1g\n", 3, "16進数の値が不正です"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=-\n", 3, "値の削除の指定には対応していません"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\" \"x\"\n", 3, "値の名前の後に \"=\" がありません"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=\"\xff\"\n", 3, "UTF-8 として不正なバイト列があります"},
                      BrokenExport{HEADER "[HKEY_CURRENT_USER]\n\"A\"=\"x\\n\"\n", 3, "文字列の引用符またはｴｽｹｰﾌﾟが不正です"}));
#undef HEADER

// A key nested deeper than the registry allows (512 levels, the hive
// included) is refused at its line; a store of 40,000 levels once brought
// the writer down. The deepest allowed key writes and reads back.
TEST(RegistryExport, KeysNestedDeeperThanTheRegistryAllowsAreRefused)
{
    struct Row {
        int depth;
        bool accepted;
    };
    for (const Row row : {Row{512, true}, Row{513, false}, Row{40000, false}}) {
        QByteArray path = "HKEY_CURRENT_USER";
        // The hive counts as level one, so depth 512 adds 511 "\K" segments.
        for (int level = 1; level < row.depth; ++level)
            path += "\\K";
        const QByteArray text = "Windows Registry Editor Version 5.00\n\n[" + path + "]\n\"V\"=\"x\"\n";
        Key root;
        ParseFailure failure;
        EXPECT_EQ(ParseRegistryExport(text, root, failure), row.accepted) << row.depth;
        if (row.accepted) {
            Key again;
            EXPECT_TRUE(ParseRegistryExport(WriteRegistryExport(root), again, failure)) << row.depth;
        } else {
            EXPECT_EQ(failure.line, 3) << row.depth;
            EXPECT_EQ(failure.reason.toStdString(), "キーの階層が 512 段を超えています") << row.depth;
        }
    }
}
