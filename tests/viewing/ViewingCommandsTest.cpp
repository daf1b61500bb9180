// Preview and details as the main window runs them over listed pictures.
#include "app/MainWindows.h"
#include "settings/RegUnit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"
#include "viewing/InfoSrc.h"
#include "viewing/PreSrc.h"

#include "KdcSynth.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <vector>

namespace {

// Mean absolute difference per channel, in levels, between the picture
// shrunk to 80 x 60 and the thumbnail of the scene it was drawn from.
double DistanceToScene(const QImage &picture, int scene)
{
    const QImage small = picture.scaled(80, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB888);
    const std::vector<uint8_t> thumb = kdcsynth::SceneThumbnailRgb(scene);
    double total = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80 * 3; ++x) total += std::abs(int(small.constScanLine(y)[x]) - int(thumb[size_t(y * 240 + x)]));
    return total / (80 * 60 * 3);
}

} // namespace

class ViewingCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void detailsOfTheSelectedRowsInListOrder();
    void previewOfTheSelectedRowsInListOrder();
    void previewStepsThroughTheList();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TFormMain> form;
};

void ViewingCommandsTest::init()
{
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Orvane/registry.reg"));
    dir = std::make_unique<QTemporaryDir>();
    // One picture of each kind the profiles are chosen by: JPEG-packed of the
    // lowest quality, uncompressed, JPEG-packed of the best quality.
    kdcsynth::SynthOptions low, uncompressed, high;
    low.storage = high.storage = kdcsynth::Storage::JpegPacked;
    low.quality = 3;
    high.quality = 1;
    low.name = "P002032";
    uncompressed.name = "P002011";
    high.name = "P002034";
    low.scene = 1;
    uncompressed.scene = 2;
    high.scene = 3;
    QVERIFY(apptest::WritePicture(dir->path(), QStringLiteral("a.kdc"), low));
    QVERIFY(apptest::WritePicture(dir->path(), QStringLiteral("b.kdc"), uncompressed));
    QVERIFY(apptest::WritePicture(dir->path(), QStringLiteral("c.kdc"), high));
    form = apptest::StartMainWindow(dir->path());
    CreateLongLivedWindows(form.get());
    QCOMPARE(form->RowCount(), 3); // P002011, P002032, P002034
}

void ViewingCommandsTest::cleanup()
{
    form.reset();
    FormMain = nullptr;
    dir.reset();
}

void ViewingCommandsTest::detailsOfTheSelectedRowsInListOrder()
{
    form->ListViewAll->SelectRow(2);
    form->ListViewAll->SelectRow(0);
    QStringList names, statuses;
    const auto previous = TInfoForm::SetExecHook([&](TInfoForm &details) {
        details.show();
        names << details.Label0Name->text();
        const QStringList lines = details.Memo1->toPlainText().split(QLatin1Char('\n'));
        if (lines.size() != 13 || lines[0] != QStringLiteral("画像名：") + details.Label0Name->text())
            names << QStringLiteral("unexpected lines: ") + lines.join(QLatin1Char('/'));
        statuses << form->StatusText();
        details.ButtonNext->click();
        return details.result();
    });
    form->MenuDetailClick();
    TInfoForm::SetExecHook(previous);
    QCOMPARE(names, (QStringList{QStringLiteral("P002011"), QStringLiteral("P002034")}));
    QCOMPARE(statuses, (QStringList{QStringLiteral("Ready"), QStringLiteral("Ready")}));
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!form->IsBusy());
}

// Three pictures developed by the picture developer, one window each in list
// order: 1280 wide, the same with a quarter turn, and a JPEG profile that is
// still previewed as a bitmap. No scratch file appears beside the executable.
void ViewingCommandsTest::previewOfTheSelectedRowsInListOrder()
{
    LoadConvProfiles();
    ConvProfiles[0].OutPutWidth = 1280; // P002011
    ConvProfiles[0].RotateAngle = 0;
    ConvProfiles[3].OutPutWidth = 1280; // P002032
    ConvProfiles[3].RotateAngle = 1;
    ConvProfiles[1].OutPutWidth = 320; // P002034
    ConvProfiles[1].OutPutMode = 1;
    SaveConvProfiles();
    for (int row = 0; row < 3; ++row) form->ListViewAll->SelectRow(row);

    QStringList sizeLines, statuses;
    std::vector<QImage> pictures;
    const auto previous = TPreForm::SetExecHook([&](TPreForm &preview) {
        preview.show();
        sizeLines << preview.StatusBar1->currentMessage();
        statuses << form->StatusText();
        pictures.push_back(preview.Image1->pixmap().toImage());
        return int(mrCancel);
    });
    form->MenuPreviewClick();
    TPreForm::SetExecHook(previous);

    QCOMPARE(sizeLines, (QStringList{QStringLiteral("1280 × 960"), QStringLiteral("960 × 1280"),
                                     QStringLiteral("320 × 240")}));
    QCOMPARE(statuses, (QStringList{QStringLiteral("Ready"), QStringLiteral("Ready"), QStringLiteral("Ready")}));
    // Each window shows its own picture developed the right way up (turned
    // back where the profile turns it): the synthetic scene within 20 levels,
    // as the thumbnailer test holds it; upside down lies far further.
    QCOMPARE(pictures.size(), size_t(3));
    const QImage upright[] = {pictures[0], pictures[1].transformed(QTransform().rotate(90)), pictures[2]};
    const int scenes[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
        const double distance = DistanceToScene(upright[i], scenes[i]);
        QVERIFY2(distance < 20, qPrintable(QStringLiteral("picture %1: %2 levels").arg(i).arg(distance)));
        QVERIFY2(DistanceToScene(upright[i].mirrored(false, true), scenes[i]) > distance + 10, qPrintable(QString::number(i)));
    }
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!form->IsBusy());
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    QVERIFY(executableFolder.entryList({QStringLiteral("_TMP*")}, QDir::Files).isEmpty());
}

// From the one selected row the window steps through the list with the
// picture developer on the window's own thread; the list's current row
// follows, the selection stays.
void ViewingCommandsTest::previewStepsThroughTheList()
{
    form->ListViewAll->SelectRow(1); // P002032, a.kdc
    QStringList titles;
    std::vector<QSize> sizes;
    std::vector<int> currentRows;
    const auto previous = TPreForm::SetExecHook([&](TPreForm &preview) {
        preview.show();
        titles << preview.windowTitle();
        const auto stepTo = [&](Qt::Key key, const QString &title) {
            QTest::keyClick(&preview, key);
            QTRY_COMPARE(preview.windowTitle(), title);
            QTRY_VERIFY(!preview.Image1->pixmap().isNull());
            titles << preview.windowTitle();
            sizes.push_back(preview.Image1->pixmap().size());
            currentRows.push_back(form->ListViewAll->Selection()->currentIndex().row());
        };
        stepTo(Qt::Key_Space, QStringLiteral("P002034 - c.kdc"));
        stepTo(Qt::Key_Backspace, QStringLiteral("P002032 - a.kdc"));
        stepTo(Qt::Key_Backspace, QStringLiteral("P002011 - b.kdc"));
        return int(mrCancel);
    });
    form->MenuPreviewClick();
    TPreForm::SetExecHook(previous);

    QCOMPARE(titles, (QStringList{QStringLiteral("P002032 - a.kdc"), QStringLiteral("P002034 - c.kdc"),
                                  QStringLiteral("P002032 - a.kdc"), QStringLiteral("P002011 - b.kdc")}));
    // Each at its own class's profile (high, snap, best).
    QCOMPARE(sizes, (std::vector<QSize>{QSize(ConvProfiles[1].OutPutWidth, ConvProfiles[1].OutPutWidth * 3 / 4),
                                        QSize(ConvProfiles[3].OutPutWidth, ConvProfiles[3].OutPutWidth * 3 / 4),
                                        QSize(ConvProfiles[0].OutPutWidth, ConvProfiles[0].OutPutWidth * 3 / 4)}));
    QCOMPARE(currentRows, (std::vector<int>{2, 1, 0}));
    QVERIFY(form->ListViewAll->IsRowSelected(1));
    QVERIFY(!form->ListViewAll->IsRowSelected(0));
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!form->IsBusy());
}

QTEST_MAIN(ViewingCommandsTest)
#include "ViewingCommandsTest.moc"
