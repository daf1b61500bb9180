// The copy, move and delete loops: replace questions in order, answers
// honoured, refusals skipped without a message.
#include "files/FileTransfers.h"

#include "tests/files/FileContents.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileTransfers : public ::testing::TestWithParam<TransferMode> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("src"));
        QDir(root.path()).mkpath(QStringLiteral("dst"));
        for (const char *name : {"A.kdc", "B.kdc", "C.kdc"}) {
            sources << source(QString::fromLatin1(name));
            writeFile(sources.last(), QByteArray("new ") + name);
        }
    }
    QString source(const QString &name) const { return root.path() + QStringLiteral("/src/") + name; }
    QString target(const QString &name) const { return root.path() + QStringLiteral("/dst/") + name; }
    QString folder() const { return root.path() + QStringLiteral("/dst"); }

    QTemporaryDir root;
    QStringList sources;
};

TEST_P(FileTransfers, ExistOffReplacesWithoutAsking)
{
    writeFile(target(QStringLiteral("B.kdc")), "old B");
    testsupport::MessageAnswers answers;
    TransferFiles(GetParam(), sources, folder(), 0);
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_EQ(readAll(target(QStringLiteral("B.kdc"))), QByteArray("new B.kdc"));
    EXPECT_EQ(QFileInfo::exists(sources[1]), GetParam() == TransferMode::Copy);
}

TEST_P(FileTransfers, ExistOnAnsweredNoYesNoHandlesOnlyTheSecond)
{
    for (const char *name : {"A.kdc", "B.kdc", "C.kdc"})
        writeFile(target(QString::fromLatin1(name)), QByteArray("old ") + name);
    testsupport::MessageAnswers answers({mrNo, mrYes, mrNo});
    TransferFiles(GetParam(), sources, folder(), 1);

    ASSERT_EQ(answers.asked().size(), 3u);
    for (const auto &asked : answers.asked()) {
        EXPECT_EQ(asked.text, QStringLiteral("ファイルが既にあります。置き換えますか？"));
        EXPECT_EQ(asked.caption, QStringLiteral("確認"));
        EXPECT_EQ(asked.buttons, mbYesNo);
    }
    EXPECT_EQ(readAll(target(QStringLiteral("A.kdc"))), QByteArray("old A.kdc"));
    EXPECT_EQ(readAll(target(QStringLiteral("B.kdc"))), QByteArray("new B.kdc"));
    EXPECT_EQ(readAll(target(QStringLiteral("C.kdc"))), QByteArray("old C.kdc"));
    const bool moved = GetParam() == TransferMode::Move;
    EXPECT_TRUE(QFileInfo::exists(sources[0]));
    EXPECT_EQ(QFileInfo::exists(sources[1]), !moved);
    EXPECT_TRUE(QFileInfo::exists(sources[2]));
}

TEST_P(FileTransfers, OntoItselfAsksButKeepsTheFile)
{
    testsupport::MessageAnswers answers({mrYes});
    TransferFiles(GetParam(), {sources[0]}, root.path() + QStringLiteral("/src/"), 1);
    EXPECT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(readAll(sources[0]), QByteArray("new A.kdc"));
}

TEST_P(FileTransfers, FolderAtDestinationFailsSilently)
{
    QDir(folder()).mkdir(QStringLiteral("A.kdc"));
    testsupport::MessageAnswers answers;
    TransferFiles(GetParam(), sources, folder(), 1);
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("A.kdc"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(sources[0]));
    EXPECT_EQ(readAll(target(QStringLiteral("C.kdc"))), QByteArray("new C.kdc"));
}

INSTANTIATE_TEST_SUITE_P(Modes, FileTransfers, ::testing::Values(TransferMode::Copy, TransferMode::Move),
                         [](const auto &info) { return info.param == TransferMode::Copy ? "Copy" : "Move"; });

TEST(NeedsReplaceQuestion, OnlyWhenExistIsExactlyOne)
{
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("a.bmp"));
    writeFile(there, "x");
    for (const int exist : {-1, 0, 2, 3}) EXPECT_FALSE(NeedsReplaceQuestion(exist, there)) << exist;
    EXPECT_TRUE(NeedsReplaceQuestion(1, there));
    EXPECT_FALSE(NeedsReplaceQuestion(1, dir.filePath(QStringLiteral("b.bmp"))));
}

TEST(DeleteFiles, RemovesEachAndSkipsWhatIsGone)
{
    QTemporaryDir root;
    const QString a = root.path() + QStringLiteral("/a.kdc"), b = root.path() + QStringLiteral("/b.kdc");
    writeFile(a, "a");
    writeFile(b, "b");
    DeleteFiles({a, root.path() + QStringLiteral("/gone.kdc"), b});
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(b));
}

} // namespace
