// The copy, move and delete loops over a fixed job: replace questions in
// order with answers for all, each failing file accounted for while the
// others go on, and a destination fault that every later file would meet
// ending the run once.
#include "files/FileTransfers.h"

#include "files/ReplaceQuestion.h"
#include "tests/files/FileContents.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <deque>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// The expected question text; the full message is this text, a newline and the destination's full
// path.
const QString kQuestion = QStringLiteral("ファイルが既にあります。置き換えますか？");

// Answers replace questions from a queue while in scope, recording each.
class ReplaceAnswers {
public:
    // The constructor installs a handler and keeps the one it replaces. The handler records each
    // request and answers from the front of the queue, or with No once the queue is empty. The
    // lambda captures this, so the object must stay where it is while the handler is installed.
    explicit ReplaceAnswers(std::deque<ReplaceAnswer> answers)
        : answers_(std::move(answers)), previous_(SetReplaceQuestionHandler([this](const ReplaceRequest &request) {
              asked.push_back(request);
              if (answers_.empty()) return ReplaceAnswer::No;
              const ReplaceAnswer answer = answers_.front();
              answers_.pop_front();
              return answer;
          }))
    {
    }
    // Putting the earlier handler back means a later test or loop iteration never meets this
    // object's answers.
    ~ReplaceAnswers() { SetReplaceQuestionHandler(previous_); }
    // Every request in the order asked, including those answered with No from an empty queue.
    std::vector<ReplaceRequest> asked;

private:
    std::deque<ReplaceAnswer> answers_;
    ReplaceQuestionHandler previous_;
};

// Parameterised by TransferMode, so each test runs once as a copy and once as a move over the same
// three-file job A, B, C.
class FileTransfers : public ::testing::TestWithParam<TransferMode> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("src"));
        QDir(root.path()).mkpath(QStringLiteral("dst"));
        for (const char *name : {"A.kdc", "B.kdc", "C.kdc"}) {
            const QString path = source(QString::fromLatin1(name));
            // Each job item pairs a picture name, "P_" plus the file name (as in "P_A.kdc"), with
            // the source path; account rows report that picture name.
            job.push_back({QStringLiteral("P_") + QLatin1String(name), path});
            // Source bytes are "new " plus the name, e.g. "new B.kdc", nine bytes.
            writeFile(path, QByteArray("new ") + name);
        }
    }
    QString source(const QString &name) const { return root.path() + QStringLiteral("/src/") + name; }
    QString target(const QString &name) const { return root.path() + QStringLiteral("/dst/") + name; }
    QString folder() const { return root.path() + QStringLiteral("/dst"); }
    bool moving() const { return GetParam() == TransferMode::Move; }
    void writeOldTargets()
    {
        for (const char *name : {"A.kdc", "B.kdc", "C.kdc"})
            writeFile(target(QString::fromLatin1(name)), QByteArray("old ") + name);
    }

    QTemporaryDir root;
    FileJob job;
};

TEST_P(FileTransfers, ExistOffReplacesWithoutAsking)
{
    writeFile(target(QStringLiteral("B.kdc")), "old B");
    testsupport::MessageAnswers answers;
    // The last argument is the exist setting; only 1 raises the replace question (see
    // NeedsReplaceQuestion below), so with 0 B is replaced without asking.
    const RunAccount account = TransferFiles(GetParam(), job, folder(), 0);
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_EQ(readAll(target(QStringLiteral("B.kdc"))), QByteArray("new B.kdc"));
    // A moved file leaves its source behind only in copy mode.
    EXPECT_EQ(QFileInfo::exists(job[1].path), !moving());
    EXPECT_EQ(account.WrittenCount(), 3);
    EXPECT_FALSE(account.NeedsShowing());
}

TEST_P(FileTransfers, QuestionWithoutItsWindowNamesTheFileAndYesNoAreHonoured)
{
    writeOldTargets();
    // No installed ReplaceAnswers handler here, so the question goes to a message box; the three
    // queued replies answer A, B and C in order.
    testsupport::MessageAnswers answers({mrNo, mrYes, mrNo});
    const RunAccount account = TransferFiles(GetParam(), job, folder(), 1);

    ASSERT_EQ(answers.asked().size(), 3u);
    for (size_t n = 0; n < 3; ++n) {
        // Each message names the full destination path of that file after the question text.
        EXPECT_EQ(answers.asked()[n].text, kQuestion + QLatin1Char('\n') + target(QFileInfo(job[n].path).fileName()));
        EXPECT_EQ(answers.asked()[n].caption, QStringLiteral("確認"));
    }
    EXPECT_EQ(readAll(target(QStringLiteral("A.kdc"))), QByteArray("old A.kdc"));
    EXPECT_EQ(readAll(target(QStringLiteral("B.kdc"))), QByteArray("new B.kdc"));
    EXPECT_EQ(readAll(target(QStringLiteral("C.kdc"))), QByteArray("old C.kdc"));
    // A was answered No, so its source survives even in move mode.
    EXPECT_TRUE(QFileInfo::exists(job[0].path));
    EXPECT_EQ(QFileInfo::exists(job[1].path), !moving());
    // Only B, answered Yes, is written; A and C count as skipped.
    EXPECT_EQ(account.WrittenCount(), 1);
    EXPECT_EQ(account.SkippedCount(), 2);
}

struct AnswersCase {
    // Shown by SCOPED_TRACE, so a failure names the case.
    const char *name;
    std::deque<ReplaceAnswer> answers;
    // Number of questions expected: answers for all and Stop end the asking early.
    size_t asked;
    const char *replaced; // which of A, B, C now hold the new bytes
    // Files never handled because the run stopped.
    int notReached;
};

TEST_P(FileTransfers, AnswersForAllAndStop)
{
    const AnswersCase cases[] = {
        {"yes to all from the first", {ReplaceAnswer::YesToAll}, 1, "ABC", 0},
        {"no, then no to all", {ReplaceAnswer::No, ReplaceAnswer::NoToAll}, 2, "", 0},
        {"yes, then stop", {ReplaceAnswer::Yes, ReplaceAnswer::Stop}, 2, "A", 1},
    };
    for (const AnswersCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Sources are rewritten each round because a move round removes the ones it replaced.
        for (const FileJobItem &item : job) writeFile(item.path, "new " + QFileInfo(item.path).fileName().toUtf8());
        writeOldTargets();
        // Scoped to this iteration, so its destructor restores the previous handler before the
        // next case.
        ReplaceAnswers answers(c.answers);
        const RunAccount account = TransferFiles(GetParam(), job, folder(), 1);
        EXPECT_EQ(answers.asked.size(), c.asked);
        for (const char *name : {"A", "B", "C"}) {
            const QString file = QLatin1String(name) + QStringLiteral(".kdc");
            const bool replaced = QByteArray(c.replaced).contains(name);
            EXPECT_EQ(readAll(target(file)), (replaced ? "new " : "old ") + file.toUtf8()) << name;
        }
        // The question knows both files.
        ASSERT_FALSE(answers.asked.empty());
        // sizeof on a string literal counts the terminating NUL, hence the minus one: "old A.kdc"
        // is 9 bytes.
        EXPECT_EQ(answers.asked[0].existing.size, qint64(sizeof "old A.kdc" - 1));
        // The incoming side is optional, so its presence is checked before its size is read.
        ASSERT_TRUE(answers.asked[0].incoming.has_value());
        EXPECT_EQ(answers.asked[0].incoming->size, qint64(sizeof "new A.kdc" - 1));
        EXPECT_EQ(account.NotReachedCount(), c.notReached);
        // WasStopped holds exactly when some file was not reached.
        EXPECT_EQ(account.WasStopped(), c.notReached > 0);
    }
}

TEST_P(FileTransfers, OntoItselfIsSkippedWithoutAQuestion)
{
    testsupport::MessageAnswers answers;
    // The destination is "src" spelled with "/./", so A's target is A itself; even with exist set
    // to 1 it is skipped with no question.
    const RunAccount account = TransferFiles(GetParam(), {job[0]}, root.path() + QStringLiteral("/src/./"), 1);
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_EQ(readAll(job[0].path), QByteArray("new A.kdc"));
    // Rows are kept for the files that were not written; here the one skipped file.
    ASSERT_EQ(account.Rows().size(), 1u);
    EXPECT_EQ(account.Rows()[0].outcome, RunOutcome::Skipped);
    EXPECT_TRUE(account.Rows()[0].reason.contains(QStringLiteral("元のﾌｧｲﾙと同じ")));
}

// One damaged destination name, one vanished source: each is accounted for
// with its reason in Japanese and the rest goes on.
TEST_P(FileTransfers, FailingFilesAreAccountedForAndTheRestGoesOn)
{
    // A folder named "A.kdc" in the destination blocks A, and removing B's source makes B fail; C
    // must still be written.
    QDir(folder()).mkdir(QStringLiteral("A.kdc"));
    QFile::remove(job[1].path);
    testsupport::MessageAnswers answers;
    const RunAccount account = TransferFiles(GetParam(), job, folder(), 1);
    // Neither failure raises a replace question, even with exist set to 1.
    EXPECT_TRUE(answers.asked().empty());
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("A.kdc"))).isDir());
    // The failed A keeps its source even in move mode.
    EXPECT_TRUE(QFileInfo::exists(job[0].path));
    EXPECT_EQ(readAll(target(QStringLiteral("C.kdc"))), QByteArray("new C.kdc"));
    EXPECT_EQ(account.WrittenCount(), 1);
    EXPECT_EQ(account.FailedCount(), 2);
    EXPECT_FALSE(account.WasStopped());
    // One row per failure, in job order; the written C has none.
    ASSERT_EQ(account.Rows().size(), 2u);
    EXPECT_EQ(account.Rows()[0].picture, QStringLiteral("P_A.kdc"));
    EXPECT_EQ(account.Rows()[0].reason, QStringLiteral("同じ名前のﾌｫﾙﾀﾞがあります"));
    EXPECT_EQ(account.Rows()[1].picture, QStringLiteral("P_B.kdc"));
    EXPECT_TRUE(account.Rows()[1].reason.contains(QStringLiteral("見つかりません")));
    EXPECT_TRUE(account.NeedsShowing());
}

TEST_P(FileTransfers, DestinationGoneMidRunStopsOnceWithTheRestNotReached)
{
    RunControl control;
    // Runs before each file; at index 1 it removes the whole destination folder, so A is written,
    // B fails, and C is not tried: 1 written, 1 failed, 1 not reached.
    control.before = [&](int index, int, const FileJobItem &) {
        if (index == 1) QDir(folder()).removeRecursively();
    };
    const RunAccount account = TransferFiles(GetParam(), job, folder(), 0, control);
    EXPECT_EQ(account.WrittenCount(), 1);
    EXPECT_EQ(account.FailedCount(), 1);
    EXPECT_EQ(account.NotReachedCount(), 1);
    EXPECT_TRUE(account.WasStopped());
    EXPECT_TRUE(account.StopReason().contains(QStringLiteral("見つかりません")));
    // Neither B's nor C's source is removed even in move mode.
    EXPECT_TRUE(QFileInfo::exists(job[1].path)); // nothing lost
    EXPECT_TRUE(QFileInfo::exists(job[2].path));
}

TEST_P(FileTransfers, UserStopEndsAfterTheCurrentFile)
{
    RunControl control;
    int handled = 0;
    // Returns true on its second call; that A and B are written and C is not reached shows the
    // check comes after each file is handled.
    control.stopped = [&] { return ++handled == 2; };
    const RunAccount account = TransferFiles(GetParam(), job, folder(), 0, control);
    EXPECT_EQ(account.WrittenCount(), 2);
    EXPECT_EQ(account.NotReachedCount(), 1);
    EXPECT_EQ(account.StopReason(), QStringLiteral("中止しました"));
    EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("C.kdc"))));
}

// A real full file system where the machine lets us mount one (root).
TEST_P(FileTransfers, FullDiskStopsTheRunAndKeepsEverySource)
{
    // Mounting needs an effective user id of 0; others skip.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    const QString small = root.path() + QStringLiteral("/small");
    QDir().mkpath(small);
    // A 64 KiB tmpfs: the first 40 KiB source fits, the second does not, so B fails for lack of
    // space and C is not reached.
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=64k"), QStringLiteral("tmpfs"), small}) != 0)
        GTEST_SKIP() << "this machine does not allow mounting a small file system";
    // Unmounts on every exit path once the mount has succeeded, before the temporary root is
    // removed.
    struct Unmount {
        QString path;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {path}); }
    } unmount{small};
    // Sources are replaced with 40 KiB files so the sizes above hold.
    for (const FileJobItem &item : job) writeFile(item.path, QByteArray(40 * 1024, 'x'));

    const RunAccount account = TransferFiles(GetParam(), job, small, 0);
    EXPECT_EQ(account.WrittenCount(), 1);
    EXPECT_EQ(account.FailedCount(), 1);
    EXPECT_EQ(account.NotReachedCount(), 1);
    EXPECT_TRUE(account.StopReason().contains(QStringLiteral("空き容量")));
    EXPECT_EQ(QFileInfo::exists(job[0].path), !moving());
    EXPECT_TRUE(QFileInfo::exists(job[1].path));
    EXPECT_TRUE(QFileInfo::exists(job[2].path));
    // Exactly one file in the small file system: A, with no partial B and no temporary.
    EXPECT_EQ(QDir(small).entryList(QDir::Files | QDir::Hidden).size(), 1); // no partial file or temporary
}

// Names the two instances "Copy" and "Move".
INSTANTIATE_TEST_SUITE_P(Modes, FileTransfers, ::testing::Values(TransferMode::Copy, TransferMode::Move),
                         [](const auto &info) { return info.param == TransferMode::Copy ? "Copy" : "Move"; });

TEST(NeedsReplaceQuestion, OnlyWhenExistIsExactlyOne)
{
    QTemporaryDir dir;
    const QString there = dir.filePath(QStringLiteral("a.bmp"));
    writeFile(there, "x");
    // Any exist value other than 1 means no question, even with a file at the destination.
    for (const int exist : {-1, 0, 2, 3}) EXPECT_FALSE(NeedsReplaceQuestion(exist, there)) << exist;
    EXPECT_TRUE(NeedsReplaceQuestion(1, there));
    // With exist 1 but no file at the destination there is nothing to ask about.
    EXPECT_FALSE(NeedsReplaceQuestion(1, dir.filePath(QStringLiteral("b.bmp"))));
}

// Where the desktop's trash put a file of this name, or empty.
QString trashed(const QString &name)
{
    // Searches the user data location and the temporary folder recursively, and returns the first
    // file with this name whose path contains "Trash".
    for (const QString &top : {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), QDir::tempPath()}) {
        QDirIterator it(top, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QStringLiteral("Trash"))) return path;
        }
    }
    return {};
}

TEST(DeleteFiles, EachFileRemovedOrAccountedFor)
{
    for (const DeleteMode mode : {DeleteMode::ToTrash, DeleteMode::Permanently}) {
        SCOPED_TRACE(mode == DeleteMode::ToTrash ? "to the trash" : "permanently");
        QTemporaryDir root;
        // The millisecond stamp in a's name keeps a copy left in the trash by an earlier run from
        // being taken for this one.
        const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
        const QString a = root.filePath(QStringLiteral("a%1.kdc").arg(stamp));
        const QString readOnly = root.filePath(QStringLiteral("r.kdc"));
        const QString b = root.filePath(QStringLiteral("b.kdc"));
        writeFile(a, "a");
        writeFile(readOnly, "r");
        writeFile(b, "b");
        // Only read permission for owner and group, so the delete must refuse this file.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
        // Order A, gone, R, B: the rows come in that order, the missing file first and the
        // read-only one second, and B is still deleted after both failures.
        const RunAccount account = DeleteFiles(
            {{"A", a}, {"gone", root.filePath(QStringLiteral("gone.kdc"))}, {"R", readOnly}, {"B", b}}, mode);
        EXPECT_FALSE(QFileInfo::exists(a));
        EXPECT_FALSE(QFileInfo::exists(b));
        EXPECT_TRUE(QFileInfo::exists(readOnly));
        EXPECT_EQ(account.WrittenCount(), 2);
        EXPECT_EQ(account.FailedCount(), 2);
        ASSERT_EQ(account.Rows().size(), 2u);
        EXPECT_TRUE(account.Rows()[0].reason.contains(QStringLiteral("見つかりません")));
        EXPECT_EQ(account.Rows()[1].reason, QStringLiteral("読み取り専用のﾌｧｲﾙです"));
        const QString inTrash = trashed(QFileInfo(a).fileName());
        // A's name turns up in the trash only in ToTrash mode, and then it must hold A's byte.
        EXPECT_EQ(!inTrash.isEmpty(), mode == DeleteMode::ToTrash) << inTrash.toStdString();
        if (!inTrash.isEmpty()) {
            EXPECT_EQ(readAll(inTrash), QByteArray("a"));
        }
    }
}

TEST(DeleteQuestionText, KeepsTheQuestionAndSaysHowManyAndWhere)
{
    // The text states the file count and that the files go to the trash.
    EXPECT_EQ(DeleteQuestionText(3, DeleteMode::ToTrash),
              QStringLiteral("ファイルを削除していいですか？\n選択された 3 ﾌｧｲﾙをごみ箱に移します。"));
    // The permanent form carries a warning that it cannot be undone.
    EXPECT_TRUE(DeleteQuestionText(1, DeleteMode::Permanently).contains(QStringLiteral("元に戻せません")));
}

} // namespace
