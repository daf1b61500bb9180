#include "base/Errors.h"
#include "registry/RegIniFile.h"
#include "registry/RegistryParser.h"
#include "RegistryTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <iostream>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

const QString kKey = QStringLiteral("Software\\Orvane\\Pictarn");
const QString kSection = QStringLiteral("Option");
const QString kName = QStringLiteral("V");

// Whether another open file description could take the store's lock now.
bool StoreLockIsFree(const QString &storePath)
{
    const int fd = ::open(QFile::encodeName(storePath + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT, 0600);
    if (fd < 0)
        return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// One hand-edited value and what each read makes of it. A null text means
// the read fails with the type error.
struct ReadRow {
    const char *storedLine; // the value line in the store, name "V"; "" = missing
    const char *text;       // ReadString with default "d"
    int32_t integer;        // ReadInteger with default 99
};

const ReadRow kReadRows[] = {
    {"\"V\"=\"0x1\"", "0x1", 1},
    {"\"V\"=\"0X1A\"", "0X1A", 26},
    {"\"V\"=\"$1a\"", "$1a", 26},
    {"\"V\"=\" 12\"", " 12", 12},
    {"\"V\"=\" $10\"", " $10", 16},
    {"\"V\"=\"-5\"", "-5", -5},
    {"\"V\"=\"+7\"", "+7", 7},
    {"\"V\"=\"0xFFFFFFFF\"", "0xFFFFFFFF", -1},
    {"\"V\"=\"2147483647\"", "2147483647", 2147483647},
    {"\"V\"=\"4294967296\"", "4294967296", 99},
    {"\"V\"=\"abc\"", "abc", 99},
    {"\"V\"=\"\"", "", 99},
    {"\"V\"=\"0x\"", "0x", 99},
    {"\"V\"=\" 0x10\"", " 0x10", 99},
    {"\"V\"=\"0x-1\"", "0x-1", 99},
    {"\"V\"=\"$\"", "$", 99},
    {"\"V\"=\"12abc\"", "12abc", 99},
    {"\"V\"=\"12 \"", "12 ", 99},
    {"\"V\"=\"-$10\"", "-$10", 99},
    {"\"v\"=\"3\"", "3", 3}, // names compare case-insensitively
    {"\"V\"=hex(2):37,00,00,00", "7", 7},                   // expandable string
    {"\"V\"=hex(1):35,00,00,00,78,00,00,00", "5", 5},       // text ends at the first NUL
    {"\"V\"=dword:00000001", nullptr, 0},
    {"\"V\"=hex:01", nullptr, 0},
    {"\"V\"=hex(7):61,00,00,00,00,00", nullptr, 0},
    {"\"V\"=hex(b):01,00,00,00,00,00,00,00", nullptr, 0},
    {"", "d", 99},
};

} // namespace

class StoredValueReads : public PrivateStoreTest, public ::testing::WithParamInterface<ReadRow> {};

TEST_P(StoredValueReads, FollowTheTextAndIntegerRules)
{
    const ReadRow &row = GetParam();
    writeSection("Option", row.storedLine);
    TRegIniFile reg(kKey);
    if (!row.text) {
        const std::string expected = "'V' のﾃﾞｰﾀ型が不正です";
        EXPECT_THAT([&] { reg.ReadString(kSection, kName, QStringLiteral("d")); },
                    ::testing::ThrowsMessage<RegistryError>(::testing::StrEq(expected)));
        EXPECT_THAT([&] { reg.ReadInteger(kSection, kName, 99); },
                    ::testing::ThrowsMessage<RegistryError>(::testing::StrEq(expected)));
        return;
    }
    EXPECT_EQ(reg.ReadString(kSection, kName, QStringLiteral("d")), QString::fromUtf8(row.text));
    EXPECT_EQ(reg.ReadInteger(kSection, kName, 99), row.integer);
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredValueReads, ::testing::ValuesIn(kReadRows));

using RegIniFileTest = PrivateStoreTest;

TEST_F(RegIniFileTest, FirstOpenCreatesTheEmptyKeyAndReadsDefaults)
{
    ASSERT_FALSE(QFile::exists(storePath()));
    {
        TRegIniFile reg(kKey);
        EXPECT_EQ(reg.ReadString(kSection, QStringLiteral("ConvDir"), QString()), QString());
        EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("Thumb"), 0), 0);
        reg.CloseKey();
    }
    reg::Key root;
    reg::ParseFailure failure;
    ASSERT_TRUE(reg::ParseRegistryExport(storeBytes(), root, failure));
    const reg::Key *key = root.find(QStringLiteral("HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn"));
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->subkeys().empty()); // reading made no section
    EXPECT_TRUE(key->values().empty());
}

TEST_F(RegIniFileTest, WritesStringValuesAndIntegersAsDecimalText)
{
    writeSection("option", "\"THUMB\"=dword:00000001");
    {
        TRegIniFile reg(kKey);
        reg.WriteInteger(kSection, QStringLiteral("Thumb"), -5);
        reg.WriteString(QStringLiteral("SetCnv0"), QStringLiteral("Fname"), QStringLiteral("$p_写真"));
        reg.CloseKey();
    }
    const QByteArray text = storeBytes();
    // The stored spellings of section and value stay; the type becomes REG_SZ.
    EXPECT_THAT(text.toStdString(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\option]\n\"THUMB\"=\"-5\"\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\SetCnv0]\n\"Fname\"=\"$p_写真\"\n"));
}

TEST_F(RegIniFileTest, NamesTheStoreCannotHoldFailWithTheWriteErrors)
{
    TRegIniFile reg(kKey);
    EXPECT_THAT([&] { reg.WriteString(QStringLiteral("A\nB"), QStringLiteral("X"), QStringLiteral("1")); },
                ::testing::ThrowsMessage<RegistryError>(::testing::StrEq("ｷｰ A\nB の作成に失敗しました")));
    EXPECT_THAT([&] { reg.WriteInteger(kSection, QStringLiteral("X\nY"), 1); },
                ::testing::ThrowsMessage<RegistryError>(::testing::StrEq("'X\nY' の設定に失敗しました")));
}

TEST_F(RegIniFileTest, HoldsTheLockFromOpenToCloseAlsoWhenAReadFails)
{
    writeSection("Option", "\"V\"=dword:00000001");
    {
        TRegIniFile reg(kKey);
        EXPECT_FALSE(StoreLockIsFree(storePath()));
        TRegIniFile nested(kKey); // a nested open in the same process does not wait on itself
        nested.CloseKey();
        EXPECT_FALSE(StoreLockIsFree(storePath()));
        EXPECT_THROW(reg.ReadInteger(kSection, kName, 0), RegistryError);
    }
    EXPECT_TRUE(StoreLockIsFree(storePath()));
    EXPECT_FALSE(reg::StoreSession::isOpenInProcess());
}

TEST_F(RegIniFileTest, ValuesWrittenBeforeAnErrorAreKept)
{
    try {
        TRegIniFile reg(kKey);
        reg.WriteInteger(kSection, QStringLiteral("Thumb"), 1);
        reg.WriteInteger(kSection, QStringLiteral("Bad\n"), 1);
        FAIL() << "the second write should fail";
    } catch (const RegistryError &) {
    }
    TRegIniFile reg(kKey);
    EXPECT_EQ(reg.ReadInteger(kSection, QStringLiteral("Thumb"), 0), 1);
}

// A store someone broke by hand: the error names file and line, and the file
// stays exactly as it was, however the store is used afterwards.
TEST_F(RegIniFileTest, CorruptStoreIsReportedAndNeverOverwritten)
{
    const QByteArray broken = "Windows Registry Editor Version 5.00\n\n"
                              "[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option]\n"
                              "\"ConvDir\"=\"/home/u/pictures\n";
    writeStore(broken);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            TRegIniFile reg(kKey);
            reg.WriteInteger(kSection, QStringLiteral("Thumb"), 1);
            reg.CloseKey();
            FAIL() << "a corrupt store must not open";
        } catch (const RegistryError &e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr(storePath().toStdString()));
            EXPECT_THAT(e.message().toStdString(), HasSubstr("4 行目"));
        }
    }
    EXPECT_EQ(storeBytes(), broken);
    EXPECT_TRUE(StoreLockIsFree(storePath()));
    const QFileInfo store(storePath());
    EXPECT_EQ(QDir(store.absolutePath()).entryList(QDir::Files).size(), 2); // store and lock file only
}

// A store that cannot be read at all: the failure says so by its type (start-up
// goes on without the store then), and neither a failed open nor a second one
// leaves the lock held, so no other instance ever waits on it.
TEST_F(RegIniFileTest, UnreadableStoreReleasesItsLockAndIsNeverWritten)
{
    for (const char *fault : {"folder", "mode 000"}) {
        SCOPED_TRACE(fault);
        const bool folder = std::string(fault) == "folder";
        if (!folder && ::geteuid() == 0) {
            std::cout << "root reads a file of mode 000: row skipped\n";
            continue;
        }
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(storePath()));
        } else {
            writeStore("Windows Registry Editor Version 5.00\n");
            ASSERT_TRUE(QFile::setPermissions(storePath(), {}));
        }
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                TRegIniFile reg(kKey);
                reg.WriteInteger(kSection, QStringLiteral("Thumb"), 1);
                reg.CloseKey();
                ADD_FAILURE() << "an unreadable store must not open";
            } catch (const StoreUnreadableError &e) {
                EXPECT_THAT(e.message().toStdString(), HasSubstr(storePath().toStdString()));
            }
            ASSERT_TRUE(StoreLockIsFree(storePath())); // else the next attempt would wait forever
        }
        if (folder)
            EXPECT_TRUE(QFileInfo(storePath()).isDir());
        else
            EXPECT_EQ(QFileInfo(storePath()).permissions(), QFile::Permissions{}); // not replaced
        testsupport::ClearSettings();
    }
}
