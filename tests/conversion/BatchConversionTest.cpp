// The batch conversion run over synthetic pictures: names and formats per
// quality class, the per-file dialog, replace questions, the shooting-time
// stamp, stopping, the job fixed at the start, and the run's account of
// pictures that failed, were skipped or renamed.
#include "conversion/BatchConversion.h"
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "conversion/OutputFile.h"
#include "files/ReplaceQuestion.h"
#include "files/RunAccount.h"
#include "picture/LibraryStatusText.h"
#include "base/Errors.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "settings/QualityTexts.h"
#include "settings/RegUnit.h"
#include "tests/support/Languages.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <sys/stat.h>

namespace {

// One picture row. selected defaults to true and date to a fixed shooting time, so most tests give
// only a caption and a quality; {"P4", kBest, false} is an unselected row.
struct Row {
    QString caption;
    QString quality;
    bool selected = true;
    QString date = QStringLiteral("1998/03/05 09:07:03");
};

// The picture list: rows whose KDC paths are "/pictures/<caption>.kdc".
class FakeRows : public PictureRows {
public:
    std::vector<Row> rows;
    // Every status text the run set, in order, so tests compare the whole sequence and init's
    // handler can check that the last one is "Ready".
    QStringList statusTexts;

    int RowCount() const override { return int(rows.size()); }
    bool RowSelected(int row) const override { return rows[size_t(row)].selected; }
    QString RowCaption(int row) const override { return rows[size_t(row)].caption; }
    // Column 0 is the picture's KDC path, column 1 its date and column 2 its quality text, which
    // picks the profile the run uses.
    QString RowSubItem(int row, int index) const override
    {
        const Row &r = rows[size_t(row)];
        switch (index) {
        case 0: return QStringLiteral("/pictures/") + r.caption + QStringLiteral(".kdc");
        case 1: return r.date;
        case 2: return r.quality;
        default: return {};
        }
    }
    // Every row has the same 80 by 60 green thumbnail; its content plays no part in any check.
    QImage RowThumbnail(int) const override
    {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        return image;
    }
    void SetStatusText(const QString &text) override { statusTexts << text; }
    void SetStatusNote(const QString &note) override { statusNote = note; }
    // No owner widget, so the run's dialogs and boxes open without a parent.
    QWidget *Owner() const override { return nullptr; }
    // Only the last note is kept; the tests read it for the count shown beside "Ready".
    QString statusNote;
};

// Develops a picture of OutPutWidth / 80 pixels: tiny and quick, but with real
// headers and a real JPEG, the shooting time taken from the row, a progress
// report in the middle and the library's stop behaviour.
struct FakeDeveloper {
    // One record per development call, keeping the profile passed in and the output form asked for
    // (bitmap, JPEG or DNG).
    struct Call {
        QString path;
        UDefSub profile;
        bool jpeg;
        bool dng = false;
    };
    std::vector<Call> calls;
    // A DCPictInfo{} entry, with every field zero, serves as a shooting date that is not valid.
    std::map<QString, DCPictInfo> shotTimes; // by path; 1998/03/05 09:07:03 otherwise
    // Called with the 0-based index of the development call. It is queued with singleShot(0), so
    // it runs on the next event-loop turn inside the progress callback, while the progress dialog
    // is up.
    std::function<void(int call)> whileDeveloping; // runs inside the progress report
    bool finishesDespiteStop = false;              // the stop came after the last report
    // Pictures that fail, by path: a system error number reading the file,
    // or damaged data the library fails on in three calls.
    std::map<QString, int> unreadable;
    // A damaged path reports three failing library calls before development goes on.
    std::map<QString, bool> damaged;
    // Errors of the writer, by output file name.
    std::map<QString, int> writeFails;

    // The tests expect 1998/03/05 09:07:03 from these field values, matching Row's default date
    // string. The stamped file time comes out at 09:07:02.
    static DCPictInfo defaultTime()
    {
        DCPictInfo info{};
        info.ShotYear = 98;
        info.ShotMonth = 2;
        info.ShotDay = 5;
        info.ShotHour = 9;
        info.ShotMinute = 7;
        info.ShotSecond = 3;
        return info;
    }

    // Plays the library's part in one development. An unreadable path throws a read error first. A
    // damaged path reports its three failures. Then it queues the whileDeveloping hook and reports
    // progress once. It returns false when that report asked to stop, unless finishesDespiteStop
    // says the stop came too late to take effect.
    bool report(DCProgressProc progress)
    {
        // The caller pushed this call's record just before report, so the index is size minus one
        // and the path is the last record's.
        const int call = int(calls.size()) - 1;
        const QString &path = calls.back().path;
        if (const auto found = unreadable.find(path); found != unreadable.end())
            throw PictureReadError(FileError(found->second, FileNameBytes(path).toStdString()), path);
        if (damaged.count(path))
            for (const char *operation : {"DCGetPictInfo", "DCGetPictInfo", "DCProcNativePicture"})
                ReportDevelopmentFailure(operation, DC_ERR_NOT_A_PICTURE);
        // call is captured by value because calls keeps growing before the queued hook runs.
        if (whileDeveloping) QTimer::singleShot(0, [this, call] { whileDeveloping(call); });
        // A zero from the progress callback means the user asked to stop.
        return progress(0, 50, 0, 0) != 0 || finishesDespiteStop;
    }

    void fillTime(const QString &path, DCPictInfo &info)
    {
        const auto found = shotTimes.find(path);
        info = found != shotTimes.end() ? found->second : defaultTime();
    }

    PictureDeveloper developer()
    {
        PictureDeveloper d;
        d.toBitmap = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &,
                            BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                            DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, false});
            // A stopped development returns no pixels; the tests expect that picture not to be
            // written.
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            // 1280 wide gives 16 by 12 and 640 gives 8 by 6. Each row is width * 3 bytes (48 or
            // 24), already a multiple of 4, so no row padding is needed. The tests then expect 54
            // + 16 * 12 * 3 bytes.
            const int width = profile.OutPutWidth / 80, height = width * 3 / 4;
            size = uint32_t(width * height * 3);
            // The tests check that the file begins with "BM". The pixels start at offset 54: a
            // 14-byte file header plus a 40-byte info header.
            fileHeader = BitmapFileHeader{0x4d42, 54 + size, 0, 0, 54};
            infoHeader = BitmapInfoHeader{40, width, height, 1, 24, 0, size, 0, 0, 0, 0};
            auto pixels = std::make_unique<uint8_t[]>(size);
            // Every byte is set to 0x80, a mid-grey, so the data has a known size and content.
            std::memset(pixels.get(), 0x80, size);
            return pixels;
        };
        d.toJpeg = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &, uint32_t &size,
                          DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, true});
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            // A real JPEG is encoded, so the test can load it back and check that a 640-wide
            // profile gives a width of 8.
            QImage image(profile.OutPutWidth / 80, profile.OutPutWidth / 80 * 3 / 4, QImage::Format_RGB32);
            image.fill(Qt::gray);
            QByteArray jpeg;
            QBuffer buffer(&jpeg);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "JPEG");
            size = uint32_t(jpeg.size());
            auto bytes = std::make_unique<uint8_t[]>(size);
            std::memcpy(bytes.get(), jpeg.constData(), size);
            return bytes;
        };
        d.toDng = [this](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &, uint32_t &size,
                         DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile, false, true});
            if (!report(progress)) return nullptr;
            fillTime(path, info);
            // The marker bytes are only compared back byte for byte by the DNG test.
            static const uint8_t kDng[] = {'I', 'I', 42, 0, 'd', 'n', 'g'};
            size = sizeof kDng;
            // The buffer is 64 bytes but size is 7, so the DNG test shows the run writes size
            // bytes and not the whole buffer.
            auto bytes = std::make_unique<uint8_t[]>(64); // a buffer larger than the file, like the library's
            std::memcpy(bytes.get(), kDng, size);
            return bytes;
        };
        // The write fails by output file name only, so a test can fail one picture's write
        // whatever folder it goes to. Otherwise it writes the parts in order through
        // WriteFileAtomically.
        d.write = [this](const QString &path, std::initializer_list<std::span<const uint8_t>> parts) {
            if (const auto found = writeFails.find(QFileInfo(path).fileName()); found != writeFails.end())
                throw OutputWriteError(FileError(found->second, FileNameBytes(path).toStdString()), path);
            WriteFileAtomically(path, parts);
        };
        return d;
    }
};

// Widths by quality class index 0 to 3. OutPutMode 0 gives a .bmp in these tests, and the name
// pattern "$p" yields the picture's caption, so P1 becomes P1.bmp.
UDefSub defaultProfile(int qualityClass)
{
    const int widths[4] = {1280, 960, 640, 320};
    return UDefSub{widths[qualityClass], 0, 0, 1.0, 1.0, 1.0, 0, QStringLiteral("$p")};
}

// These quality texts pick class 0 (1280 wide) and class 2 (640 wide) in the tests below.
const QString kBest = QStringLiteral("最高画質");
const QString kStandard = QStringLiteral("標準");
// The replace question's text; replaceText adds a newline and the full destination path.
const QString kReplace = QStringLiteral("ファイルが既にあります。置き換えますか？");

// Returns an empty array when the file can't be opened, so a compare fails and does not abort.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY here returns only from this helper, so a failed open lets the test go on and fail later.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// One row of an account as the tests compare it: the file by name only.
QString accountRow(const QString &picture, RunOutcome outcome, const QString &reason, const QString &file)
{
    // The outcome is written as an int, so whole account rows compare as plain strings.
    return QStringLiteral("%1 | %2 | %3 | %4").arg(picture).arg(int(outcome)).arg(reason, file);
}

// The account's file is cut to its name, because the temporary folder changes on each run.
QStringList rowsOf(const RunAccount &account)
{
    QStringList rows;
    for (const RunAccountRow &row : account.Rows())
        rows << accountRow(row.picture, row.outcome, row.reason, QFileInfo(row.file).fileName());
    return rows;
}

} // namespace

class BatchConversionTest : public QObject {
    Q_OBJECT

    QTemporaryDir *out_ = nullptr;
    FakeRows rows_;
    FakeDeveloper developer_;
    // Filled by the account handler each time a run shows its account; a run that needs no account
    // leaves it empty.
    std::vector<RunAccount> accounts_; // shown at the runs' ends
    // Kept so cleanup can put back the handler that was in place before this test.
    RunAccountHandler previousAccountHandler_;

    // Aborts when there is not exactly one account; a QCOMPARE can't be used here because the
    // function must return a reference.
    const RunAccount &shownAccount()
    {
        if (accounts_.size() != 1) qFatal("expected one account, got %d", int(accounts_.size()));
        return accounts_.front();
    }
    QString replaceText(const QString &name) const { return kReplace + QLatin1Char('\n') + out(name); }

    QString out(const QString &name) const { return out_->filePath(name); }
    // Hidden and system files are listed too, so any file left behind by a write would show up.
    // The list is sorted by name, which is the order the tests expect.
    QStringList written() const
    {
        return QDir(out_->path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    void run()
    {
        const QString folder = out_->path();
        // The folder callback always gives this test's temporary folder.
        RunBatchConversion(rows_, [folder] { return folder; }, developer_.developer());
    }
    // Sets both the in-memory profiles and the stored ones, so the run starts from this set
    // whichever copy it reads.
    void storeProfiles(const UDef &profiles)
    {
        ConvProfiles = profiles;
        SaveConvProfiles();
    }

private slots:
    // The per-file settings dialog is a global, made once for all tests and deleted after the last
    // one.
    void initTestCase() { SetCnvSDlg = new TSetCnvSDlg; }
    void cleanupTestCase()
    {
        delete SetCnvSDlg;
        SetCnvSDlg = nullptr;
    }
    // Resets every piece of shared state, so no test depends on another's profiles, options, hooks
    // or leftover files.
    void init()
    {
        out_ = new QTemporaryDir;
        rows_ = FakeRows{};
        developer_ = FakeDeveloper{};
        Options = UOption{};
        storeProfiles({defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)});
        TSetCnvSDlg::SetExecHook({});
        accounts_.clear();
        // Each account shown is checked at that moment: the progress dialog is already gone and
        // the status line is back to "Ready".
        previousAccountHandler_ = SetRunAccountHandler([this](const RunAccount &account) {
            QCOMPARE(ExecDlg, nullptr); // shown after the progress dialog went
            QCOMPARE(rows_.statusTexts.value(rows_.statusTexts.size() - 1), QStringLiteral("Ready"));
            accounts_.push_back(account);
        });
    }
    void cleanup()
    {
        // However the run ended (stop, fault or error), the progress dialog pointer must be
        // cleared and the status reset.
        QCOMPARE(ExecDlg, nullptr); // released however the run ended
        QCOMPARE(rows_.statusTexts.value(rows_.statusTexts.size() - 1), QStringLiteral("Ready"));
        TSetCnvSDlg::SetExecHook({});
        SetRunAccountHandler(previousAccountHandler_);
        SetReplaceQuestionHandler({});
        // The folder-gone test deletes the folder. Making it again lets written() and the
        // permission reset below work.
        QDir().mkpath(out_->path());
        // LOCKED.bmp is read-only; the owner's write permission is given back so the temporary
        // folder can be deleted.
        for (const QString &name : written()) QFile::setPermissions(out(name), QFile::WriteOwner | QFile::ReadOwner);
        delete out_;
    }

    void eachClassWithItsOwnProfile()
    {
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        // Mode 2 makes the standard class write JPEG while the others keep BMP.
        profiles[2].OutPutMode = 2;
        storeProfiles(profiles);
        // P4 is not selected, so three pictures are developed. calls[1] is P2 in the standard
        // class and calls[2] is P3 in the best class.
        rows_.rows = {{"P0000001", kBest}, {"P0000002", kStandard}, {"P0000003", kBest}, {"P0000004", kBest, false}};
        run();
        QCOMPARE(written(), (QStringList{"P0000001.bmp", "P0000002.jpg", "P0000003.bmp"}));
        QCOMPARE(developer_.calls.size(), size_t(3));
        QCOMPARE(developer_.calls[1].profile.OutPutWidth, 640);
        QCOMPARE(developer_.calls[2].profile.OutPutWidth, 1280);
        // BMP: both headers, then the pixels, with no gap.
        const QByteArray bmp = contents(out("P0000001.bmp"));
        // 54 bytes of headers, then 16 * 12 * 3 = 576 bytes of pixels.
        QCOMPARE(bmp.size(), 54 + 16 * 12 * 3);
        BitmapInfoHeader info;
        std::memcpy(&info, bmp.constData() + 14, sizeof info);
        // The header fields are packed, so they are copied to locals before QCOMPARE binds
        // references to them.
        const int32_t width = info.biWidth, height = info.biHeight; // packed fields: copied out
        QCOMPARE(width, 16);
        QCOMPARE(height, 12);
        QCOMPARE(bmp.left(2), QByteArray("BM"));
        QImage jpeg;
        QVERIFY(jpeg.load(out("P0000002.jpg"), "JPEG"));
        QCOMPARE(jpeg.width(), 8);
        // A clean run: no account window, the count beside "Ready".
        QCOMPARE(rows_.statusTexts, (QStringList{"ファイル変換中", "ファイル変換中 1 / 3", "ファイル変換中 2 / 3",
                                                 "ファイル変換中 3 / 3", "Ready"}));
        QCOMPARE(rows_.statusNote, QStringLiteral("3 件変換しました"));
        QVERIFY(accounts_.empty());
    }

    // The progress dialog counts the job's pictures and, once one is done,
    // says how long the rest will take.
    void progressCountsTheJob()
    {
        rows_.rows = {{"P1", kBest}, {"P2", kBest, false}, {"P3", kBest}, {"P4", kBest}};
        QStringList counts;
        // The hook reads the label during each development, so it sees the count for the picture
        // in progress.
        developer_.whileDeveloping = [&](int) { counts << ExecDlg->LabelCount->text(); };
        run();
        QCOMPARE(counts.size(), 3);
        QCOMPARE(counts[0], QStringLiteral("1 / 3"));
        // The first picture's label has no estimate because nothing was finished when it started.
        QVERIFY2(counts[1].startsWith(QStringLiteral("2 / 3  残り約 ")), qPrintable(counts[1]));
        QVERIFY2(counts[2].startsWith(QStringLiteral("3 / 3  残り約 ")), qPrintable(counts[2]));
    }

    // The job is the rows selected when the run began, whatever is clicked
    // while it goes on.
    void selectionChangedDuringTheRunChangesNothing()
    {
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest, false}, {"P4", kBest}};
        // During the first development every row is deselected and only the unselected P3 is
        // selected. The output shows the job was taken when the run began.
        developer_.whileDeveloping = [&](int call) {
            if (call != 0) return;
            for (Row &row : rows_.rows) row.selected = false;
            rows_.rows[2].selected = true;
        };
        run();
        QCOMPARE(written(), (QStringList{"P1.bmp", "P2.bmp", "P4.bmp"}));
        QVERIFY(accounts_.empty());
    }

    void perFileOkChangesTheClassForTheRestOfTheRun()
    {
        Options.ConvSingle = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        std::vector<UDefSub> opened;
        QStringList captions;
        // The hook stands in for showing the dialog modally: it clicks the dialog's own buttons
        // and returns the dialog's result.
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            dlg.show();
            opened.push_back(dlg.Profile);
            captions << dlg.Label0Name->text() + QLatin1Char('=') + dlg.Edit0Fname->text();
            // Only the first dialog changes the size and the file name, then confirms with OK.
            if (opened.size() == 1) {
                dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0S3"))->click();
                dlg.Edit0Fname->setText(QStringLiteral("renamed"));
            }
            dlg.OKBtn->click();
            return dlg.result();
        });
        run();
        QCOMPARE(opened.size(), size_t(3));
        // P2 is of another class, so its dialog opens with that class's own 640 profile.
        QCOMPARE(opened[1].OutPutWidth, 640); // another class opens with its own profile
        // P3 is in P1's class, so it gets the 320 size chosen earlier, while its name is again its
        // own.
        QCOMPARE(opened[2].OutPutWidth, 320); // the same class with the changed size
        QCOMPARE(captions, (QStringList{"P1=P1", "P2=P2", "P3=P3"}));
        // "renamed.bmp" is P1's; the name change applied to that one file only.
        QCOMPARE(written(), (QStringList{"P2.bmp", "P3.bmp", "renamed.bmp"}));
        QCOMPARE(developer_.calls[0].profile.OutPutWidth, 320);
        // Only the run's memory changed: the stored profiles are as they were.
        LoadConvProfiles();
        QCOMPARE(ConvProfiles[0].OutPutWidth, 1280);
    }

    void perFileAllAppliesToEveryLaterPicture()
    {
        Options.ConvSingle = 1;
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[2].Fname = QStringLiteral("std_$p");
        storeProfiles(profiles);
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        int shown = 0;
        // One click on ButtonAll closes the dialog for good. The JPEG and rotation choices, and
        // the first picture's size, then hold for every later picture.
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            ++shown;
            dlg.show();
            dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0O1"))->click();
            dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0R2"))->click();
            dlg.ButtonAll->click();
            return dlg.result();
        });
        run();
        QCOMPARE(shown, 1);
        // P2's file still follows its own class's name pattern std_$p, even though size, format
        // and rotation came from the first picture.
        QCOMPARE(written(), (QStringList{"P1.jpg", "P3.jpg", "std_P2.jpg"}));
        for (const auto &call : developer_.calls) {
            QVERIFY(call.jpeg);
            QCOMPARE(call.profile.RotateAngle, 2);
            QCOMPARE(call.profile.OutPutWidth, 1280); // the first picture's settings, whatever the class
        }
    }

    void perFileStopEndsTheRun()
    {
        Options.ConvSingle = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        int shown = 0;
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            dlg.show();
            (++shown == 2 ? dlg.CancelBtn : dlg.OKBtn)->click();
            return dlg.result();
        });
        run();
        QCOMPARE(shown, 2);
        QCOMPARE(written(), QStringList{"P1.bmp"});
        QCOMPARE(developer_.calls.size(), size_t(1));
        // P2, whose dialog was cancelled, and P3 both count as not reached.
        QCOMPARE(shownAccount().StopReason(), QStringLiteral("中止しました"));
        QCOMPARE(shownAccount().NotReachedCount(), 2);
    }

    void existAsksBeforeEachReplacement()
    {
        Options.Exist = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}, {"P4", kBest}};
        for (const char *name : {"P1.bmp", "P2.bmp", "P3.bmp"}) writeText(out(name), "old");
        // Three answers for the three existing files: no, yes, no. P4 has no file, so nothing is
        // asked for it.
        testsupport::MessageAnswers answers({mrNo, mrYes, mrNo});
        run();
        QCOMPARE(answers.texts(), (QStringList{replaceText("P1.bmp"), replaceText("P2.bmp"), replaceText("P3.bmp")}));
        QCOMPARE(answers.asked().at(0).caption, QStringLiteral("確認"));
        QCOMPARE(contents(out("P1.bmp")), QByteArray("old"));
        QVERIFY(contents(out("P2.bmp")).startsWith("BM"));
        QCOMPARE(contents(out("P3.bmp")), QByteArray("old"));
        QVERIFY(QFileInfo::exists(out("P4.bmp")));
        // Only P2 and P4 are developed, so the question is asked before development and a No costs
        // no development.
        QCOMPARE(developer_.calls.size(), size_t(2)); // skipped pictures are not developed
        const QString kept = QStringLiteral("同じ名前のﾌｧｲﾙがあるため置き換えませんでした");
        QCOMPARE(rowsOf(shownAccount()), (QStringList{accountRow("P1", RunOutcome::Skipped, kept, "P1.bmp"),
                  accountRow("P3", RunOutcome::Skipped, kept, "P3.bmp")}));
    }

    // An answer for all holds for the rest of the run; stop ends it there,
    // with the account of what was done before.
    void replaceAnswersForAll_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("replaced");
        QTest::addColumn<int>("developed");
        QTest::newRow("yes to all") << int(ReplaceAnswer::YesToAll) << QStringList{"P1", "P2", "P3"} << 4;
        QTest::newRow("no to all") << int(ReplaceAnswer::NoToAll) << QStringList{} << 1;
        QTest::newRow("stop") << int(ReplaceAnswer::Stop) << QStringList{} << 1;
    }
    void replaceAnswersForAll()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, replaced);
        QFETCH(int, developed);
        Options.Exist = 1;
        rows_.rows = {{"P0", kBest}, {"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        for (const char *name : {"P1.bmp", "P2.bmp", "P3.bmp"}) writeText(out(name), "old");
        QStringList asked;
        bool incoming = false;
        // The handler takes the place of the question box for the whole test and records each file
        // it is asked about.
        SetReplaceQuestionHandler([&](const ReplaceRequest &request) {
            asked << QFileInfo(request.destination).fileName();
            incoming = incoming || request.incoming.has_value();
            return ReplaceAnswer(answer);
        });
        run();
        // The question comes only for P1: the answer for all also covers P2 and P3.
        QCOMPARE(asked, QStringList{"P1.bmp"});
        QVERIFY(!incoming); // a conversion has no file that would replace it
        // Each existing file keeps "old" unless this row replaced it.
        for (const char *name : {"P1", "P2", "P3"})
            QCOMPARE(contents(out(QLatin1String(name) + QStringLiteral(".bmp"))) == "old",
                     !replaced.contains(QLatin1String(name)));
        QCOMPARE(int(developer_.calls.size()), developed);
        if (answer == int(ReplaceAnswer::YesToAll)) {
            QVERIFY(accounts_.empty()); // all written: nothing to account for
            return;
        }
        const RunAccount &account = shownAccount();
        QCOMPARE(account.WrittenCount(), 1);
        // No to all skips P1, P2 and P3, and P0 is written.
        QCOMPARE(account.SkippedCount(), answer == int(ReplaceAnswer::NoToAll) ? 3 : 0);
        QCOMPARE(account.WasStopped(), answer == int(ReplaceAnswer::Stop));
        // A stop at P1 leaves P1, P2 and P3 not reached.
        if (account.WasStopped()) QCOMPARE(account.NotReachedCount(), 3);
    }

    // Within one run no picture overwrites another's output: the later one
    // gets the first number free on disk and in the run, and the account
    // says so. The replace option applies only to files from before the run.
    void samePictureNameTwice_data()
    {
        QTest::addColumn<int>("exist");
        QTest::addColumn<bool>("numberTwoOnDisk");
        QTest::addColumn<QString>("secondName");
        // With Exist 1 nothing is asked either, because P1.bmp was written by this same run and
        // not found from before.
        QTest::newRow("Exist 0") << 0 << false << "P1-2.bmp";
        QTest::newRow("Exist 1 asks nothing") << 1 << false << "P1-2.bmp";
        QTest::newRow("-2 on disk already") << 0 << true << "P1-3.bmp";
    }
    void samePictureNameTwice()
    {
        QFETCH(int, exist);
        QFETCH(bool, numberTwoOnDisk);
        QFETCH(QString, secondName);
        Options.Exist = exist;
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        // The standard class's name pattern is plain "P1", so P2 aims at the P1.bmp that P1 has
        // just written.
        profiles[2].Fname = QStringLiteral("P1");
        storeProfiles(profiles);
        if (numberTwoOnDisk) writeText(out("P1-2.bmp"), "someone else's");
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        testsupport::MessageAnswers answers;
        run();
        QCOMPARE(answers.texts(), QStringList());
        // The standard picture is 640 wide, giving 8 * 6 * 3 pixel bytes under the number it was
        // given.
        QCOMPARE(contents(out("P1.bmp")).size(), 54 + 16 * 12 * 3); // the first (1280-wide class) kept
        QCOMPARE(contents(out(secondName)).size(), 54 + 8 * 6 * 3);
        // A file already on disk under a numbered name is never overwritten; the numbering moves
        // on to -3.
        if (numberTwoOnDisk) QCOMPARE(contents(out("P1-2.bmp")), QByteArray("someone else's"));
        const QString note = QStringLiteral("P1.bmp はこの変換で書き込み済みのため、番号を付けました");
        QCOMPARE(rowsOf(shownAccount()), (QStringList{accountRow("P2", RunOutcome::Written, note, secondName)}));
        // The renamed picture counts as written, and its row explains the number.
        QCOMPARE(shownAccount().WrittenCount(), 3);
    }

    // OutPutMode 4 writes the DNG the developer made, named ".dng", with the
    // replace question and the time stamp as for every format; values the
    // dialogs do not offer still write a JPEG.
    void dngAndUnknownOutputModes()
    {
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        // Best class writes DNG; the standard class has mode 7, which the dialogs do not offer.
        profiles[0].OutPutMode = 4;
        profiles[2].OutPutMode = 7;
        storeProfiles(profiles);
        Options.Exist = 1;
        Options.ConvDate = 1;
        writeText(out("P1.dng"), "old");
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}};
        // One No for P1.dng. P1 is then skipped undeveloped, leaving P2 as the JPEG call and P3 as
        // the DNG call.
        testsupport::MessageAnswers answers({mrNo});
        run();
        QCOMPARE(answers.texts(), QStringList{replaceText("P1.dng")});
        QCOMPARE(written(), (QStringList{"P1.dng", "P2.jpg", "P3.dng"}));
        QCOMPARE(contents(out("P1.dng")), QByteArray("old"));
        // Exactly the 7 bytes of size are written, not the 64-byte buffer.
        QCOMPARE(contents(out("P3.dng")), QByteArray("II*\0dng", 7));
        QCOMPARE(QFileInfo(out("P3.dng")).fileTime(QFileDevice::FileModificationTime),
                 QDateTime(QDate(1998, 3, 5), QTime(9, 7, 2)));
        QCOMPARE(developer_.calls.size(), size_t(2));
        QVERIFY(developer_.calls[0].jpeg && !developer_.calls[0].dng);
        QVERIFY(developer_.calls[1].dng);
    }

    void convDateStampsEvenSecond()
    {
        Options.ConvDate = 1;
        rows_.rows = {{"P1", kBest}};
        run();
        const QDateTime stamped = QFileInfo(out("P1.bmp")).fileTime(QFileDevice::FileModificationTime);
        QCOMPARE(stamped, QDateTime(QDate(1998, 3, 5), QTime(9, 7, 2)));
    }

    // A shooting date that is no date: the file is written with its own
    // time and the account says why; the run goes on.
    void invalidShootingDateIsNotedAndTheRunGoesOn()
    {
        Options.ConvDate = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        // With every field zero, the shooting date is not valid; P2 is still written, with a row
        // giving the reason.
        developer_.shotTimes[QStringLiteral("/pictures/P2.kdc")] = DCPictInfo{};
        run();
        QCOMPARE(written(), (QStringList{"P1.bmp", "P2.bmp", "P3.bmp"}));
        QCOMPARE(rowsOf(shownAccount()),
                 (QStringList{accountRow("P2", RunOutcome::Written,
                                           QStringLiteral("撮影日時が正しくないため、ﾌｧｲﾙの日時は変えていません"),
                                           "P2.bmp")}));
    }

    // In English the rows still carry the quality classes' own names, which
    // pick each class's profile; the status line and the account speak English.
    void englishRunReadsEnglishRows()
    {
        testsupport::LanguageScope scope(UiLanguage::English);
        // The class shown on screen is translated, but the rows are filled with QualityClassText,
        // so the profile lookup by quality text still finds class 2 and class 0.
        QCOMPARE(QualityClassShown(2), QStringLiteral("Standard"));
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        profiles[2].OutPutMode = 2;
        storeProfiles(profiles);
        Options.ConvDate = 1;
        rows_.rows = {{"P1", QualityClassText(2)}, {"P2", QualityClassText(0)}};
        developer_.shotTimes[QStringLiteral("/pictures/P2.kdc")] = DCPictInfo{};
        run();
        QCOMPARE(written(), (QStringList{"P1.jpg", "P2.bmp"}));
        QCOMPARE(developer_.calls[0].profile.OutPutWidth, 640);
        QCOMPARE(developer_.calls[1].profile.OutPutWidth, 1280);
        // The status count runs over the 2 pictures as in Japanese, but in English words.
        QCOMPARE(rows_.statusTexts, (QStringList{"Converting", "Converting 1 / 2", "Converting 2 / 2", "Ready"}));
        QCOMPARE(shownAccount().Title(), QStringLiteral("Conversion Results"));
        QCOMPARE(rowsOf(shownAccount()),
                 (QStringList{accountRow("P2", RunOutcome::Written,
                                           QStringLiteral("The date taken is not valid, so the file's date was not changed"),
                                           "P2.bmp")}));
    }

    void stopDuringDevelopment_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QStringList>("files");
        // The second row lets the library finish even though the stop was asked; that picture must
        // still not be written.
        QTest::newRow("Yes stops the library") << int(mrYes) << false << QStringList{"P1.bmp"};
        QTest::newRow("Yes after the last report") << int(mrYes) << true << QStringList{"P1.bmp"};
        QTest::newRow("No goes on") << int(mrNo) << false << QStringList{"P1.bmp", "P2.bmp", "P3.bmp"};
    }
    void stopDuringDevelopment()
    {
        QFETCH(int, answer);
        QFETCH(bool, late);
        QFETCH(QStringList, files);
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        developer_.finishesDespiteStop = late;
        // Cancel is clicked while P2, the second picture, is developing, which brings up the stop
        // question.
        developer_.whileDeveloping = [](int call) {
            if (call == 1) ExecDlg->CancelBtn->click();
        };
        testsupport::MessageAnswers answers({answer});
        run();
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        QCOMPARE(written(), files);
        // Answering No lets all three pictures be written, with nothing to account for.
        if (answer == mrNo) {
            QVERIFY(accounts_.empty());
            return;
        }
        // The picture being developed is not written and counts as not reached.
        const RunAccount &account = shownAccount();
        QCOMPARE(account.StopReason(), QStringLiteral("中止しました"));
        QCOMPARE(account.WrittenCount(), 1);
        // P2 was in progress and P3 never started, so both count as not reached.
        QCOMPARE(account.NotReachedCount(), 2);
    }

    // Closing the progress dialog with its close box asks the stop question.
    void closeBoxAsksToStop()
    {
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}};
        developer_.whileDeveloping = [](int call) {
            // Closing during the first development and answering Yes stops before anything is
            // written.
            if (call == 0) ExecDlg->close();
        };
        testsupport::MessageAnswers answers({mrYes});
        run();
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        QVERIFY(written().isEmpty());
        QVERIFY(accounts_.empty()); // nothing was done: nothing to account for
    }

    // A stop before anything was done shows no account.
    void perFileStopAtTheFirstPictureShowsNoAccount()
    {
        Options.ConvSingle = 1;
        rows_.rows = {{"P1", kBest}, {"P2", kBest}};
        TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &dlg) {
            dlg.show();
            // Cancel on the very first picture's dialog means nothing was done.
            dlg.CancelBtn->click();
            return dlg.result();
        });
        run();
        QVERIFY(written().isEmpty());
        QVERIFY(accounts_.empty());
    }

    // Pictures that fail each get a row and their reason; the others are
    // written, and no box interrupts the run.
    void failingPicturesAreAccountedAndTheRunGoesOn()
    {
        // Successes and failures are interleaved, so the test shows each failure leaves the
        // pictures after it untouched.
        rows_.rows = {{"P1", kBest}, {"DAMAGED", kBest}, {"P2", kBest}, {"VANISHED", kBest},
                      {"P3", kBest}, {"UNREADABLE", kBest}, {"LOCKED", kBest}, {"P4", kBest}};
        developer_.damaged[QStringLiteral("/pictures/DAMAGED.kdc")] = true;
        developer_.unreadable[QStringLiteral("/pictures/VANISHED.kdc")] = ENOENT;
        developer_.unreadable[QStringLiteral("/pictures/UNREADABLE.kdc")] = EACCES;
        // A read-only file already in the folder makes that picture's write fail with EACCES,
        // while its contents stay as they were.
        writeText(out("LOCKED.bmp"), "precious");
        QFile::setPermissions(out("LOCKED.bmp"), QFile::ReadOwner | QFile::ReadGroup);
        testsupport::MessageAnswers answers;
        run();
        QCOMPARE(answers.texts(), QStringList());
        QCOMPARE(written(), (QStringList{"LOCKED.bmp", "P1.bmp", "P2.bmp", "P3.bmp", "P4.bmp"}));
        QCOMPARE(contents(out("LOCKED.bmp")), QByteArray("precious"));
        // Read failures name the source KDC, and the write failure names the output file. Each
        // reason is the same text the error or library status gives.
        QCOMPARE(rowsOf(shownAccount()),
                 (QStringList{accountRow("DAMAGED", RunOutcome::Failed, LibraryStatusText(DC_ERR_NOT_A_PICTURE), "DAMAGED.kdc"),
                  accountRow("VANISHED", RunOutcome::Failed, SystemErrorText(ENOENT), "VANISHED.kdc"),
                  accountRow("UNREADABLE", RunOutcome::Failed, SystemErrorText(EACCES), "UNREADABLE.kdc"),
                  accountRow("LOCKED", RunOutcome::Failed, SystemErrorText(EACCES), "LOCKED.bmp")}));
        QCOMPARE(shownAccount().WrittenCount(), 4);
        QVERIFY(!shownAccount().WasStopped());
        QCOMPARE(rows_.statusNote, QStringLiteral("4 件変換しました"));
    }

    // A destination that is full, read-only or gone makes the rest of the
    // run pointless: it stops there, with the same account.
    void destinationFaultsEndTheRun_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("folderGone");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full") << ENOSPC << false << SystemErrorText(ENOSPC);
        QTest::newRow("read-only") << EROFS << false << SystemErrorText(EROFS);
        QTest::newRow("folder gone") << 0 << true << QStringLiteral("変換先のﾌｫﾙﾀﾞが見つかりません");
    }
    void destinationFaultsEndTheRun()
    {
        QFETCH(int, error);
        QFETCH(bool, folderGone);
        QFETCH(QString, reason);
        rows_.rows = {{"P1", kBest}, {"P2", kBest}, {"P3", kBest}, {"P4", kBest}};
        // P2's write fails with the row's errno, and the folder-gone row deletes the folder during
        // P2's development.
        if (error) developer_.writeFails[QStringLiteral("P2.bmp")] = error;
        const QString folder = out_->path();
        if (folderGone)
            developer_.whileDeveloping = [folder](int call) {
                if (call == 1) QDir(folder).removeRecursively();
            };
        testsupport::MessageAnswers answers;
        run();
        QCOMPARE(answers.texts(), QStringList());
        // Only P1 and P2 reach the developer; the run stops before P3.
        QCOMPARE(int(developer_.calls.size()), 2); // P3 and P4 are not developed
        const RunAccount &account = shownAccount();
        QCOMPARE(account.StopReason(), reason);
        QCOMPARE(account.WrittenCount(), 1);
        QCOMPARE(account.NotReachedCount(), 2);
        QCOMPARE(account.Rows().size(), size_t(1));
        QCOMPARE(account.Rows()[0].picture, QStringLiteral("P2"));
        QCOMPARE(account.Rows()[0].outcome, RunOutcome::Failed);
        // Once the folder is gone, nothing in it can be listed.
        if (!folderGone) QCOMPARE(written(), QStringList{"P1.bmp"});
    }

    // A pattern naming a missing subfolder: asked once in the run; yes makes
    // it (with its parents) for every picture, no skips them.
    void missingSubfolderIsAskedOnce_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes makes it") << int(mrYes);
        QTest::newRow("no skips") << int(mrNo);
    }
    void missingSubfolderIsAskedOnce()
    {
        QFETCH(int, answer);
        UDef profiles{defaultProfile(0), defaultProfile(1), defaultProfile(2), defaultProfile(3)};
        // Two classes name different missing subfolders, "a/b" and "c".
        profiles[0].Fname = QStringLiteral("a/b/$p");
        profiles[2].Fname = QStringLiteral("c/$p");
        storeProfiles(profiles);
        rows_.rows = {{"P1", kBest}, {"P2", kStandard}, {"P3", kBest}, {"P4", kBest}};
        testsupport::MessageAnswers answers({answer});
        run();
        // Only one question is asked, about a/b, even though c is missing too; the one answer
        // covers every missing folder in the run.
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("ﾌｫﾙﾀﾞ %1 がありません。作成しますか？").arg(out("a/b"))});
        if (answer == mrYes) {
            QCOMPARE(QDir(out("a/b")).entryList(QDir::Files), (QStringList{"P1.bmp", "P3.bmp", "P4.bmp"}));
            QCOMPARE(QDir(out("c")).entryList(QDir::Files), QStringList{"P2.bmp"});
            QVERIFY(accounts_.empty());
            return;
        }
        QVERIFY(!QFileInfo::exists(out("a")) && !QFileInfo::exists(out("c")));
        // With No, nothing is developed, and all four pictures are skipped with their planned
        // files.
        QVERIFY(developer_.calls.empty());
        QCOMPARE(shownAccount().SkippedCount(), 4);
        // Rows keep the job's order, so Rows()[1] is P2 with its full planned path under c.
        QCOMPARE(shownAccount().Rows()[1].file, out("c/P2.bmp"));
        QCOMPARE(shownAccount().Rows()[1].reason, QStringLiteral("出力先のﾌｫﾙﾀﾞがないため変換しませんでした"));
    }

    void noSelectedRowWritesNothing()
    {
        // The only row is unselected, so there is no job: nothing is developed or written.
        rows_.rows = {{"P1", kBest, false}};
        run();
        QVERIFY(written().isEmpty());
        QVERIFY(developer_.calls.empty());
    }
};

// QTEST_MAIN, not the GUI-less form, because the run opens real dialogs and widgets.
QTEST_MAIN(BatchConversionTest)
#include "BatchConversionTest.moc"
