// The conversion commands of the main window: the destination first, the
// busy guard during a run, and the settings command storing unless Cancel.
#include "conversion/BatchConversion.h"
#include "conversion/ExecSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "platform/FolderTreeViewEx.h"
#include "settings/RegUnit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <KdcSynth.h>

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class ConvertCommandTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        TFolderDlg::SetExecHook({});
        SetConversionDeveloper({});
    }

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

        int chooserShown = 0;
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            ++chooserShown;
            dlg.show();
            emit dlg.FolderTreeViewEx1->DblClick(out.path());
            dlg.OKBtn->click();
            return dlg.result();
        });
        QStringList seen;
        QStringList duringRun;
        PictureDeveloper developer;
        developer.toBitmap = [&](const QString &path, UDefSub profile, DCPictInfo &info, DCShotInfo &,
                                 BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                                 DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            seen << QFileInfo(path).fileName() + QLatin1Char(' ') + QString::number(profile.OutPutWidth);
            // A second conversion and the other list commands wait for this one.
            duringRun << QStringLiteral("busy %1, menu %2, %3")
                             .arg(form->IsBusy())
                             .arg(form->MenuConv->isEnabled())
                             .arg(form->StatusText());
            form->MenuConvClick();
            progress(0, 100, 0, 0);
            info = DCPictInfo{};
            size = 3;
            fileHeader = BitmapFileHeader{0x4d42, 57, 0, 0, 54};
            infoHeader = BitmapInfoHeader{40, 1, 1, 1, 24, 0, 4, 0, 0, 0, 0};
            return std::make_unique<uint8_t[]>(3);
        };
        SetConversionDeveloper(developer);
        form->MenuConvClick();

        QCOMPARE(chooserShown, 1);
        QCOMPARE(duringRun, QStringList(2, QStringLiteral("busy 1, menu 0, ファイル変換中")));
        QCOMPARE(seen, (QStringList{"b.kdc 320", "a.kdc 960"})); // list order: by caption
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), (QStringList{"P002032.bmp", "P002034.bmp"}));
        QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
        QVERIFY(!form->IsBusy());
        QCOMPARE(ExecDlg, nullptr);
        LoadOptions();
        QCOMPARE(Options.ConvDir, out.path());
        QVERIFY(answers.asked().empty());
    }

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
        QDir(out.path()).mkdir(QStringLiteral("sub"));
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            dlg.EditFld->setText(out.path());
            dlg.OKBtn->click();
            return dlg.result();
        });
        PictureDeveloper developer;
        developer.toBitmap = [](const QString &, UDefSub, DCPictInfo &, DCShotInfo &, BitmapFileHeader &,
                                BitmapInfoHeader &, uint32_t &size, DCProgressProc) {
            size = 1;
            return std::make_unique<uint8_t[]>(1);
        };
        SetConversionDeveloper(developer);
        form->MenuConvClick();
        QCOMPARE(answers.texts(), QStringList());
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(out.path() + QStringLiteral("/sub")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{"__.bmp", "_x.bmp", "a_b.bmp"}));
    }

    void damagedPictureWritesNothingAndKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("outPutMode");
        QTest::addColumn<QString>("failure");
        QTest::newRow("BMP") << 0 << QStringLiteral("DCProcNativePicture[-1002]");
        QTest::newRow("JPEG") << 1 << QStringLiteral("DCProcNativePictureAsJPEG[-1002]");
    }
    // A picture whose data is damaged lists with its thumbnail, but its
    // development fails: the box is shown, nothing is written over the good
    // earlier conversion, and the run goes on with the next picture.
    void damagedPictureWritesNothingAndKeepsTheEarlierFile()
    {
        QFETCH(int, outPutMode);
        QFETCH(QString, failure);
        QTemporaryDir pictures, out;
        testsupport::ClearSettings();
        const auto writePicture = [&](const char *name, bool damaged) {
            kdcsynth::SynthOptions options;
            options.storage = kdcsynth::Storage::JpegPacked;
            options.name = name;
            std::vector<uint8_t> bytes = kdcsynth::SynthesizeKdc(options);
            if (damaged) std::fill(bytes.begin() + std::ptrdiff_t(bytes.size() / 2), bytes.end(), uint8_t(0xFF));
            QFile file(pictures.filePath(QString::fromLatin1(name) + QStringLiteral(".kdc")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(reinterpret_cast<const char *>(bytes.data()), qint64(bytes.size()));
        };
        writePicture("DAMAGED", true);
        writePicture("GOOD", false);
        const QString extension = outPutMode == 0 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
        for (const char *name : {"DAMAGED", "GOOD"}) {
            QFile earlier(out.filePath(QLatin1String(name) + extension));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier good conversion");
        }
        LoadConvProfiles();
        ConvProfiles[1].OutPutWidth = 320;
        ConvProfiles[1].OutPutMode = outPutMode;
        SaveConvProfiles();
        Options = UOption{};
        Options.Exist = 1;
        SaveOptions();

        testsupport::MessageAnswers answers({mrYes, mrOk, mrYes});
        auto form = apptest::StartMainWindow(pictures.path());
        QCOMPARE(apptest::RowTexts(*form).size(), 2);
        form->ListViewAll->SelectRow(0);
        form->ListViewAll->SelectRow(1);
        TFolderDlg::SetExecHook([&](TFolderDlg &dlg) {
            dlg.EditFld->setText(out.path());
            dlg.OKBtn->click();
            return dlg.result();
        });
        form->MenuConvClick();

        const QString replace = QStringLiteral("ファイルが既にあります。置き換えますか？");
        QCOMPARE(answers.texts(), (QStringList{replace, failure, replace}));
        QFile damaged(out.filePath(QStringLiteral("DAMAGED") + extension));
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), QByteArray("an earlier good conversion"));
        QImage good;
        QVERIFY(good.load(out.filePath(QStringLiteral("GOOD") + extension)));
        QCOMPARE(good.width(), 320);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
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
        SetCnvDlg->PageControl1->setCurrentIndex(2);
        int openedOnTab = -1;
        QTimer::singleShot(0, SetCnvDlg, [&] {
            openedOnTab = SetCnvDlg->PageControl1->currentIndex();
            SetCnvDlg->findChild<QRadioButton *>(QStringLiteral("RadioButton2O3"))->click();
            SetCnvDlg->findChild<QRadioButton *>(QStringLiteral("RadioButton1O4"))->click(); // DNG
            (confirm ? SetCnvDlg->OKBtn : SetCnvDlg->CancelBtn)->click();
        });
        form->MenuSetupClick();
        QCOMPARE(openedOnTab, 0);
        const QString key = QStringLiteral("Pictarn");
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
