// The windows through which a run reaches the user: the account window (its
// counts, stop reason, rows and copying) and the replace question (its
// buttons and answers, the file's facts, long paths, and its place beside
// the progress dialog), and both in each interface language.
#include "files/AccountSrc.h"
#include "files/FileTransfers.h"
#include "files/ReplaceSrc.h"
#include "files/RunAccount.h"
#include "files/RunDialogs.h"
#include "base/MessageBox.h"
#include "support/JapaneseLeft.h"
#include "support/Languages.h"
#include "support/TextFit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// Lets QFETCH carry ReplaceAnswer and text-producing functions as test data.
Q_DECLARE_METATYPE(ReplaceAnswer)
Q_DECLARE_METATYPE(std::function<QString()>)

namespace {

// A path of about 300 characters: longer than any line of either window.
const QString kLongFolder = QStringLiteral("/home/user/") + QString(QStringLiteral("とても長いﾌｫﾙﾀﾞ名/")).repeated(14);

// Six files planned and four recorded. The plain first write has no note and makes no table row,
// so three rows are left. A stop, when asked for, reports the 2 unreached.
RunAccount sampleAccount(bool stopped)
{
    RunAccount account(RunCommand::Convert, 6);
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

// The account of a copy run into the folder its files are in, stopped by the
// user after its second file: a source gone, one skipped as itself, one not
// reached. Its reasons are the run's own, in the language installed.
RunAccount stoppedCopyAccount(const QTemporaryDir &dir)
{
    // Only P2.KDC is created; P1 and P3 do not exist.
    QFile kept(dir.filePath(QStringLiteral("P2.KDC")));
    if (!kept.open(QIODevice::WriteOnly)) qFatal("no test file");
    const FileJob job{{QStringLiteral("P1"), dir.filePath(QStringLiteral("P1.KDC"))},
                      {QStringLiteral("P2"), kept.fileName()},
                      {QStringLiteral("P3"), dir.filePath(QStringLiteral("P3.KDC"))}};
    int handled = 0;
    RunControl control;
    // stopped() returns true on its second call, so the run ends before P3.
    control.stopped = [&handled] { return ++handled == 2; };
    // Copies into the folder the files already sit in.
    return TransferFiles(TransferMode::Copy, job, dir.path(), 1, control);
}

// Removes the zero-width spaces (U+200B) added as line-break points, so texts compare as plain
// strings.
QString withoutBreakPoints(QString text) { return text.remove(QChar(0x200B)); }

// Texts of the buttons not hidden, in a fixed order. isHidden() also works on a dialog never
// shown.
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
        // Checked after show(), where isVisible() tells whether the stop line is there.
        QCOMPARE(dlg.LabelStop->isVisible(), stopped);
        if (stopped)
            QCOMPARE(withoutBreakPoints(dlg.LabelStop->text()),
                     QStringLiteral("中断: ﾃﾞｨｽｸの空き容量が足りません: /out"));

        const QStringList expected[] = {
            {"P0000001", "成功", "同じ名前の出力があるため番号付きの名前にしました", "/out/P0000001-2.jpg"},
            {"P0000002", "ｽｷｯﾌﾟ", "置き換えませんでした", "/out/P0000002.jpg"},
            {"P0000003", "失敗", "ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません", kLongFolder + "P0000003.kdc"},
        };
        // Three rows: the write without a note has none.
        QCOMPARE(dlg.TableRows->rowCount(), 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c) QCOMPARE(dlg.TableRows->item(r, c)->text(), expected[r][c]);
        // The long path neither widens the window nor is lost: its tooltip holds it.
        const QRect screen = dlg.screen()->availableGeometry();
        QVERIFY(dlg.width() <= screen.width());
        QVERIFY(dlg.height() <= screen.height());
        QCOMPARE(withoutBreakPoints(dlg.TableRows->item(2, 3)->toolTip()), expected[2][3]);
        // A maximum of 0 means the table never scrolls sideways.
        QCOMPARE(dlg.TableRows->horizontalScrollBar()->maximum(), 0);
        dlg.hide();
    }

    void accountWithoutRowsShowsOnlyItsTexts()
    {
        RunAccount account(RunCommand::Copy, 5);
        account.Written(QStringLiteral("P1"), QStringLiteral("/d/P1.KDC"));
        account.Stopped(QStringLiteral("中止しました"), 4);
        TAccountDlg dlg;
        dlg.ShowAccount(account);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("複写の結果"));
        QVERIFY(dlg.TableRows->isHidden());
        // Without the table the window stays short.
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
        // The copy button puts the account's whole text on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), account.Text());

        // Selected rows only, one line each, fields as in the account's text.
        dlg.TableRows->selectRow(1);
        QTest::keyClick(dlg.TableRows, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("P0000002\tｽｷｯﾌﾟ\t置き換えませんでした\t/out/P0000002.jpg"));
        // A copied row matches its line in the whole text.
        QVERIFY(account.Text().contains(QGuiApplication::clipboard()->text()));
        dlg.hide();
    }

    // Start-up installs both windows as the hooks' handlers.
    void installedDialogsAnswerTheHooks()
    {
        // Installs both dialogs as the handlers behind ShowRunAccount() and AskReplace().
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
        // The hook's click on "no to all" is what AskReplace() returns.
        QCOMPARE(AskReplace(ReplaceRequest{QStringLiteral("/out/P1.jpg"), {}, {}, true, true}), ReplaceAnswer::NoToAll);
        // Clears both handlers so later tests don't reach these dialogs.
        SetRunAccountHandler({});
        SetReplaceQuestionHandler({});
    }

    // Escape answers Stop when a stop is offered, otherwise No.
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
        // Queued on the dialog, so the key arrives inside exec()'s loop.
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
        // Found by object name, so each button's objectName must match its row.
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
        // Seconds are dropped, and thousands get commas.
        QTest::newRow("size and date") << qint64(12345) << date << "置き換えられるﾌｧｲﾙ: 12,345 ﾊﾞｲﾄ 1998/03/05 09:07";
        QTest::newRow("millions") << qint64(1234567) << QDateTime() << "置き換えられるﾌｧｲﾙ: 1,234,567 ﾊﾞｲﾄ";
        // A size of -1 is unknown and left out. An invalid date is left out too.
        QTest::newRow("small, date only known") << qint64(-1) << date << "置き換えられるﾌｧｲﾙ: 1998/03/05 09:07";
        QTest::newRow("three digits") << qint64(999) << QDateTime() << "置き換えられるﾌｧｲﾙ: 999 ﾊﾞｲﾄ";
        // With nothing known the line is empty.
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
        // The middle is replaced by an ellipsis (U+2026), keeping both ends.
        QVERIFY(shown.contains(QChar(0x2026)));
        // At most three lines, with 4 pixels to spare.
        QVERIFY(dlg.LabelFile->height() <= 3 * dlg.LabelFile->fontMetrics().lineSpacing() + 4);
        QCOMPARE(withoutBreakPoints(dlg.LabelFile->toolTip()), path);
        QVERIFY(dlg.width() <= 520);
        dlg.hide();
    }

    void placedClearOfTheProgressDialog_data()
    {
        // where 0 puts the progress dialog at the top of the available area, and 1 at its bottom.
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
        // Centred across and placed down by the share. For an available height of 1000 and where
        // 0.5, top is 0.5 × (1000 − 178) = 411 below the area's top.
        progress.move(screen.center().x() - 100, screen.top() + int(where * (screen.height() - 178)));
        progress.show();
        TReplaceDlg dlg;
        dlg.SetRequest(ReplaceRequest{kLongFolder + QStringLiteral("P1.jpg"), {1, {}}, FileFacts{2, {}}, true, true});
        dlg.show();
        // On failure, the message gives the question's position and size.
        QVERIFY2(
            !dlg.frameGeometry().intersects(progress.frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(dlg.x()).arg(dlg.y()).arg(dlg.width()).arg(dlg.height())));
        QVERIFY(screen.contains(dlg.frameGeometry()));
        dlg.hide();
        progress.hide();
        // Without a progress dialog it is centred.
        dlg.show();
        // With the progress dialog hidden, the question is centred within 2 pixels.
        QVERIFY((dlg.frameGeometry().center() - screen.center()).manhattanLength() <= 2);
    }

    // Each window built in each language, as the user meets it.
    void windowsFitInEachLanguage_data()
    {
        // Four windows in two languages: eight rows.
        testsupport::AddLanguageColumn();
        QTest::addColumn<QString>("window");
        for (const char *window : {"account", "account without rows", "replace question", "replace, one file"}) {
            QTest::addRow("%s, ja", window) << UiLanguage::Japanese << QString::fromLatin1(window);
            QTest::addRow("%s, en", window) << UiLanguage::English << QString::fromLatin1(window);
        }
    }
    void windowsFitInEachLanguage()
    {
        QFETCH(UiLanguage, language);
        QFETCH(QString, window);
        testsupport::LanguageScope scope(language);
        QTemporaryDir dir;
        std::unique_ptr<QDialog> dialog;
        if (window.startsWith(QLatin1String("account"))) {
            auto account = std::make_unique<TAccountDlg>();
            if (window == QLatin1String("account")) {
                // A real copy run: P1 missing and P2 skipped as itself make two rows, and P3 is
                // never reached.
                account->ShowAccount(stoppedCopyAccount(dir));
                QCOMPARE(account->TableRows->rowCount(), 2);
            } else {
                RunAccount stopped(RunCommand::Delete, 9);
                stopped.Written(QStringLiteral("P1"), QStringLiteral("/d/P1.KDC"));
                // The stop reason comes from a real run, so it is in the language just installed.
                stopped.Stopped(stoppedCopyAccount(dir).StopReason(), 8);
                account->ShowAccount(stopped);
            }
            dialog = std::move(account);
        } else {
            auto replace = std::make_unique<TReplaceDlg>();
            const QDateTime date(QDate(1998, 12, 31), QTime(23, 59));
            const bool several = window == QLatin1String("replace question");
            // A long path in letters: a Japanese name would be the user's, not ours.
            const QString folder = QStringLiteral("/home/user/") + QStringLiteral("pictures of 1998/").repeated(14);
            // The largest sizes here test the widest facts lines.
            replace->SetRequest(ReplaceRequest{folder + QStringLiteral("P0000003.KDC"),
                                               {1234567890, date},
                                               FileFacts{1234567890, date},
                                               several,
                                               true});
            dialog = std::move(replace);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(CutTexts(dialog.get()), QStringList());
        if (language == UiLanguage::English) QCOMPARE(testsupport::JapaneseLeft(dialog.get()), QStringList());
    }

    // The account's words and counts, and the delete question, in each
    // language: English counts take the singular or plural their number asks.
    void countedTextsInEachLanguage_data()
    {
        // Texts are functions, so each is made only inside the row's LanguageScope in
        // countedTextsInEachLanguage(), not while the data is built.
        testsupport::AddLanguageColumn();
        QTest::addColumn<std::function<QString()>>("text");
        QTest::addColumn<QString>("expected");
        using Text = std::function<QString()>;
        // An account of the given command with "written" plain writes, reduced to its status note.
        const auto note = [](RunCommand command, int written) {
            return Text([=] {
                RunAccount account(command, written);
                for (int i = 0; i < written; ++i) account.Written(QStringLiteral("P"), QStringLiteral("/d/P"));
                return account.StatusNote();
            });
        };
        // One written, one skipped and two failed out of six. The 2 given to Stopped() is the "2
        // not reached" in the expected line.
        const Text counts = [] {
            RunAccount account(RunCommand::Convert, 6);
            account.Written(QStringLiteral("P1"), QStringLiteral("/d/P1.jpg"));
            account.Skipped(QStringLiteral("P2"), QStringLiteral("/d/P2.jpg"), QStringLiteral("-"));
            account.Failed(QStringLiteral("P3"), QStringLiteral("/d/P3.jpg"), QStringLiteral("-"));
            account.Failed(QStringLiteral("P4"), QStringLiteral("/d/P4.jpg"), QStringLiteral("-"));
            account.Stopped(QStringLiteral("-"), 2);
            return account.Title() + QLatin1Char('|') + account.CountsLine() + QLatin1Char('|') + account.StopLine();
        };
        QTest::newRow("ja counts") << UiLanguage::Japanese << counts
                                   << "変換の結果|変換: 1 件成功、1 件ｽｷｯﾌﾟ、2 件失敗、2 件未処理|中断: -";
        QTest::newRow("en counts") << UiLanguage::English << counts
                                   << "Conversion Results|Conversion: 1 succeeded, 1 skipped, 2 failed, 2 not reached"
                                      "|Ended early: -";
        QTest::newRow("ja converted") << UiLanguage::Japanese << note(RunCommand::Convert, 2) << "2 件変換しました";
        QTest::newRow("en converted 1") << UiLanguage::English << note(RunCommand::Convert, 1) << "Converted 1 picture";
        QTest::newRow("en converted 2") << UiLanguage::English << note(RunCommand::Convert, 2) << "Converted 2 pictures";
        QTest::newRow("en copied 1") << UiLanguage::English << note(RunCommand::Copy, 1) << "Copied 1 file";
        QTest::newRow("en moved 3") << UiLanguage::English << note(RunCommand::Move, 3) << "Moved 3 files";
        // Zero takes the plural.
        QTest::newRow("en deleted 0") << UiLanguage::English << note(RunCommand::Delete, 0) << "Deleted 0 files";
        QTest::newRow("ja delete to trash")
            << UiLanguage::Japanese << Text([] { return DeleteQuestionText(3, DeleteMode::ToTrash); })
            << "ファイルを削除していいですか？\n選択された 3 ﾌｧｲﾙをごみ箱に移します。";
        QTest::newRow("en delete one to trash")
            << UiLanguage::English << Text([] { return DeleteQuestionText(1, DeleteMode::ToTrash); })
            << "Delete this file?\nThe selected file will be moved to the trash.";
        QTest::newRow("en delete three for good")
            << UiLanguage::English << Text([] { return DeleteQuestionText(3, DeleteMode::Permanently); })
            << "Delete these files?\nThe 3 selected files will be deleted permanently (this cannot be undone).";
    }
    void countedTextsInEachLanguage()
    {
        QFETCH(UiLanguage, language);
        QFETCH(std::function<QString()>, text);
        QFETCH(QString, expected);
        testsupport::LanguageScope scope(language);
        // Evaluated here, after the language scope is set.
        QCOMPARE(text(), expected);
    }
};

QTEST_MAIN(RunDialogsTest)
#include "RunDialogsTest.moc"
