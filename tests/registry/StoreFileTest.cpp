// Saving the settings store onto a symbolic link or a read-only store.
#include "base/Errors.h"
#include "registry/RegIniFile.h"
#include "RegistryTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The key whose section header kOldStore spells out, so a save through TRegIniFile rewrites the
// same section the tests seeded by hand.
const QString kKey = QStringLiteral("Software\\Orvane\\Pictarn");
// A whole store whose one value "Exist" is "1": the link test expects it to become "0" after a
// save, and the read-only test expects these exact bytes to survive.
const QByteArray kOldStore = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\Software\\Orvane\\Pictarn\\Option]\n\"Exist\"=\"1\"\n\n";

// The tests expect the value to be on disk once this returns, or an InOutError to come out of it
// for a read-only store.
void SaveExistZero()
{
    TRegIniFile reg(kKey);
    reg.WriteInteger(QStringLiteral("Option"), QStringLiteral("Exist"), 0);
    reg.CloseKey();
}

// Hidden and system files are listed too, so a leftover temporary file would show; sorting by name
// lets the result be compared with a fixed list.
QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

struct LinkRow {
    const char *name;
    const char *linkText;  // what the store link holds; %1 = the other folder
    bool targetExists;     // the file it points to is there before the save
};

const LinkRow kLinkRows[] = {
    {"absolute", "%1/real.reg", true},
    {"relative", "../elsewhere/real.reg", true},
    {"toNothingYet", "%1/real.reg", false},
    {"chain", "%1/hop.reg", true}, // hop.reg -> real.reg
};

class LinkedStore : public PrivateStoreTest, public ::testing::WithParamInterface<LinkRow> {};

TEST_P(LinkedStore, StaysALinkAndItsTargetIsReplaced)
{
    const LinkRow &row = GetParam();
    const QString storeFolder = QFileInfo(storePath()).absolutePath();
    // A sibling of the store folder, so the relative link text "../elsewhere/real.reg", read from
    // the store folder, lands here too.
    const QString other = QFileInfo(storeFolder + QStringLiteral("/../elsewhere")).absoluteFilePath();
    ASSERT_TRUE(QDir().mkpath(storeFolder));
    ASSERT_TRUE(QDir().mkpath(other));
    const QString real = other + QStringLiteral("/real.reg");
    // For "toNothingYet" the link dangles and the save must create real.reg through it.
    if (row.targetExists) {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOldStore);
    }
    // hop.reg holds a relative target, so it resolves within its own folder; it exists in every
    // row, which is why Entries(other) always lists two names.
    ASSERT_EQ(::symlink("real.reg", QFile::encodeName(other + QStringLiteral("/hop.reg")).constData()), 0);
    const QString link = QString::fromUtf8(row.linkText).arg(other);
    ASSERT_EQ(::symlink(QFile::encodeName(link).constData(), QFile::encodeName(storePath()).constData()), 0);

    SaveExistZero();

    // The save must leave the link in place, write through it, and leave no extra file in either
    // folder: only the store and its lock file beside it.
    EXPECT_TRUE(QFileInfo(storePath()).isSymLink());
    EXPECT_EQ(QFileInfo(storePath()).canonicalFilePath(), QFileInfo(real).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(other + QStringLiteral("/hop.reg")).isSymLink());
    EXPECT_THAT(storeBytes().toStdString(), ::testing::HasSubstr("\"Exist\"=\"0\""));
    EXPECT_EQ(Entries(other), (QStringList{QStringLiteral("hop.reg"), QStringLiteral("real.reg")}));
    EXPECT_EQ(Entries(storeFolder), (QStringList{QStringLiteral("registry.reg"), QStringLiteral("registry.reg.lock")}));
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkedStore, ::testing::ValuesIn(kLinkRows),
                         [](const auto &info) { return std::string(info.param.name); });

using ReadOnlyStore = PrivateStoreTest;

TEST_F(ReadOnlyStore, IsReportedAndLeftAsItWas)
{
    writeStore(kOldStore);
    ASSERT_EQ(::chmod(QFile::encodeName(storePath()).constData(), 0444), 0);
    try {
        SaveExistZero();
        // Reached only when the save returned without throwing.
        FAIL() << "a read-only store was replaced";
    } catch (const InOutError &error) {
        // The reason in Japanese, the path, and the number for callers.
        EXPECT_EQ(error.message(), QStringLiteral("ｱｸｾｽが許可されていません: ") + storePath());
        // error() carries the errno value, here EACCES.
        EXPECT_EQ(error.error(), EACCES);
    }
    EXPECT_EQ(storeBytes(), kOldStore);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(storePath()).constData(), &info), 0);
    // 07777 keeps the permission and special bits and drops the file-type bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(Entries(QFileInfo(storePath()).absolutePath()),
              (QStringList{QStringLiteral("registry.reg"), QStringLiteral("registry.reg.lock")}));
}

} // namespace
