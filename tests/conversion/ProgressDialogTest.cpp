// The progress dialog, its stop question and the library's progress callback.
#include "conversion/ExecSrc.h"
#include "platform/Gauge.h"
#include "tests/support/TestSupport.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

class ProgressDialogTest : public QObject {
    Q_OBJECT

private slots:
    void layoutAndFirstState()
    {
        ExecDlgSession session(nullptr);
        TExecDlg *dlg = session.get();
        QCOMPARE(ExecDlg, dlg);
        QVERIFY(dlg->Running);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("変換中"));
        QCOMPARE(dlg->size(), QSize(199, 178));
        QCOMPARE(dlg->Gauge1->geometry(), QRect(16, 112, 169, 17));
        QCOMPARE(dlg->Gauge1->Progress(), 0);
        QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("中止"));
    }

    void progressCallbackFollowsStopAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("afterwards");
        QTest::newRow("stop: yes") << int(mrYes) << false << 0;
        QTest::newRow("stop: no") << int(mrNo) << false << -1;
        QTest::newRow("escape: yes") << int(mrYes) << true << 0;
        QTest::newRow("escape: no") << int(mrNo) << true << -1;
    }
    void progressCallbackFollowsStopAnswer()
    {
        QFETCH(int, answer);
        QFETCH(bool, escape);
        QFETCH(int, afterwards);
        ExecDlgSession session(nullptr);
        testsupport::MessageAnswers answers({answer});
        QCOMPARE(ConvProgressProc(0, 30, 0, 0), -1);
        QCOMPARE(session->Gauge1->Progress(), 30);
        // The press arrives while the library is working: it is handled
        // inside the next progress report.
        QTimer::singleShot(0, session.get(), [&] {
            if (escape)
                QTest::keyClick(session.get(), Qt::Key_Escape);
            else
                session->CancelBtn->click();
        });
        QCOMPARE(ConvProgressProc(0, 0x70000 | 55, 0, 0), afterwards);
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        QCOMPARE(answers.asked().at(0).caption, QStringLiteral("確認"));
        QCOMPARE(answers.asked().at(0).buttons, int(mbYesNo));
        QCOMPARE(session->Gauge1->Progress(), 55); // low 16 bits only
        // Stopped or not, later reports still move the gauge.
        QCOMPARE(ConvProgressProc(0, 100, 0, 0), afterwards);
        QCOMPARE(session->Gauge1->Progress(), 100);
        QVERIFY(session->isVisible());
    }

    void closeBoxOnlyHides()
    {
        ExecDlgSession session(nullptr);
        testsupport::MessageAnswers answers;
        session->close();
        QVERIFY(!session->isVisible());
        QVERIFY(session->Running);
        QVERIFY(answers.asked().empty());
        QCOMPARE(ConvProgressProc(0, 10, 0, 0), -1);
    }

    void sessionEndReleasesTheDialog()
    {
        QPointer<TExecDlg> dialog;
        {
            ExecDlgSession session(nullptr);
            dialog = session.get();
        }
        QVERIFY(dialog.isNull());
        QCOMPARE(ExecDlg, nullptr);
    }

    void gaugeFillsWithBlue()
    {
        TGauge gauge;
        gauge.resize(169, 17);
        gauge.SetProgress(150);
        QCOMPARE(gauge.Progress(), 100);
        QImage full = gauge.grab().toImage();
        QCOMPARE(QColor(full.pixel(160, 3)), QColor(0, 0, 255));
        gauge.SetProgress(0);
        QImage empty = gauge.grab().toImage();
        QVERIFY(QColor(empty.pixel(160, 3)) != QColor(0, 0, 255));
        gauge.SetProgress(-5);
        QCOMPARE(gauge.Progress(), 0);
    }
};

QTEST_MAIN(ProgressDialogTest)
#include "ProgressDialogTest.moc"
