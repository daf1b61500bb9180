// The preview run: one modal preview window per selected row in list order,
// always a bitmap, the per-file dialog without its output groups, and every
// way the run ends; stepping through the list in a window, and the window's
// size and display mode carried to the next one.
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "picture/LibraryStatusText.h"
#include "base/Errors.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "widgets/Gauge.h"
#include "settings/RegUnit.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TestPictureRows.h"
#include "viewing/PreSrc.h"
#include "viewing/PreviewRun.h"

#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace {

struct Developed {
    QString path;
    UDefSub profile;
};

// Develops a plain picture of the profile's size (a quarter turn swaps the
// sides) and records what it was asked for.
struct FakeDeveloper {
    std::vector<Developed> calls;
    std::function<bool()> stopAfter; // true: report the user's stop by returning none
    QString damaged;                 // this path fails in three library calls
    QString vanished;                // this path is gone

    PictureDeveloper developer()
    {
        PictureDeveloper d;
        d.toBitmap = [this](const QString &path, UDefSub profile, DCPictInfo &, DCShotInfo &,
                            BitmapFileHeader &fileHeader, BitmapInfoHeader &infoHeader, uint32_t &size,
                            DCProgressProc progress) -> std::unique_ptr<uint8_t[]> {
            calls.push_back({path, profile});
            if (path == vanished)
                throw PictureReadError(FileError(ENOENT, FileNameBytes(path).toStdString()), path);
            if (path == damaged)
                for (const char *operation : {"DCGetPictInfo", "DCGetPictInfo", "DCProcNativePicture"})
                    ReportDevelopmentFailure(operation, DC_ERR_NOT_A_PICTURE);
            progress(0, 50, 0, 0);
            if (stopAfter && stopAfter()) return nullptr;
            int width = profile.OutPutWidth, height = profile.OutPutWidth * 3 / 4;
            if (profile.RotateAngle == 1 || profile.RotateAngle == 3) std::swap(width, height);
            const uint32_t stride = (uint32_t(width) * 3 + 3) & ~3u;
            size = stride * uint32_t(height);
            fileHeader = BitmapFileHeader{0x4D42, 54 + size, 0, 0, 54};
            infoHeader = BitmapInfoHeader{40, width, height, 1, 24, 0, size, 0, 0, 0, 0};
            auto pixels = std::make_unique<uint8_t[]>(size);
            std::memset(pixels.get(), 0x80, size);
            return pixels;
        };
        d.toJpeg = [](const QString &, UDefSub, DCPictInfo &, DCShotInfo &, uint32_t &,
                      DCProgressProc) -> std::unique_ptr<uint8_t[]> {
            ADD_FAILURE_JPEG();
            return nullptr;
        };
        return d;
    }
    static void ADD_FAILURE_JPEG() { QTest::qFail("a preview developed a JPEG", __FILE__, __LINE__); }

    // The window's own developments, on its thread: a picture 640 wide,
    // recorded.
    PreviewDevelopFunction stepper()
    {
        return [this](const QString &path, const UDefSub &profile, const PreviewStop &) {
            {
                std::lock_guard lock(stepMutex);
                steps.push_back({path, profile});
            }
            QImage image(640, 480, QImage::Format_RGB888);
            image.fill(Qt::gray);
            return PreviewPicture{image, {}, false};
        };
    }
    std::vector<Developed> stepped()
    {
        std::lock_guard lock(stepMutex);
        return steps;
    }

private:
    std::mutex stepMutex;
    std::vector<Developed> steps;
};

// What each preview window showed.
struct Shown {
    QString title;
    QString status;    // the main status text while the window is up
    QString sizeLine;  // the window's status line after showing
    QString fitLine;   // ... after a double-click
    QString areaLine;  // the size of the window's picture area then
    bool progressVisible;
};

class PreviewWindows {
public:
    explicit PreviewWindows(TestPictureRows &rows)
        : hook_([this, &rows](TPreForm &form) {
            form.show();
            QTest::mouseDClick(form.Image1, Qt::LeftButton);
            const QString fit = form.StatusBar1->currentMessage();
            const QSize area = form.ScrollBox1->viewport()->size();
            QTest::mouseDClick(form.Image1, Qt::LeftButton);
            shown.push_back({form.windowTitle(), rows.status, form.StatusBar1->currentMessage(), fit,
                             QStringLiteral("%1 × %2").arg(area.width()).arg(area.height()),
                             ExecDlg && ExecDlg->isVisible()});
            form.hide();
            return int(mrCancel);
        })
    {
    }
    std::vector<Shown> shown;

private:
    ScopedExecHook<TPreForm> hook_;
};

std::vector<TestPictureRow> fourRowsThreeSelected()
{
    return {{QStringLiteral("P0000001"), QStringLiteral("/pics/a.kdc"), QStringLiteral("最高画質"), true},
            {QStringLiteral("P0000002"), QStringLiteral("/pics/b.kdc"), QStringLiteral("標準"), false},
            {QStringLiteral("P0000003"), QStringLiteral("/pics/c.kdc"), QStringLiteral("ｽﾅｯﾌﾟ画質"), true},
            {QStringLiteral("P0000004"), QStringLiteral("/pics/d.kdc"), QStringLiteral("高画質"), true}};
}

} // namespace

class PreviewRunTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from an empty settings store.
    void init()
    {
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/Orvane/registry.reg"));
        LoadOptions();
        Options.ConvSingle = 0;
        SaveOptions();
        LoadConvProfiles();
        SaveConvProfiles();
    }

    void oneWindowPerSelectedRowInListOrder()
    {
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());

        QCOMPARE(fake.calls.size(), size_t(3));
        QCOMPARE(fake.calls[0].path, QStringLiteral("/pics/a.kdc"));
        QCOMPARE(fake.calls[1].path, QStringLiteral("/pics/c.kdc"));
        QCOMPARE(fake.calls[2].path, QStringLiteral("/pics/d.kdc"));
        // Each picture with its own class's profile (the stored widths by class).
        QCOMPARE(fake.calls[0].profile.OutPutWidth, ConvProfiles[0].OutPutWidth);
        QCOMPARE(fake.calls[1].profile.OutPutWidth, ConvProfiles[3].OutPutWidth);
        QCOMPARE(fake.calls[2].profile.OutPutWidth, ConvProfiles[1].OutPutWidth);

        QCOMPARE(windows.shown.size(), size_t(3));
        // Named "picture name - file name".
        QCOMPARE(windows.shown[0].title, QStringLiteral("P0000001 - a.kdc"));
        QCOMPARE(windows.shown[1].title, QStringLiteral("P0000003 - c.kdc"));
        QCOMPARE(windows.shown[2].title, QStringLiteral("P0000004 - d.kdc"));
        for (const Shown &shown : windows.shown) {
            QCOMPARE(shown.status, QStringLiteral("Ready"));
            QVERIFY(shown.progressVisible);
        }
        QVERIFY(rows.currentRows.empty()); // nothing stepped
        QCOMPARE(rows.statusHistory.count(QStringLiteral("ファイル変換中")), 3);
        QCOMPARE(rows.status, QStringLiteral("Ready"));
        QVERIFY(ExecDlg == nullptr);
    }

    void statusLineShowsTheDevelopedSize_data()
    {
        QTest::addColumn<int>("rotateAngle");
        QTest::addColumn<QString>("sizeLine");
        QTest::newRow("no turn") << 0 << QStringLiteral("1280 × 960");
        QTest::newRow("quarter turn") << 1 << QStringLiteral("960 × 1280");
        QTest::newRow("half turn") << 2 << QStringLiteral("1280 × 960");
    }

    void statusLineShowsTheDevelopedSize()
    {
        QFETCH(int, rotateAngle);
        QFETCH(QString, sizeLine);
        ConvProfiles[0].OutPutWidth = 1280;
        ConvProfiles[0].RotateAngle = rotateAngle;
        SaveConvProfiles();
        TestPictureRows rows({{QStringLiteral("P1"), QStringLiteral("/p/1.kdc"), QStringLiteral("最高画質")}});
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        QCOMPARE(windows.shown.size(), size_t(1));
        QCOMPARE(windows.shown[0].sizeLine, sizeLine);
        QCOMPARE(windows.shown[0].fitLine, windows.shown[0].areaLine); // the window's picture area instead
        QVERIFY(windows.shown[0].fitLine != sizeLine);
    }

    void jpegProfilesPreviewAsBitmaps()
    {
        for (UDefSub &profile : ConvProfiles) profile.OutPutMode = 1;
        SaveConvProfiles();
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        QCOMPARE(windows.shown.size(), size_t(3));
        QCOMPARE(fake.calls[0].profile.OutPutMode, 1);
    }

    // A stop during a development (none returned) or confirmed after it
    // (Running cleared): no window for that picture, and the run ends.
    void stopEndsTheRun_data()
    {
        QTest::addColumn<bool>("lateStop");
        QTest::newRow("stopped during the development") << false;
        QTest::newRow("stop confirmed after the development") << true;
    }

    void stopEndsTheRun()
    {
        QFETCH(bool, lateStop);
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        fake.stopAfter = [&] {
            if (fake.calls.size() < 2) return false;
            ExecDlg->Running = false;
            return !lateStop;
        };
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        QCOMPARE(fake.calls.size(), size_t(2));
        QCOMPARE(windows.shown.size(), size_t(1));
        QCOMPARE(rows.status, QStringLiteral("Ready"));
        QVERIFY(ExecDlg == nullptr);
    }

    void noSelectedRowOpensAndReleasesTheProgressDialog()
    {
        auto none = fourRowsThreeSelected();
        for (TestPictureRow &row : none) row.selected = false;
        TestPictureRows rows(none);
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        QVERIFY(fake.calls.empty());
        QVERIFY(windows.shown.empty());
        QCOMPARE(rows.status, QStringLiteral("Ready"));
        QVERIFY(ExecDlg == nullptr);
    }

    // ConvSingle: "以降全て(&A)" on the first picture applies its settings to
    // every later one without another dialog; the output groups are hidden
    // while the dialog shows and shown again after; the stored profiles stay.
    void perFileAllForTheRestOfTheRun()
    {
        Options.ConvSingle = 1;
        TSetCnvSDlg dialog;
        SetCnvSDlg = &dialog;
        int asked = 0;
        bool groupsHidden = false;
        const auto previous = TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &d) {
            ++asked;
            groupsHidden = d.findChild<QWidget *>(QStringLiteral("GroupBox0Out"))->isHidden() &&
                           d.findChild<QWidget *>(QStringLiteral("GroupBox0Fname"))->isHidden();
            d.Profile.OutPutWidth = 320;
            d.Profile.RotateAngle = 3;
            return kResultAll;
        });
        const UDef stored = ConvProfiles;
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        TSetCnvSDlg::SetExecHook(previous);
        SetCnvSDlg = nullptr;

        QCOMPARE(asked, 1);
        QVERIFY(groupsHidden);
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("GroupBox0Out"))->isHidden());
        QVERIFY(!dialog.findChild<QWidget *>(QStringLiteral("GroupBox0Fname"))->isHidden());
        QCOMPARE(fake.calls.size(), size_t(3));
        for (const Developed &call : fake.calls) {
            QCOMPARE(call.profile.OutPutWidth, 320);
            QCOMPARE(call.profile.RotateAngle, 3);
        }
        QCOMPARE(windows.shown.size(), size_t(3));
        QCOMPARE(windows.shown[2].sizeLine, QStringLiteral("240 × 320"));
        LoadConvProfiles();
        QCOMPARE(ConvProfiles[0].OutPutWidth, stored[0].OutPutWidth);
    }

    // OK adjusts one picture only: the next picture of the same class starts
    // again from the stored profile. Cancel ends the run before developing.
    void perFileOkThenCancel()
    {
        Options.ConvSingle = 1;
        TSetCnvSDlg dialog;
        SetCnvSDlg = &dialog;
        std::vector<int> offeredWidths;
        const auto previous = TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &d) {
            offeredWidths.push_back(d.Profile.OutPutWidth);
            if (offeredWidths.size() == 3) return int(mrCancel);
            d.Profile.OutPutWidth = 640;
            return int(mrOk);
        });
        TestPictureRows rows({{QStringLiteral("P1"), QStringLiteral("/p/1.kdc"), QStringLiteral("最高画質")},
                       {QStringLiteral("P2"), QStringLiteral("/p/2.kdc"), QStringLiteral("最高画質")},
                       {QStringLiteral("P3"), QStringLiteral("/p/3.kdc"), QStringLiteral("最高画質")}});
        FakeDeveloper fake;
        PreviewWindows windows(rows);
        RunPreview(rows, fake.developer(), fake.stepper());
        TSetCnvSDlg::SetExecHook(previous);
        SetCnvSDlg = nullptr;

        QCOMPARE(offeredWidths, (std::vector<int>{ConvProfiles[0].OutPutWidth, ConvProfiles[0].OutPutWidth,
                                                  ConvProfiles[0].OutPutWidth}));
        QCOMPARE(fake.calls.size(), size_t(2));
        QCOMPARE(fake.calls[1].profile.OutPutWidth, 640);
        QCOMPARE(windows.shown.size(), size_t(2));
        QCOMPARE(rows.status, QStringLiteral("Ready"));
    }

    // A picture that cannot be read or developed gets one box naming the
    // file and the reason, however many library calls failed; the next
    // picture is previewed.
    void failingPictureGetsOneBoxAndTheRunGoesOn()
    {
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        fake.damaged = QStringLiteral("/pics/a.kdc");
        fake.vanished = QStringLiteral("/pics/c.kdc");
        PreviewWindows windows(rows);
        testsupport::MessageAnswers answers;
        RunPreview(rows, fake.developer(), fake.stepper());
        QCOMPARE(answers.texts(),
                 (QStringList{QStringLiteral("/pics/a.kdc\n") + LibraryStatusText(DC_ERR_NOT_A_PICTURE),
                              QStringLiteral("/pics/c.kdc\n") + SystemErrorText(ENOENT)}));
        QCOMPARE(answers.asked().at(0).caption, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(windows.shown.size(), size_t(1)); // d.kdc
        QCOMPARE(rows.status, QStringLiteral("Ready"));
        QVERIFY(ExecDlg == nullptr);
    }

    // Space and Backspace step through every row of the list, selected or
    // not, each developed with its own class's profile and no per-file
    // dialog; the list's current row follows; at the last row Space stays.
    // Closing goes on with the next selected row.
    void steppingThroughTheList()
    {
        Options.ConvSingle = 1;
        TSetCnvSDlg dialog;
        SetCnvSDlg = &dialog;
        int asked = 0;
        const auto previous = TSetCnvSDlg::SetExecHook([&](TSetCnvSDlg &) {
            ++asked;
            return int(mrOk);
        });
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        QStringList titles;
        int windows = 0;
        const ScopedExecHook<TPreForm> hook([&](TPreForm &form) {
            form.show();
            if (++windows > 1) return int(mrCancel);
            const auto stepTo = [&](Qt::Key key, const QString &title) {
                QTest::keyClick(&form, key);
                QTRY_COMPARE(form.windowTitle(), title);
                QTRY_VERIFY(!form.Image1->pixmap().isNull());
                titles << form.windowTitle();
            };
            for (const QString &title : {QStringLiteral("P0000002 - b.kdc"), QStringLiteral("P0000003 - c.kdc"),
                                         QStringLiteral("P0000004 - d.kdc"), QStringLiteral("P0000004 - d.kdc")})
                stepTo(Qt::Key_Space, title);
            stepTo(Qt::Key_Backspace, QStringLiteral("P0000003 - c.kdc"));
            return int(mrCancel);
        });
        RunPreview(rows, fake.developer(), fake.stepper());
        TSetCnvSDlg::SetExecHook(previous);
        SetCnvSDlg = nullptr;

        QCOMPARE(titles.size(), 5);
        QCOMPARE(rows.currentRows, (std::vector<int>{1, 2, 3, 2}));
        QCOMPARE(asked, 3); // one per selected row, none for a step
        QCOMPARE(windows, 3);
        const std::vector<Developed> stepped = fake.stepped();
        QVERIFY(!stepped.empty());
        for (const Developed &step : stepped) {
            const int qualityClass = step.path == QStringLiteral("/pics/b.kdc")   ? 2
                                     : step.path == QStringLiteral("/pics/c.kdc") ? 3
                                     : step.path == QStringLiteral("/pics/d.kdc") ? 1
                                                                                  : -1;
            QVERIFY2(qualityClass >= 0, qPrintable(step.path));
            QCOMPARE(step.profile.OutPutWidth, ConvProfiles[qualityClass].OutPutWidth);
        }
        // The rows developed by the run itself, after the window: c and d.
        QCOMPARE(fake.calls.size(), size_t(3));
        QCOMPARE(fake.calls[1].path, QStringLiteral("/pics/c.kdc"));
    }

    // The next window opens where the last one was left, as large and in
    // the same display mode.
    void sizeAndModeCarriedToTheNextWindow()
    {
        TestPictureRows rows(fourRowsThreeSelected());
        FakeDeveloper fake;
        std::vector<QSize> sizes;
        std::vector<int> zooms;
        QSize firstFrame;
        const ScopedExecHook<TPreForm> hook([&](TPreForm &form) {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form)) return int(mrCancel);
            if (sizes.empty()) firstFrame = form.frameGeometry().size();
            sizes.push_back(form.size());
            zooms.push_back(form.ZoomPercent());
            if (sizes.size() == 1) {
                form.resize(500, 400);
                QTest::keyClick(&form, Qt::Key_F);
            } else if (sizes.size() == 2) {
                QTest::keyClick(&form, Qt::Key_1, Qt::ControlModifier);
                QTest::keyClick(&form, Qt::Key_Plus);
            }
            return int(mrCancel);
        });
        RunPreview(rows, fake.developer(), fake.stepper());
        QCOMPARE(firstFrame, QSize(332, 290));
        QCOMPARE(sizes.size(), size_t(3));
        QCOMPARE(sizes[1], QSize(500, 400));
        QCOMPARE(sizes[2], QSize(500, 400));
        QCOMPARE(zooms, (std::vector<int>{100, 0, 150}));
    }

    // Any other failure while developing ends the run after the clean-up.
    void failureCleansUpFirst()
    {
        TestPictureRows rows(fourRowsThreeSelected());
        PictureDeveloper failing;
        failing.toBitmap = [](const QString &path, UDefSub, DCPictInfo &, DCShotInfo &, BitmapFileHeader &,
                              BitmapInfoHeader &, uint32_t &, DCProgressProc) -> std::unique_ptr<uint8_t[]> {
            throw InOutError(QStringLiteral("No such file or directory"), path);
        };
        PreviewWindows windows(rows);
        FakeDeveloper steps;
        QVERIFY_THROWS_EXCEPTION(InOutError, RunPreview(rows, failing, steps.stepper()));
        QVERIFY(windows.shown.empty());
        QCOMPARE(rows.status, QStringLiteral("Ready"));
        QVERIFY(ExecDlg == nullptr);
    }
};

QTEST_MAIN(PreviewRunTest)
#include "PreviewRunTest.moc"
