// The main window: start-up, listing, views.
#include "AppTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QTemporaryDir>
#include <QtTest>

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void listsTheSamplesSortedByCaption();
};

void MainWindowTest::listsTheSamplesSortedByCaption()
{
    if (testsupport::SamplesDir().isEmpty()) QSKIP("samples absent");
    testsupport::MessageAnswers answers;
    QTemporaryDir dir;
    QVERIFY(apptest::CopySample(QStringLiteral("DC120-flash-low.kdc"), dir.path(), QStringLiteral("b.kdc")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC120_2.KDC"), dir.path(), QStringLiteral("a.KDC")));
    QVERIFY(apptest::CopySample(QStringLiteral("DC50-1.kdc"), dir.path(), QStringLiteral("c.kdc")));
    auto form = apptest::StartMainWindow(dir.path());
    QCOMPARE(form->RowCount(), 2);
    QCOMPARE(form->RowCaption(0), QStringLiteral("P002011"));
    QCOMPARE(form->RowCaption(1), QStringLiteral("P002032"));
    QCOMPARE(form->StatusText(), QStringLiteral("Ready"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Pictarn - ") + dir.path());
    qDebug() << apptest::RowTexts(*form) << answers.texts();
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
