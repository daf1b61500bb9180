// Preview and details as the main window runs them over listed samples.
#include "app/MainWindows.h"
#include "settings/RegUnit.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/TestSupport.h"
#include "viewing/InfoSrc.h"
#include "viewing/PreSrc.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

class ViewingCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void detailsOfTheSelectedRowsInListOrder();
    void previewOfTheSelectedRowsInListOrder();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TFormMain> form;
};

void ViewingCommandsTest::init()
{
    if (testsupport::SamplesDir().isEmpty()) QSKIP("samples absent");
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                  QStringLiteral("/Orvane/registry.reg"));
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-low.kdc"), dir->path(), QStringLiteral("a.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), dir->path(), QStringLiteral("b.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-high.kdc"), dir->path(), QStringLiteral("c.kdc")));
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
    const auto previous = TPreForm::SetExecHook([&](TPreForm &preview) {
        preview.show();
        sizeLines << preview.StatusBar1->currentMessage();
        statuses << form->StatusText();
        return int(mrCancel);
    });
    form->MenuPreviewClick();
    TPreForm::SetExecHook(previous);

    QCOMPARE(sizeLines, (QStringList{QStringLiteral("1280 × 960"), QStringLiteral("960 × 1280"),
                                     QStringLiteral("320 × 240")}));
    QCOMPARE(statuses, (QStringList{QStringLiteral("Ready"), QStringLiteral("Ready"), QStringLiteral("Ready")}));
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QVERIFY(!form->IsBusy());
    const QDir executableFolder(QCoreApplication::applicationDirPath());
    QVERIFY(executableFolder.entryList({QStringLiteral("_TMP*")}, QDir::Files).isEmpty());
}

QTEST_MAIN(ViewingCommandsTest)
#include "ViewingCommandsTest.moc"
