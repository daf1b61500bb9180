// The progress dialog, its stop question and the library's progress callback.
#include "conversion/ExecSrc.h"
#include "conversion/RunProgress.h"
#include "widgets/Gauge.h"
#include "tests/support/JapaneseLeft.h"
#include "tests/support/Languages.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TextFit.h"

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
        // The session creates the progress dialog and publishes it through the global ExecDlg; the
        // dialog opens shown, modeless and with Running set.
        QCOMPARE(ExecDlg, dlg);
        QVERIFY(dlg->Running);
        QVERIFY(dlg->isVisible());
        QVERIFY(!dlg->isModal());
        QCOMPARE(dlg->windowTitle(), QStringLiteral("変換中"));
        QCOMPARE(dlg->size(), QSize(199, 196));
        QCOMPARE(dlg->Gauge1->geometry(), QRect(16, 112, 169, 17));
        QCOMPARE(dlg->Gauge1->Progress(), 0);
        QCOMPARE(dlg->CancelBtn->text(), QStringLiteral("中止"));
        // The count line sits between the picture area and the stop button.
        QVERIFY(dlg->LabelCount->geometry().top() >= dlg->Bevel1->geometry().bottom());
        QVERIFY(dlg->LabelCount->geometry().bottom() < dlg->CancelBtn->geometry().top());
        // ShowCount writes "current / total" and, when the time-left text is not empty, two spaces
        // and that text; an empty text adds nothing after the count.
        dlg->ShowCount(3, 12, {});
        QCOMPARE(dlg->LabelCount->text(), QStringLiteral("3 / 12"));
        dlg->ShowCount(4, 12, QStringLiteral("残り約 1 分 20 秒"));
        QCOMPARE(dlg->LabelCount->text(), QStringLiteral("4 / 12  残り約 1 分 20 秒"));
    }

    // The count line with the time left, up to three-digit counts and the
    // longest estimates, fits in either language.
    void countLineFits_data()
    {
        testsupport::AddLanguageColumn();
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<qint64>("secondsLeft");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ja minutes") << UiLanguage::Japanese << 2 << 11 << qint64(80)
                                    << QStringLiteral("2 / 11  残り約 1 分 20 秒");
        QTest::newRow("ja longest") << UiLanguage::Japanese << 118 << 250 << qint64(3599)
                                    << QStringLiteral("118 / 250  残り約 59 分 59 秒");
        // 12 h 58 min 1 s is expected as "12 時間 59 分": in the hour form the seconds are dropped
        // and a leftover second lifts the minutes by one.
        QTest::newRow("ja hours") << UiLanguage::Japanese << 118 << 250 << qint64(12 * 3600 + 58 * 60 + 1)
                                  << QStringLiteral("118 / 250  残り約 12 時間 59 分");
        QTest::newRow("en seconds") << UiLanguage::English << 3 << 12 << qint64(40)
                                    << QStringLiteral("3 / 12  about 40s left");
        QTest::newRow("en minutes") << UiLanguage::English << 2 << 11 << qint64(80)
                                    << QStringLiteral("2 / 11  about 1m 20s left");
        QTest::newRow("en longest") << UiLanguage::English << 118 << 250 << qint64(3599)
                                    << QStringLiteral("118 / 250  about 59m 59s left");
        QTest::newRow("en hours") << UiLanguage::English << 118 << 250 << qint64(12 * 3600 + 58 * 60 + 1)
                                  << QStringLiteral("118 / 250  about 12h 59m left");
    }
    void countLineFits()
    {
        QFETCH(UiLanguage, language);
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(qint64, secondsLeft);
        QFETCH(QString, shown);
        testsupport::LanguageScope scope(language);
        ExecDlgSession session(nullptr);
        session->ShowPicture(QImage(), QStringLiteral("P0000118"));
        // TimeLeftText takes milliseconds, hence the factor 1000 on the row's seconds.
        session->ShowCount(current, total, TimeLeftText(secondsLeft * 1000, 1, 1));
        QCOMPARE(session->LabelCount->text(), shown);
        // The dialog must keep its fixed 199 × 196 size even with the longest count line and a
        // picture name shown.
        QCOMPARE(session->size(), QSize(199, 196));
        // CutTexts lists every text that does not fit its control, so an empty list means all
        // texts fit.
        const QStringList cut = CutTexts(session.get());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
        if (language == UiLanguage::English) {
            // In English no Japanese text may remain anywhere in the dialog.
            const QStringList left = testsupport::JapaneseLeft(session.get());
            QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
        }
    }

    void progressCallbackFollowsStopAnswer_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("afterwards");
        // A yes answer makes the callback return 0 from then on; a no answer leaves it at -1, the
        // value it returns while the run goes on.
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
        // MessageAnswers hands these answers, in order, to the message boxes the code opens and
        // records what each box asked.
        testsupport::MessageAnswers answers({answer});
        QCOMPARE(ConvProgressProc(0, 30, 0, 0), -1);
        // Before any press the callback returns -1 and sets the gauge to the reported 30.
        QCOMPARE(session->Gauge1->Progress(), 30);
        // The press arrives while the library is working: it is handled
        // inside the next progress report.
        QTimer::singleShot(0, session.get(), [&] {
            if (escape)
                QTest::keyClick(session.get(), Qt::Key_Escape);
            else
                session->CancelBtn->click();
        });
        // 0x70000 | 55 is 0x70037; its low 16 bits are 0x0037, i.e. 55, which is what the gauge
        // must show.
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

    // The close box means stop, with the stop button's question: a hidden
    // dialog would leave a run nobody can stop. The dialog stays either way.
    void closeBoxAsksToStop_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("afterwards");
        QTest::newRow("yes") << int(mrYes) << 0;
        QTest::newRow("no") << int(mrNo) << -1;
    }
    void closeBoxAsksToStop()
    {
        QFETCH(int, answer);
        QFETCH(int, afterwards);
        ExecDlgSession session(nullptr);
        testsupport::MessageAnswers answers({answer});
        // close() is refused: the dialog stays visible and the stop question is asked instead.
        session->close();
        QVERIFY(session->isVisible());
        QCOMPARE(answers.texts(), QStringList{QStringLiteral("終了しますか？")});
        // The answer to the close question decides the callback's result exactly as a stop-button
        // press does.
        QCOMPARE(ConvProgressProc(0, 10, 0, 0), afterwards);
        // Once stopped, closing again asks nothing more.
        session->close();
        // After yes the run is stopped and the second close asks nothing, one question in all;
        // after no it asks again, two in all.
        QCOMPARE(answers.asked().size(), size_t(answer == mrYes ? 1 : 2));
    }

    void sessionEndReleasesTheDialog()
    {
        QPointer<TExecDlg> dialog;
        {
            ExecDlgSession session(nullptr);
            dialog = session.get();
        }
        // The QPointer nulls itself when the dialog is destroyed, showing that ending the session
        // deletes the dialog and clears ExecDlg.
        QVERIFY(dialog.isNull());
        QCOMPARE(ExecDlg, nullptr);
    }

    void gaugeFillsWithBlue()
    {
        TGauge gauge;
        gauge.resize(169, 17);
        // SetProgress clamps to 0–100: 150 reads back as 100, and -5 as 0.
        gauge.SetProgress(150);
        QCOMPARE(gauge.Progress(), 100);
        QImage full = gauge.grab().toImage();
        // At 100 the pixel near the right end of the 169-wide bar is pure blue; at 0 it must not
        // be.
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
