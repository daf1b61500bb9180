// The shot details window: its layout, the lines it shows, and how each way
// of closing it answers the command (3 ends the series, anything else goes on),
// and the window and its lines in each language.
#include "widgets/HelpService.h"
#include "base/MessageBox.h"
#include "viewing/InfoSrc.h"
#include "support/JapaneseLeft.h"
#include "support/Languages.h"
#include "support/TextFit.h"
#include "viewing/ShotDetails.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>
#include <functional>

namespace {
// A picture taken 1998/01/05 09:07:03, named P0000012.
void giveShotOf1998(TInfoForm &form)
{
    // Year 98 is shown as 1998; the month is left as it starts and shows as 01.
    form.PictInfo.ShotYear = 98;
    form.PictInfo.ShotDay = 5;
    form.PictInfo.ShotHour = 9;
    form.PictInfo.ShotMinute = 7;
    form.PictInfo.ShotSecond = 3;
    std::memcpy(form.ShotInfo.PictureName, "P0000012", 8);
}
} // namespace

class InfoFormTest : public QObject {
    Q_OBJECT

private slots:
    void designedLook()
    {
        TInfoForm form;
        QCOMPARE(form.windowTitle(), QStringLiteral("詳細情報"));
        QCOMPARE(form.size(), QSize(360, 285));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.Image1->geometry(), QRect(11, 16, 80, 60));
        QCOMPARE(form.Label0Name->text(), QStringLiteral("P0000000"));
        QCOMPARE(form.Memo1->geometry(), QRect(104, 8, 249, 217));
        QVERIFY(form.Memo1->isReadOnly());
        // The read-only memo is left out of Tab order, so Tab moves only between the buttons.
        QVERIFY(!(form.Memo1->focusPolicy() & Qt::TabFocus));
        QVERIFY(form.Memo1->toPlainText().isEmpty());
        const struct {
            QPushButton *button;
            const char *text;
            int left;
        } buttons[] = {{form.ButtonNext, "NEXT", 112}, {form.ButtonCan, "中止", 192}, {form.ButtonHelp, "ﾍﾙﾌﾟ", 280}};
        for (const auto &b : buttons) {
            QCOMPARE(b.button->text(), QString::fromUtf8(b.text));
            QCOMPARE(b.button->geometry(), QRect(b.left, 256, 75, 25));
        }
        // NEXT is the default button, so Enter presses it.
        QVERIFY(form.ButtonNext->isDefault());
        QCOMPARE(form.ButtonNext->nextInFocusChain(), form.ButtonCan);
        QCOMPARE(form.ButtonCan->nextInFocusChain(), form.ButtonHelp);
    }

    void showsTheLinesOfItsCopies()
    {
        TInfoForm form;
        giveShotOf1998(form);
        form.ShotInfo.Quality = 7;
        form.ShotInfo.ShutterSpeed = 3000;
        form.ShotInfo.Aperture = 56;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList lines = form.Memo1->toPlainText().split(QLatin1Char('\n'));
        // The memo is filled on showing from the form's own PictInfo and ShotInfo, through the
        // same ShotDetailLines.
        QCOMPARE(lines, ShotDetailLines(form.PictInfo, form.ShotInfo));
        QCOMPARE(lines.size(), 13);
        QCOMPARE(lines[1], QStringLiteral("撮影日時：1998/01/05 09:07:03"));
        // Both the ﾍﾙﾌﾟ button and F1 open this context, as helpOpensContentsAndKeepsTheWindow
        // checks.
        QCOMPARE(form.HelpContextNumber, 10000);
        QCOMPARE(QApplication::focusWidget(), form.ButtonNext);
    }

    // The window in each language: its texts fit, and every line names its
    // field in that language while the camera's data stays as recorded.
    void inEachLanguage_data()
    {
        // Adds the "language" column fetched in inEachLanguage.
        testsupport::AddLanguageColumn();
        QTest::addColumn<QStringList>("lines");
        // Fifteen lines: with FilePath set, every field including the file name gets a line.
        QTest::newRow("ja") << UiLanguage::Japanese
                            << QStringList{"画像名：P0000012", "ﾌｧｲﾙ名：dcp00012.kdc", "撮影日時：1998/01/05 09:07:03",
                                           "画質：最高画質", "露出ﾓｰﾄﾞ：ﾏﾆｭｱﾙ", "ｼｬｯﾀｰ速度：1/333", "絞り：f5.6",
                                           "明るさ：120mV", "ﾌﾗｯｼｭﾓｰﾄﾞ：強制ON", "ﾌﾗｯｼｭ：ON",
                                           "ﾌｫｰｶｽﾓｰﾄﾞ：ﾏｸﾛﾓｰﾄﾞ", "ﾌｫｰｶｽﾎﾟｼﾞｼｮﾝ：500mm", "ｽﾞｰﾑﾎﾟｼﾞｼｮﾝ：ﾏｸﾛ",
                                           "ﾀｲﾏｰ：使用", "ﾊﾞｯﾃﾘｰ状態：少ない"};
        QTest::newRow("en") << UiLanguage::English
                            << QStringList{"Picture Name: P0000012", "File Name: dcp00012.kdc",
                                           "Date Taken: 1998/01/05 09:07:03", "Quality: Best",
                                           "Exposure Mode: Manual", "Shutter: 1/333", "Aperture: f5.6",
                                           "Brightness: 120mV", "Flash Mode: Forced On", "Flash: On",
                                           "Focus Mode: Macro", "Focus Position: 500mm", "Zoom Position: Macro",
                                           "Self-Timer: On", "Battery: Low"};
    }
    void inEachLanguage()
    {
        QFETCH(UiLanguage, language);
        QFETCH(QStringList, lines);
        testsupport::LanguageScope scope(language);
        TInfoForm form;
        giveShotOf1998(form);
        form.ShotInfo.Quality = 0;
        form.ShotInfo.ExposureMode = 1;
        // Shutter 3000 is shown as 1/333 and aperture 56 as f5.6.
        form.ShotInfo.ShutterSpeed = 3000;
        form.ShotInfo.Aperture = 56;
        form.ShotInfo.Brightness = 120;
        form.ShotInfo.FlashMode = 1;
        form.ShotInfo.FlashFired = 1;
        form.ShotInfo.FocusMode = 2;
        form.ShotInfo.FocusPosition = 500;
        // Zoom position 7 is shown as Macro.
        form.ShotInfo.ZoomPosition = 7;
        form.ShotInfo.SelfTimer = 1;
        form.ShotInfo.BatteryState = 1;
        // Only the file name, dcp00012.kdc, appears on its line, not the folder.
        form.FilePath = QStringLiteral("/pics/dcp00012.kdc");
        // The picture-name line still comes from ShotInfo, set to P0000012 by giveShotOf1998.
        form.Label0Name->setText(QStringLiteral("P0000012"));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.Memo1->toPlainText().split(QLatin1Char('\n')), lines);
        QCOMPARE(CutTexts(&form), QStringList());
        // Leftover Japanese is looked for only in English, since Japanese is expected in the
        // Japanese window.
        if (language == UiLanguage::English) QCOMPARE(testsupport::JapaneseLeft(&form), QStringList());
    }

    void closingAnswers_data()
    {
        QTest::addColumn<std::function<void(TInfoForm &)>>("close");
        QTest::addColumn<int>("result");
        // NEXT, Enter and the close box answer mrOk; 中止 and Esc answer mrAbort.
        QTest::newRow("NEXT") << std::function<void(TInfoForm &)>([](TInfoForm &f) { f.ButtonNext->click(); })
                              << int(mrOk);
        QTest::newRow("Enter") << std::function<void(TInfoForm &)>(
                                      [](TInfoForm &f) { QTest::keyClick(&f, Qt::Key_Return); })
                               << int(mrOk);
        QTest::newRow("close box") << std::function<void(TInfoForm &)>([](TInfoForm &f) { f.close(); })
                                   << int(mrOk);
        QTest::newRow("中止") << std::function<void(TInfoForm &)>([](TInfoForm &f) { f.ButtonCan->click(); })
                            << int(mrAbort);
        QTest::newRow("Esc") << std::function<void(TInfoForm &)>(
                                    [](TInfoForm &f) { QTest::keyClick(&f, Qt::Key_Escape); })
                             << int(mrAbort);
    }

    void closingAnswers()
    {
        QFETCH(std::function<void(TInfoForm &)>, close);
        QFETCH(int, result);
        TInfoForm form;
        int answered = -1;
        // The close is queued so it runs inside exec's event loop, once the window is running
        // modally.
        QTimer::singleShot(0, &form, [&] { close(form); });
        answered = form.exec();
        QCOMPARE(answered, result);
    }

    void helpOpensContentsAndKeepsTheWindow()
    {
        QList<int> contexts;
        // Records each help context in place of the real handler.
        const HelpHandler previous = SetHelpHandler([&](int context) { contexts << context; });
        TInfoForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        form.ButtonHelp->click();
        // F1 pressed on NEXT opens the same context as the ﾍﾙﾌﾟ button.
        QTest::keyClick(form.ButtonNext, Qt::Key_F1);
        // Restored before the checks, since a failing QCOMPARE returns at once and would leave the
        // recording handler in place.
        SetHelpHandler(previous);
        QCOMPARE(contexts, (QList<int>{10000, 10000}));
        // Opening help leaves the details window open.
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(InfoFormTest)
#include "InfoFormTest.moc"
