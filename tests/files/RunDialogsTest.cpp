// The windows through which a run reaches the user: the account window (its
// counts, stop reason, rows and copying) and the replace question (its
// buttons and answers, the file's facts, long paths, and its place beside
// the progress dialog).
#include "files/AccountSrc.h"
#include "files/ReplaceSrc.h"
#include "files/RunAccount.h"
#include "files/RunDialogs.h"
#include "base/MessageBox.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

Q_DECLARE_METATYPE(ReplaceAnswer)

namespace {

// A path of about 300 characters: longer than any line of either window.
const QString kLongFolder = QStringLiteral("/home/user/") + QString(QStringLiteral("とても長いﾌｫﾙﾀﾞ名/")).repeated(14);

RunAccount sampleAccount(bool stopped)
{
    RunAccount account(QStringLiteral("変換"), 6);
    account.Written(QStringLiteral("P0000001"), QStringLiteral("/out/P0000001.jpg"));
    account.Written(QStringLiteral("P0000001"), QStringLiteral("/out/P0000001-2.jpg"),
                    QStringLiteral("同じ名前の出力があるため番号付きの名前にしました"));
    account.Skipped(QStringLiteral("P0000002"), QStringLiteral("/out/P0000002.jpg"),
                    QStringLiteral("置き換えませんでした"));
    account.Failed(QStringLiteral("P0000003"), kLongFolder + QStringLiteral("P0000003.kdc"),
                   QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"));
    if (stopped) account.Stopped(QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません: /out"), 2);
    return account;
}

QString withoutBreakPoints(QString text) { return text.remove(QChar(0x200B)); }

QStringList visibleButtons(const TReplaceDlg &dlg)
{
    QStringList names;
    for (const QPushButton *button : {dlg.YesBtn, dlg.NoBtn, dlg.YesToAllBtn, dlg.NoToAllBtn, dlg.StopBtn})
        if (!button->isHidden()) names << button->text();
    return names;
}

} // namespace

class RunDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void accountShowsCountsStopAndEveryRow_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("went to its end") << false;
        QTest::newRow("stopped by a full disk") << true;
    }
    void accountShowsCountsStopAndEveryRow()
    {
        QFETCH(bool, stopped);
        const RunAccount account = sampleAccount(stopped);
        TAccountDlg dlg;
        dlg.ShowAccount(account);
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("変換の結果"));
        QCOMPARE(dlg.LabelCounts->text(), account.CountsLine());
        QCOMPARE(dlg.LabelStop->isVisible(), stopped);
        if (stopped)
            QCOMPARE(withoutBreakPoints(dlg.LabelStop->text()),
                     QStringLiteral("中断: ﾃﾞｨｽｸの空き容量が足りません: /out"));

        const QStringList expected[] = {
            {"P0000001", "成功", "同じ名前の出力があるため番号付きの名前にしました", "/out/P0000001-2.jpg"},
            {"P0000002", "ｽｷｯﾌﾟ", "置き換えませんでした", "/out/P0000002.jpg"},
            {"P0000003", "失敗", "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません", kLongFolder + "P0000003.kdc"},
        };
        QCOMPARE(dlg.TableRows->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) QCOMPARE(dlg.TableRows->item(r, c)->text(), expected[r][c]);
        // The long path neither widens the window nor is lost: its tooltip holds it.
        const QRect screen = dlg.screen()->availableGeometry();
        QVERIFY(dlg.width() <= screen.width());
        QVERIFY(dlg.height() <= screen.height());
        QCOMPARE(withoutBreakPoints(dlg.TableRows->item(2, 3)->toolTip()), expected[2][3]);
        QCOMPARE(dlg.TableRows->horizontalScrollBar()->maximum(), 0);
        dlg.hide();
    }

    void accountWithoutRowsShowsOnlyItsTexts()
    {
        RunAccount account(QStringLiteral("複写"), 5);
        account.Written(QStringLiteral("P1"), QStringLiteral("/d/P1.KDC"));
        account.Stopped(QStringLiteral("中止しました"), 4);
        TAccountDlg dlg;
        dlg.ShowAccount(account);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("複写の結果"));
        QVERIFY(dlg.TableRows->isHidden());
        QVERIFY(dlg.height() < 200);
    }

    void copyButtonAndCtrlCCopyTheAccount()
    {
        const RunAccount account = sampleAccount(true);
        TAccountDlg dlg;
        dlg.ShowAccount(account);
        dlg.show();
        QGuiApplication::clipboard()->clear();
        dlg.ButtonCopy->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), account.Text());

        // Selected rows only, one line each, fields as in the account's text.
        dlg.TableRows->selectRow(1);
        QTest::keyClick(dlg.TableRows, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("P0000002\tｽｷｯﾌﾟ\t置き換えませんでした\t/out/P0000002.jpg"));
        QVERIFY(account.Text().contains(QGuiApplication::clipboard()->text()));
        dlg.hide();
    }

    // Start-up installs both windows as the hooks' handlers.
    void installedDialogsAnswerTheHooks()
    {
        InstallRunDialogs();
        QString accountTitle;
        ScopedExecHook<TAccountDlg> accountHook([&](TAccountDlg &dlg) {
            accountTitle = dlg.windowTitle();
            return int(mrOk);
        });
        ShowRunAccount(sampleAccount(false));
        QCOMPARE(accountTitle, QStringLiteral("変換の結果"));

        ScopedExecHook<TReplaceDlg> replaceHook([](TReplaceDlg &dlg) {
            dlg.NoToAllBtn->click();
            return dlg.result();
        });
        QCOMPARE(AskReplace(ReplaceRequest{QStringLiteral("/out/P1.jpg"), {}, {}, true, true}), ReplaceAnswer::NoToAll);
        SetRunAccountHandler({});
        SetReplaceQuestionHandler({});
    }

    void replaceButtonsFollowTheRequest_data()
    {
        QTest::addColumn<bool>("offerAll");
        QTest::addColumn<bool>("offerStop");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<ReplaceAnswer>("escape");
        const QString yes = "はい(&Y)", no = "いいえ(&N)", all = "すべてはい(&A)", none = "すべていいえ(&L)",
                      stop = "中止";
        QTest::newRow("run, several files")
            << true << true << QStringList{yes, no, all, none, stop} << ReplaceAnswer::Stop;
        QTest::newRow("run, one file") << false << true << QStringList{yes, no, stop} << ReplaceAnswer::Stop;
        QTest::newRow("several, no run") << true << false << QStringList{yes, no, all, none} << ReplaceAnswer::No;
        QTest::newRow("one, no run") << false << false << QStringList{yes, no} << ReplaceAnswer::No;
    }
    void replaceButtonsFollowTheRequest()
    {
        QFETCH(bool, offerAll);
        QFETCH(bool, offerStop);
        QFETCH(QStringList, buttons);
        QFETCH(ReplaceAnswer, escape);
        TReplaceDlg dlg;
        dlg.SetRequest(ReplaceRequest{QStringLiteral("/out/P1.jpg"), {}, {}, offerAll, offerStop});
        QCOMPARE(visibleButtons(dlg), buttons);
        QTimer::singleShot(0, &dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        dlg.exec();
        QCOMPARE(dlg.Answer(), escape);
    }

    void eachButtonGivesItsAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<ReplaceAnswer>("answer");
        QTest::newRow("yes") << "YesBtn" << ReplaceAnswer::Yes;
        QTest::newRow("no") << "NoBtn" << ReplaceAnswer::No;
        QTest::newRow("yes to all") << "YesToAllBtn" << ReplaceAnswer::YesToAll;
        QTest::newRow("no to all") << "NoToAllBtn" << ReplaceAnswer::NoToAll;
        QTest::newRow("stop") << "StopBtn" << ReplaceAnswer::Stop;
    }
    void eachButtonGivesItsAnswer()
    {
        QFETCH(QString, button);
        QFETCH(ReplaceAnswer, answer);
        TReplaceDlg dlg;
        dlg.SetRequest(ReplaceRequest{QStringLiteral("/out/P1.jpg"), {}, {}, true, true});
        QTimer::singleShot(0, &dlg, [&] { dlg.findChild<QPushButton *>(button)->click(); });
        dlg.exec();
        QCOMPARE(dlg.Answer(), answer);
    }

    void factsLines_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QDateTime>("modified");
        QTest::addColumn<QString>("line");
        const QDateTime date(QDate(1998, 3, 5), QTime(9, 7, 42));
        QTest::newRow("size and date") << qint64(12345) << date << "置き換えられるﾌｧｲﾙ: 12,345 ﾊﾞｲﾄ 1998/03/05 09:07";
        QTest::newRow("millions") << qint64(1234567) << QDateTime() << "置き換えられるﾌｧｲﾙ: 1,234,567 ﾊﾞｲﾄ";
        QTest::newRow("small, date only known") << qint64(-1) << date << "置き換えられるﾌｧｲﾙ: 1998/03/05 09:07";
        QTest::newRow("three digits") << qint64(999) << QDateTime() << "置き換えられるﾌｧｲﾙ: 999 ﾊﾞｲﾄ";
        QTest::newRow("nothing known") << qint64(-1) << QDateTime() << "";
    }
    void factsLines()
    {
        QFETCH(qint64, size);
        QFETCH(QDateTime, modified);
        QFETCH(QString, line);
        QCOMPARE(ReplaceFactsLine(QStringLiteral("置き換えられるﾌｧｲﾙ"), FileFacts{size, modified}), line);
    }

    void questionNamesTheFileAndBothFilesFacts()
    {
        const QDateTime there(QDate(1998, 3, 5), QTime(9, 7));
        const QDateTime incoming(QDate(1999, 1, 2), QTime(23, 59));
        TReplaceDlg dlg;
        dlg.SetRequest(
            ReplaceRequest{QStringLiteral("/out/P1.KDC"), {12345, there}, FileFacts{678, incoming}, true, true});
        QCOMPARE(dlg.LabelQuestion->text(), QStringLiteral("ファイルが既にあります。置き換えますか？"));
        QCOMPARE(withoutBreakPoints(dlg.LabelFile->text()), QStringLiteral("/out/P1.KDC"));
        QCOMPARE(dlg.LabelExisting->text(), QStringLiteral("置き換えられるﾌｧｲﾙ: 12,345 ﾊﾞｲﾄ 1998/03/05 09:07"));
        QCOMPARE(dlg.LabelIncoming->text(), QStringLiteral("書き込むﾌｧｲﾙ: 678 ﾊﾞｲﾄ 1999/01/02 23:59"));
        QVERIFY(!dlg.LabelIncoming->isHidden());
        // A conversion has no incoming file.
        dlg.SetRequest(ReplaceRequest{QStringLiteral("/out/P1.jpg"), {12345, there}, std::nullopt, true, true});
        QVERIFY(dlg.LabelIncoming->isHidden());
    }

    void longPathLosesItsMiddleNotTheWindowWidth()
    {
        const QString path = kLongFolder + QStringLiteral("P0000003.jpg");
        TReplaceDlg dlg;
        dlg.SetRequest(ReplaceRequest{path, {}, {}, true, true});
        dlg.show();
        const QString shown = withoutBreakPoints(dlg.LabelFile->text());
        QVERIFY(shown.startsWith(QStringLiteral("/home/user/")));
        QVERIFY(shown.endsWith(QStringLiteral("P0000003.jpg")));
        QVERIFY(shown.contains(QChar(0x2026)));
        QVERIFY(dlg.LabelFile->height() <= 3 * dlg.LabelFile->fontMetrics().lineSpacing() + 4);
        QCOMPARE(withoutBreakPoints(dlg.LabelFile->toolTip()), path);
        QVERIFY(dlg.width() <= 520);
        dlg.hide();
    }

    void placedClearOfTheProgressDialog_data()
    {
        QTest::addColumn<double>("where"); // the progress dialog's top, as a share of the free height
        QTest::newRow("centred") << 0.5;
        QTest::newRow("at the bottom") << 1.0;
        QTest::newRow("at the top") << 0.0;
    }
    void placedClearOfTheProgressDialog()
    {
        QFETCH(double, where);
        QDialog progress;
        progress.setObjectName(QStringLiteral("ExecDlg"));
        progress.setFixedSize(199, 178);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        progress.move(screen.center().x() - 100, screen.top() + int(where * (screen.height() - 178)));
        progress.show();
        TReplaceDlg dlg;
        dlg.SetRequest(ReplaceRequest{kLongFolder + QStringLiteral("P1.jpg"), {1, {}}, FileFacts{2, {}}, true, true});
        dlg.show();
        QVERIFY2(
            !dlg.frameGeometry().intersects(progress.frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dlg.x()).arg(dlg.y()).arg(dlg.width()).arg(dlg.height())));
        QVERIFY(screen.contains(dlg.frameGeometry()));
        dlg.hide();
        progress.hide();
        // Without a progress dialog it is centred.
        dlg.show();
        QVERIFY((dlg.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    }
};

QTEST_MAIN(RunDialogsTest)
#include "RunDialogsTest.moc"
