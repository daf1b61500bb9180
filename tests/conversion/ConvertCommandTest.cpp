// The conversion commands of the main window: the destination first, the
// busy guard during a run, stopping the run when the window closes, the
// account of real damaged, vanished and unreadable pictures, and the
// settings command storing unless Cancel (and refused during a run).
#include "conversion/BatchConversion.h"
#include "conversion/ExecSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "files/RunAccount.h"
#include "picture/LibraryStatusText.h"
#include "disk/FailureText.h"
#include "widgets/FolderTreeViewEx.h"
#include "settings/RegUnit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <KdcSynth.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>

namespace {

// The hook answers the folder chooser without a user: it types the folder, clicks OK and returns
// the dialog's result as the chooser's result. It stays installed until cleanup clears it.
void chooseFolder(const QString &folder)
{
    TFolderDlg::SetExecHook([folder](TFolderDlg &dlg) {
        dlg.EditFld->setText(folder);
        dlg.OKBtn->click();
        return dlg.result();
    });
}

// A tiny bitmap, made without the library.
std::unique_ptr<uint8_t[]> tinyBitmap(BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size)
{
    // A 1×1, 24-bit picture: the pixel data starts at offset 54, after the 14-byte file header and
    // the 40-byte info header, and the file size of 57 is those 54 bytes plus the 3 pixel bytes
    // returned in size. make_unique value-initialises the buffer, so the pixel is zero.
    size = 3;
    fileHeader = BitmapFileHeader{0x4d42, 57, 0, 0, 54};
    infoHeader = BitmapInfoHeader{40, 1, 1, 1, 24, 0, 4, 0, 0, 0, 0};
    return std::make_unique<uint8_t[]>(3);
}

} // namespace

class ConvertCommandTest : public QObject {
    Q_OBJECT

    std::vector<RunAccount> accounts_;
    // The handler that was active before init, put back in cleanup so that later tests do not
    // report into this object.
    RunAccountHandler previousAccountHandler_;

private slots:
    // Every test starts with an empty account list, and every account a run reports is collected
    // there.
    void init()
    {
        accounts_.clear();
        previousAccountHandler_ =
            SetRunAccountHandler([this](const RunAccount &account) { accounts_.push_back(account); });
    }
    void cleanup()
    {
        TFolderDlg::SetExecHook({});
        SetConversionDeveloper({});
        SetRunAccountHandler(previousAccountHandler_);
    }

    // When the destination chooser is cancelled, nothing may happen: the profiles are not
    // reloaded, the status text stays, and the busy guard is released.
    void cancelledDestinationTouchesNothing()
    {
        testsupport::MessageAnswers answers;
        QTemporaryDir pictures;
        auto form = apptest::StartMainWindow(pictures.path());
        ConvProfiles[0].OutPutWidth = 111; // a reload would overwrite it
        form->SetStatusText(QStringLiteral("before"));
        TFolderDlg::SetExecHook([](TFolderDlg &dlg) {
            dlg.show();
            dlg.CancelBtn->click();
            return dlg.result();
        });
        form->MenuConvClick();
        QCOMPARE(ConvProfiles[0].OutPutWidth, 111);
        QCOMPARE(form->StatusText(), QStringLiteral("before"));
        QVERIFY(!form->IsBusy());
    }

    void runHoldsTheBusyGuardAndWritesEverySelectedPicture()
    {
        testsupport::MessageAnswers answers;
        QTemporaryDir pictures, out;
        kdcsynth::SynthOptions high, low; // the profiles of the best and the lowest JPEG quality
        high.storage = low.storage = kdcsynth::Storage::JpegPacked;
        high.quality = 1;
        low.quality = 3;
        high.name = "P002034";
        low.name = "P002032";
        QVERIFY(apptest::WritePicture(pictures.path(), QStringLiteral("a.kdc"), high));
        QVERIFY(apptest::WritePicture(pictures.path(), QStringLiteral("b.kdc"), low));
        auto form = apptest::StartMainWindow(pictures.path());
        QCOMPARE(form->RowCount(), 2);
        form->ListViewAll->SelectRow(0);
        form->ListViewAll->SelectRow(1);

        // Counts the times the chooser opens; it must be exactly once, although a second
        // conversion is requested during the run.
        int chooserShown = 0;
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            ++chooserShown;
            dlg.show();
            // The folder is picked through the tree's double click, as a user does, before OK is
            // pressed.
            emit dlg.FolderTreeViewEx1->DblClick(out.path());
            dlg.OKBtn->click();
            return dlg.result();
        });
        QStringList seen;
        QStringList duringRun;
        PictureDeveloper developer;
        // It stands in for the library and records each picture with the output width of the
        // profile chosen for it. It also checks, from inside the run, the busy state, the
        // conversion menu and the status text.
        developer.toBitmap = [&](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &,
                                 BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                                 DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            seen << QFileInfo(path).fileName() + QLatin1Char(' ') + QString::number(profile.OutPutWidth);
            // A second conversion and the other list commands wait for this one.
            duringRun << QStringLiteral("busy %1, menu %2, %3")
                             .arg(form->IsBusy())
                             .arg(form->MenuConv->isEnabled())
                             .arg(form->StatusText());
            // This nested request during the run must be refused; otherwise chooserShown would
            // become 2.
            form->MenuConvClick();
            // The settings dialog waits for the run too.
            bool settingsShown = false;
            // The queued call only runs inside the settings dialog's own event loop if the dialog
            // opens; if the command is refused, settingsShown stays false.
            QTimer::singleShot(0, SetCnvDlg, [&settingsShown] {
                settingsShown = SetCnvDlg->isVisible();
                if (settingsShown) SetCnvDlg->CancelBtn->click();
            });
            form->MenuSetupClick();
            // Flushes the queued call when no dialog loop ran it, so that it cannot fire later
            // against the local settingsShown after this lambda has returned.
            QCoreApplication::processEvents();
            duringRun << QStringLiteral("settings %1").arg(settingsShown);
            // Reports progress once, as the library would during development.
            progress(0, 100, 0, 0);
            info = DCPictInfo{};
            return tinyBitmap(fileHeader, infoHeader, size);
        };
        SetConversionDeveloper(developer);
        form->MenuConvClick();

        QCOMPARE(chooserShown, 1);
        // Each picture sees the guard held, the menu disabled and the status text with its count,
        // "1 / 2" and then "2 / 2".
        QCOMPARE(duringRun, (QStringList{"busy 1, menu 0, ファイル変換中 1 / 2", "settings 0",
                                         "busy 1, menu 0, ファイル変換中 2 / 2", "settings 0"}));
        // Each picture gets its own profile: b.kdc (quality 3) was developed at width 320 and
        // a.kdc (quality 1) at width 960.
        QCOMPARE(seen, (QStringList{"b.kdc 320", "a.kdc 960"})); // list order: by caption
        // The output files are named after the pictures' names, not after their .kdc file names.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"P002032.bmp", "P002034.bmp"}));
        QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
        QCOMPARE(form->StatusNote->text(), QStringLiteral("2 件変換しました"));
        // A run in which every picture is written reports no account.
        QVERIFY(accounts_.empty());
        QVERIFY(!form->IsBusy());
        QVERIFY(!form->RunStop()); // the stop registration ends with the run
        // The progress dialog is gone once the run ends.
        QCOMPARE(ExecDlg, nullptr);
        // The destination chosen in the run must have been saved to the stored options, not only
        // kept in memory.
        LoadOptions();
        QCOMPARE(Options.ConvDir, out.path());
        QVERIFY(answers.asked().empty());
    }

    // Picture names that contain "/" or that are ".." must not reach outside the destination: a/b
    // becomes a_b, .. becomes __ and /x becomes _x.
    void pictureNamesNeverLeaveTheDestination()
    {
        testsupport::MessageAnswers answers;
        QTemporaryDir pictures, out;
        const char *names[] = {"a/b", "..", "/x"};
        for (int i = 0; i < 3; ++i) {
            kdcsynth::SynthOptions options;
            options.name = names[i];
            const std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
            QFile file(pictures.filePath(QStringLiteral("p%1.kdc").arg(i)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        }
        auto form = apptest::StartMainWindow(pictures.path());
        QCOMPARE(form->RowCount(), 3);
        for (int row = 0; row < 3; ++row) form->ListViewAll->SelectRow(row);
        LoadConvProfiles();
        ConvProfiles[0].Fname = QStringLiteral("sub/$p"); // a "/" typed in the pattern is a subfolder
        SaveConvProfiles();
        // The subfolder named by the pattern is created before the run.
        QDir(out.path()).mkdir(QStringLiteral("sub"));
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            dlg.EditFld->setText(out.path());
            dlg.OKBtn->click();
            return dlg.result();
        });
        PictureDeveloper developer;
        // A one-byte result that leaves the headers untouched; only the file name matters here.
        developer.toBitmap = [](const QString &, UDefSub, DCPictInfo &, DCShotInfo &, BitmapFileHeader &,
                                BitmapInfoHeader &, uint32_t &size, DCProgressProc) {
            size = 1;
            return std::make_unique<uint8_t[]>(1);
        };
        SetConversionDeveloper(developer);
        form->MenuConvClick();
        QCOMPARE(answers.texts(), QStringList());
        // The "/" typed in the pattern places everything in sub, so the destination itself holds
        // no file.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
        // Hidden files are listed too, so a name beginning with a dot would show; the list is
        // sorted by name.
        QCOMPARE(QDir(out.path() + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"__.bmp", "_x.bmp", "a_b.bmp"}));
    }

    // The same failures are checked with bitmap output (mode 0) and JPEG output (mode 1).
    void failingPicturesAreAccounted_data()
    {
        QTest::addColumn<int>("outPutMode");
        QTest::newRow("BMP") << 0;
        QTest::newRow("JPEG") << 1;
    }
    // Real pictures through the library: one damaged (it lists with its
    // thumbnail, but its development fails), one deleted and one turned into
    // a folder after listing. Each gets a row with its reason and no box;
    // nothing is written over the good earlier conversion of the damaged
    // one; the good picture is converted.
    void failingPicturesAreAccounted()
    {
        QFETCH(int, outPutMode);
        QTemporaryDir pictures, out;
        // Clears any stored settings, so the profiles and options set below start from known
        // values.
        testsupport::ClearSettings();
        const auto writePicture = [&](const char *name, bool damaged) {
            kdcsynth::SynthOptions options;
            options.storage = kdcsynth::Storage::JpegPacked;
            options.name = name;
            std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
            // The second half of the data is overwritten with 0xFF; the first half stays intact.
            if (damaged) std::fill(bytes.begin() + std::ptrdiff_t(bytes.size() / 2), bytes.end(), uint8_t(0xFF));
            QFile file(pictures.filePath(QString::fromLatin1(name) + QStringLiteral(".kdc")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        };
        // QLatin1String compares the text, not the pointers, so only DAMAGED is damaged.
        for (const char *name : {"DAMAGED", "FOLDER", "GONE", "GOOD"}) writePicture(name, name == QLatin1String("DAMAGED"));
        const QString extension = outPutMode == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        // Earlier outputs for DAMAGED and GOOD make the run ask before replacing them.
        for (const char *name : {"DAMAGED", "GOOD"}) {
            QFile earlier(out.filePath(QLatin1String(name) + extension));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier good conversion");
        }
        LoadConvProfiles();
        ConvProfiles[1].OutPutWidth = 320;
        ConvProfiles[1].OutPutMode = outPutMode;
        SaveConvProfiles();
        // Exist = 1 turns on the replace question, which is answered Yes twice below.
        Options = UOption{};
        Options.Exist = 1;
        SaveOptions();

        // One Yes for each replace question; a missing or extra question would show in
        // answers.texts().
        testsupport::MessageAnswers answers({mrYes, mrYes});
        auto form = apptest::StartMainWindow(pictures.path());
        QCOMPARE(apptest::RowTexts(*form).size(), 4);
        for (int row = 0; row < 4; ++row) form->ListViewAll->SelectRow(row);
        // GONE is deleted, and FOLDER is replaced by a folder of the same name, both after the
        // listing.
        QVERIFY(QFile::remove(pictures.filePath(QStringLiteral("GONE.kdc"))));
        QVERIFY(QFile::remove(pictures.filePath(QStringLiteral("FOLDER.kdc"))));
        QVERIFY(QDir(pictures.path()).mkdir(QStringLiteral("FOLDER.kdc")));
        chooseFolder(out.path());
        form->MenuConvClick();

        const QString replace = QStringLiteral("ファイルが既にあります。置き換えますか？\n");
        QCOMPARE(answers.texts(), (QStringList{replace + out.filePath(QStringLiteral("DAMAGED") + extension),
                                               replace + out.filePath(QStringLiteral("GOOD") + extension)}));
        // Despite the Yes, the damaged picture's earlier output is untouched because its
        // development failed.
        QFile damaged(out.filePath(QStringLiteral("DAMAGED") + extension));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), QByteArray("an earlier good conversion"));
        QImage good;
        QVERIFY(good.load(out.filePath(QStringLiteral("GOOD") + extension)));
        // The good picture was developed with profile 1, whose width is set to 320 above.
        QCOMPARE(good.width(), 320);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left

        // The run reports exactly one account: one picture written and three failed.
        QCOMPARE(accounts_.size(), size_t(1));
        const RunAccount &account = accounts_.front();
        QCOMPARE(account.WrittenCount(), 1);
        QCOMPARE(account.FailedCount(), 3);
        QStringList rows;
        for (const RunAccountRow &row : account.Rows())
            rows << row.picture + QLatin1Char(' ') + QFileInfo(row.file).fileName() + QLatin1Char(' ') + row.reason;
        // Each failure row carries its own reason: the library's status for the damaged picture,
        // and the system error texts for the folder (EISDIR) and the deleted file (ENOENT).
        QCOMPARE(rows, (QStringList{"DAMAGED DAMAGED.kdc " + LibraryStatusText(DC_ERR_NOT_A_PICTURE),
                                    "FOLDER FOLDER.kdc " + SystemErrorText(EISDIR),
                                    "GONE GONE.kdc " + SystemErrorText(ENOENT)}));
        QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    }

    // Closing the main window during a run stops it through the run's stop
    // registration: the picture being developed is abandoned, nothing of it
    // is written, and the account says what was done.
    void stopRegistrationEndsTheRun()
    {
        // The pictures are named P00a, P00b and P00c.
        testsupport::MessageAnswers answers;
        QTemporaryDir pictures, out;
        for (const char *name : {"a", "b", "c"})
            QVERIFY(apptest::WritePicture(pictures.path(), QLatin1String(name) + QStringLiteral(".kdc"),
                                          (QByteArray("P00") + name).constData()));
        testsupport::ClearSettings();
        LoadConvProfiles();
        // Every profile is set to bitmap output, so the one written file is P00a.bmp.
        for (UDefSub &profile : ConvProfiles) profile.OutPutMode = 0;
        SaveConvProfiles();
        auto form = apptest::StartMainWindow(pictures.path());
        QCOMPARE(form->RowCount(), 3);
        for (int row = 0; row < 3; ++row) form->ListViewAll->SelectRow(row);
        chooseFolder(out.path());
        int developed = 0;
        PictureDeveloper developer;
        developer.toBitmap = [&](const QString &, UDefSub, DCPictInfo &info, DCShotInfo &,
                                 BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                                 DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            info = DCPictInfo{};
            // While the second picture is developed, the stop function registered for the run is
            // called, as closing the window would do.
            if (++developed == 2 && form->RunStop()) form->RunStop()();
            if (progress(0, 50, 0, 0) == 0) return nullptr; // the library stops
            return tinyBitmap(fileHeader, infoHeader, size);
        };
        SetConversionDeveloper(developer);
        form->MenuConvClick();
        // The third picture never reaches development.
        QCOMPARE(developed, 2);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"P00a.bmp"});
        QCOMPARE(accounts_.size(), size_t(1));
        QCOMPARE(accounts_.front().StopReason(), QStringLiteral("中止しました"));
        // Both the abandoned second picture and the third one count as not reached.
        QCOMPARE(accounts_.front().NotReachedCount(), 2);
        QVERIFY(answers.asked().empty());
        QVERIFY(!form->IsBusy());
    }

    void setupStoresUnlessCancelled_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK stores") << true;
        QTest::newRow("Cancel stores nothing") << false;
    }
    void setupStoresUnlessCancelled()
    {
        QFETCH(bool, confirm);
        testsupport::MessageAnswers answers;
        QTemporaryDir pictures;
        testsupport::ClearSettings();
        auto form = apptest::StartMainWindow(pictures.path());
        // The tab is changed before the command; the dialog must still open on the first tab.
        SetCnvDlg->PageControl1->setCurrentIndex(2);
        int openedOnTab = -1;
        // Queued, so it runs inside the dialog's modal loop: it picks the options and then closes
        // the dialog with OK or Cancel.
        QTimer::singleShot(0, SetCnvDlg, [&] {
            openedOnTab = SetCnvDlg->PageControl1->currentIndex();
            SetCnvDlg->findChild<QRadioButton *>(QStringLiteral("RadioButton2O3"))->click();
            SetCnvDlg->findChild<QRadioButton *>(QStringLiteral("RadioButton1O4"))->click(); // DNG
            (confirm ? SetCnvDlg->OKBtn : SetCnvDlg->CancelBtn)->click();
        });
        form->MenuSetupClick();
        QCOMPARE(openedOnTab, 0);
        const QString key = QStringLiteral("Pictarn");
        // OK stores the whole profile, including untouched defaults such as WBManualG 1.00 and
        // width 640. Cancel stores nothing, so every key reads "<missing>".
        QCOMPARE(apptest::ReadSetting(key, QStringLiteral("SetCnv2"), QStringLiteral("OutPutMode")),
                 confirm ? QStringLiteral("3") : QStringLiteral("<missing>"));
        QCOMPARE(apptest::ReadSetting(key, QStringLiteral("SetCnv1"), QStringLiteral("OutPutMode")),
                 confirm ? QStringLiteral("4") : QStringLiteral("<missing>"));
        QCOMPARE(apptest::ReadSetting(key, QStringLiteral("SetCnv2"), QStringLiteral("WBManualG")),
                 confirm ? QStringLiteral("1.00") : QStringLiteral("<missing>"));
        QCOMPARE(apptest::ReadSetting(key, QStringLiteral("SetCnv2"), QStringLiteral("OutPutWidth")),
                 confirm ? QStringLiteral("640") : QStringLiteral("<missing>"));
    }
};

QTEST_MAIN(ConvertCommandTest)
#include "ConvertCommandTest.moc"
