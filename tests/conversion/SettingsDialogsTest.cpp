// The conversion settings dialog and the per-file dialog: first state,
// round trips through the composed control names, the "値指定" enabling,
// out-of-range values, a factor that is not a number (the dialog stays open
// on it), Cancel, and every text fitting in both languages.
#include "conversion/ConvSSrc.h"
#include "conversion/ProfileGroups.h"
#include "conversion/SetCnvSrc.h"
#include "widgets/HelpService.h"
#include "settings/RegUnit.h"
#include "tests/support/JapaneseLeft.h"
#include "tests/support/Languages.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TextFit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

// Lets UDefSub travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(UDefSub)

namespace {

UDefSub profile(int width, int rotate, int wb, double r, double g, double b, int out, const QString &fname)
{
    // Arguments follow UDefSub's member order: width, rotation, white balance, the R, G and B
    // factors, output mode and name pattern.
    return UDefSub{width, rotate, wb, r, g, b, out, fname};
}

bool sameProfile(const UDefSub &a, const UDefSub &b)
{
    // The factors go through qFuzzyCompare, so a value read back from its two-decimal text matches
    // the rounded expectation without exact binary equality.
    return a.OutPutWidth == b.OutPutWidth && a.RotateAngle == b.RotateAngle && a.WhiteBalance == b.WhiteBalance &&
           qFuzzyCompare(a.WBManualR, b.WBManualR) && qFuzzyCompare(a.WBManualG, b.WBManualG) &&
           qFuzzyCompare(a.WBManualB, b.WBManualB) && a.OutPutMode == b.OutPutMode && a.Fname == b.Fname;
}

QString describe(const UDefSub &p)
{
    // Used as the failure message, listing the fields in the order profile() takes them.
    return QStringLiteral("%1 %2 %3 %4/%5/%6 %7 '%8'")
        .arg(p.OutPutWidth)
        .arg(p.RotateAngle)
        .arg(p.WhiteBalance)
        .arg(p.WBManualR)
        .arg(p.WBManualG)
        .arg(p.WBManualB)
        .arg(p.OutPutMode)
        .arg(p.Fname);
}

template <typename T> T *named(QWidget *root, const QString &name)
{
    // Controls are found by object name; a missing one is reported with a warning and yields
    // nullptr.
    T *widget = root->findChild<T *>(name);
    if (!widget) qWarning("no control %s", qPrintable(name));
    return widget;
}

QRadioButton *radio(QWidget *root, int t, const char *suffix, int k)
{
    // ComposedName joins the control kind, the tab number, a field suffix and, for radio buttons,
    // the item index; ComposedName("GroupBox", 0, "WB") must match "GroupBox0WB", the name the
    // per-file tests use directly.
    return named<QRadioButton>(root, ComposedName("RadioButton", t, suffix, k));
}

QLineEdit *edit(QWidget *root, int t, const char *suffix)
{
    return named<QLineEdit>(root, ComposedName("Edit", t, suffix));
}

// Runs the dialog modally and presses a button once its loop runs.
int execPressing(QDialog &dialog, QPushButton *button, const std::function<void()> &before = {})
{
    // The queued call runs only once exec() has started its loop, so before() sees the dialog
    // shown and the click ends that loop; the reference captures stay valid because exec() blocks
    // until then.
    QTimer::singleShot(0, &dialog, [&] {
        if (before) before();
        button->click();
    });
    return dialog.exec();
}

} // namespace

class SettingsDialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from the stored profiles and a new dialog, so no selection or text left
        // in an old dialog carries over.
        LoadConvProfiles();
        delete SetCnvDlg;
        SetCnvDlg = new TSetCnvDlg;
    }
    void cleanup()
    {
        delete SetCnvDlg;
        SetCnvDlg = nullptr;
    }

    void firstOpeningShowsDefaults()
    {
        TSetCnvDlg &dlg = *SetCnvDlg;
        dlg.show();
        QCOMPARE(dlg.windowTitle(), QStringLiteral("変換設定"));
        QCOMPARE(dlg.size(), QSize(395, 295));
        QCOMPARE(dlg.PageControl1->currentIndex(), 0);
        // Suffix S is the size group, R rotation, W white balance and O output format; item 0 is
        // checked in each on the first tab.
        QVERIFY(radio(&dlg, 0, "S", 0)->isChecked());
        QVERIFY(radio(&dlg, 0, "R", 0)->isChecked());
        QVERIFY(radio(&dlg, 0, "W", 0)->isChecked());
        QVERIFY(radio(&dlg, 0, "O", 0)->isChecked());
        // Focus starts on the first white-balance choice.
        QCOMPARE(dlg.focusWidget(), radio(&dlg, 0, "W", 0));
        for (const char *suffix : {"WBR", "WBG", "WBB"}) {
            // The factor edits show the default 1.00 and stay disabled, with their labels, until
            // item 5, the manual "値指定" choice, is picked.
            QCOMPARE(edit(&dlg, 0, suffix)->text(), QStringLiteral("1.00"));
            QVERIFY(!edit(&dlg, 0, suffix)->isEnabled());
            QVERIFY(!named<QLabel>(&dlg, ComposedName("Label", 0, suffix))->isEnabled());
        }
        QCOMPARE(edit(&dlg, 0, "Fname")->text(), QStringLiteral("$p"));
        // Tab 2 differs: its size item 2, "640 × 480", is checked.
        QVERIFY(radio(&dlg, 2, "S", 2)->isChecked());
        QCOMPARE(radio(&dlg, 2, "S", 2)->text(), QStringLiteral("640 × 480"));
        QCOMPARE(dlg.PageControl1->tabText(3), QStringLiteral("ｽﾅｯﾌﾟ画質"));
        // 10007 is the help context every help request from these dialogs is expected to open.
        QCOMPARE(dlg.DialogHelpContext, 10007);
        QVERIFY(dlg.OKBtn->isDefault());
        dlg.hide();
    }

    void manualWhiteBalanceEnablesFactors()
    {
        TSetCnvDlg &dlg = *SetCnvDlg;
        dlg.show();
        const int t = 1;
        dlg.PageControl1->setCurrentIndex(t);
        // Item 5 is the manual white balance; choosing it enables the three factor edits and
        // labels on this tab only, and item 2 disables them again.
        radio(&dlg, t, "W", 5)->click();
        for (const char *suffix : {"WBR", "WBG", "WBB"}) {
            QVERIFY(edit(&dlg, t, suffix)->isEnabled());
            QVERIFY(named<QLabel>(&dlg, ComposedName("Label", t, suffix))->isEnabled());
            QVERIFY(!edit(&dlg, 0, suffix)->isEnabled()); // other tabs untouched
        }
        radio(&dlg, t, "W", 2)->click();
        QVERIFY(!edit(&dlg, t, "WBR")->isEnabled());
        dlg.hide();
        // A stored manual balance opens with the edits enabled.
        ConvProfiles[3].WhiteBalance = 5;
        dlg.show();
        QVERIFY(edit(&dlg, 3, "WBB")->isEnabled());
        dlg.hide();
        // Texts of disabled edits are kept and still taken back on OK.
        QCOMPARE(execPressing(dlg, dlg.OKBtn,
                              [&] {
                                  radio(&dlg, t, "W", 5)->click();
                                  edit(&dlg, t, "WBR")->setText(QStringLiteral("2.50"));
                                  radio(&dlg, t, "W", 2)->click();
                                  // Disabling an edit keeps its text, and OK still reads it:
                                  // WBManualR becomes 2.5 though white balance 2 is stored.
                                  QCOMPARE(edit(&dlg, t, "WBR")->text(), QStringLiteral("2.50"));
                              }),
                 int(mrOk));
        QCOMPARE(ConvProfiles[t].WBManualR, 2.5);
        QCOMPARE(ConvProfiles[t].WhiteBalance, 2);
    }

    void roundTripsThroughComposedNames_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<UDefSub>("stored");
        QTest::addColumn<UDefSub>("confirmed");
        const QString pattern = QStringLiteral("sub/$Y$M$D_$p");
        QTest::newRow("every field") << 3 << profile(960, 3, 5, 1.234, 0.5, -2, 2, pattern)
                                     << profile(960, 3, 5, 1.23, 0.5, -2, 2, pattern);
        // 800 matches no size item; the dialog shows the 1280 item instead, and OK stores 1280.
        QTest::newRow("unknown width shows 1280") << 0 << profile(800, 1, 4, 1, 1, 1, 3, QString())
                                                  << profile(1280, 1, 4, 1, 1, 1, 3, QString());
        // Two-decimal rounding: 1.999 becomes 2.00 and 0.125 becomes 0.13.
        QTest::newRow("factors round to two decimals") << 2 << profile(320, 2, 1, 1.005, 1.999, 0.125, 1, pattern)
                                                       << profile(320, 2, 1, 1.0, 2.0, 0.13, 1, pattern);
    }
    void roundTripsThroughComposedNames()
    {
        QFETCH(int, tab);
        QFETCH(UDefSub, stored);
        QFETCH(UDefSub, confirmed);
        TSetCnvDlg &dlg = *SetCnvDlg;
        ConvProfiles[size_t(tab)] = stored;
        // Copy of all four profiles, to show that OK leaves every other tab exactly as stored.
        const UDef before = ConvProfiles;
        QCOMPARE(execPressing(dlg, dlg.OKBtn), int(mrOk));
        QVERIFY2(sameProfile(ConvProfiles[size_t(tab)], confirmed), qPrintable(describe(ConvProfiles[size_t(tab)])));
        for (size_t t = 0; t < 4; ++t)
            if (int(t) != tab) QVERIFY(sameProfile(ConvProfiles[t], before[t]));
    }

    // DNG is stored as OutPutMode 4 and read back; while it is chosen the
    // white balance, size and rotation do not apply and are disabled.
    void dngChoiceIsStoredAndDisablesWhatDoesNotApply()
    {
        TSetCnvDlg &dlg = *SetCnvDlg;
        // True only when the white-balance, size and rotation groups of tab t are all enabled.
        const auto applicable = [&](int t) {
            return named<QWidget>(&dlg, ComposedName("GroupBox", t, "WB"))->isEnabled() &&
                   named<QWidget>(&dlg, ComposedName("GroupBox", t, "Size"))->isEnabled() &&
                   named<QWidget>(&dlg, ComposedName("GroupBox", t, "Rotate"))->isEnabled();
        };
        QCOMPARE(execPressing(dlg, dlg.OKBtn,
                              [&] {
                                  // Output item 4 is DNG; picking it disables the three groups on
                                  // that tab only, while the name group stays usable.
                                  radio(&dlg, 2, "O", 4)->click();
                                  QVERIFY(!applicable(2));
                                  QVERIFY(applicable(1));
                                  QVERIFY(named<QWidget>(&dlg, ComposedName("GroupBox", 2, "Fname"))->isEnabled());
                                  radio(&dlg, 3, "O", 4)->click();
                                  // Leaving DNG for item 1 enables the groups again.
                                  radio(&dlg, 3, "O", 1)->click();
                                  QVERIFY(applicable(3));
                              }),
                 int(mrOk));
        // The save and load round trip shows that OutPutMode 4 survives storage.
        SaveConvProfiles();
        LoadConvProfiles();
        QCOMPARE(ConvProfiles[2].OutPutMode, 4);
        QCOMPARE(ConvProfiles[3].OutPutMode, 1);
        dlg.show();
        // Reopening restores both the DNG choice and the disabled groups from the profile.
        QVERIFY(radio(&dlg, 2, "O", 4)->isChecked());
        QVERIFY(!applicable(2));
        QVERIFY(applicable(0));
        dlg.hide();

        // The per-file dialog the same way; a preview hides the format group
        // and develops, so there nothing is disabled.
        TSetCnvSDlg perFile;
        const auto perFileApplicable = [&] {
            return named<QWidget>(&perFile, QStringLiteral("GroupBox0WB"))->isEnabled() &&
                   named<QWidget>(&perFile, QStringLiteral("GroupBox0Size"))->isEnabled() &&
                   named<QWidget>(&perFile, QStringLiteral("GroupBox0Rotate"))->isEnabled();
        };
        perFile.Profile = ConvProfiles[0];
        perFile.Profile.OutPutMode = 4;
        // The per-file dialog disables the same groups when its profile holds DNG and keeps
        // OutPutMode 4 on OK.
        QCOMPARE(execPressing(perFile, perFile.OKBtn, [&] { QVERIFY(!perFileApplicable()); }), int(mrOk));
        QCOMPARE(perFile.Profile.OutPutMode, 4);
        // With the format group hidden, as in a preview, the same DNG profile leaves every group
        // enabled.
        named<QWidget>(&perFile, QStringLiteral("GroupBox0Out"))->hide();
        perFile.show();
        QVERIFY(perFileApplicable());
        perFile.hide();
    }

    void outOfRangeValueKeepsTheShownSelection()
    {
        TSetCnvDlg &dlg = *SetCnvDlg;
        dlg.show();
        // This choice stays in the hidden dialog; the next show reloads from ConvProfiles, where
        // no radio matches the values set below.
        radio(&dlg, 1, "R", 2)->click(); // left there by the user
        dlg.hide();
        // 7 and -1 match no radio item, so the checks shown before are kept, rotation item 2 and
        // white balance item 0, and OK stores those.
        ConvProfiles[1].RotateAngle = 7;
        ConvProfiles[1].WhiteBalance = -1;
        QCOMPARE(execPressing(dlg, dlg.OKBtn), int(mrOk));
        QCOMPARE(ConvProfiles[1].RotateAngle, 2);
        QCOMPARE(ConvProfiles[1].WhiteBalance, 0);
    }

    void badFactorKeepsTheDialogOpenOnItsField_data()
    {
        testsupport::AddLanguageColumn();
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The hint follows both messages; the first line names the quality tab and the factor, and
        // either quotes the bad text or says none was entered.
        const QString hint = QStringLiteral("\n1.00 のような数値を入力してください。");
        QTest::newRow("letter on the second tab")
            << UiLanguage::Japanese << 1 << "WBG"
            << "a" << QStringLiteral("高画質のﾎﾜｲﾄﾊﾞﾗﾝｽ G の値 'a' は数値ではありません。") + hint;
        QTest::newRow("empty on the last tab")
            << UiLanguage::Japanese << 3 << "WBB"
            << "" << QStringLiteral("ｽﾅｯﾌﾟ画質のﾎﾜｲﾄﾊﾞﾗﾝｽ B の値が入力されていません。") + hint;
        const QString englishHint = QStringLiteral("\nEnter a number such as 1.00.");
        QTest::newRow("en: letter on the second tab")
            << UiLanguage::English << 1 << "WBG"
            << "a" << QStringLiteral("The value 'a' of white balance G on the High tab is not a number.") + englishHint;
        QTest::newRow("en: empty on the last tab")
            << UiLanguage::English << 3 << "WBB"
            << "" << QStringLiteral("No value is entered for white balance B on the Snapshot tab.") + englishHint;
    }
    // OK checks every tab first: a bad factor leaves every profile as it was,
    // shows its tab with the field focused and selected, and keeps the
    // dialog open with all edits, so that once mended OK stores them all.
    void badFactorKeepsTheDialogOpenOnItsField()
    {
        QFETCH(UiLanguage, language);
        QFETCH(int, tab);
        QFETCH(QString, factor);
        QFETCH(QString, text);
        QFETCH(QString, message);
        testsupport::LanguageScope scope(language);
        delete SetCnvDlg;
        // Rebuilt inside the language scope so its texts come in the row's language.
        SetCnvDlg = new TSetCnvDlg; // its texts in the language of the row
        TSetCnvDlg &dlg = *SetCnvDlg;
        const UDef before = ConvProfiles;
        testsupport::MessageAnswers answers;
        const QByteArray suffix = factor.toLatin1();
        bool stayedOpen = false;
        QTimer::singleShot(0, &dlg, [&] {
            // Valid edits go on tab 0, before the bad tab, and on tabs 2 and 3 after it, to show
            // OK checks every tab before storing any.
            radio(&dlg, 0, "O", 1)->click();
            edit(&dlg, 0, "Fname")->setText(QStringLiteral("$p_$s"));
            radio(&dlg, tab, "W", 5)->click();
            edit(&dlg, tab, suffix.constData())->setText(text);
            edit(&dlg, 2, "Fname")->setText(QStringLiteral("later tab"));
            radio(&dlg, 3, "S", 0)->click();
            // This first OK meets the bad factor: the message box opens, answered by
            // MessageAnswers, and the dialog does not close.
            dlg.OKBtn->click();
            stayedOpen = dlg.isVisible();
            QCOMPARE(dlg.PageControl1->currentIndex(), tab);
            QLineEdit *bad = edit(&dlg, tab, suffix.constData());
            QCOMPARE(dlg.focusWidget(), bad);
            // The whole bad text is selected; for an empty factor both sides are empty.
            QCOMPARE(bad->selectedText(), text);
            for (size_t t = 0; t < 4; ++t) QVERIFY(sameProfile(ConvProfiles[t], before[t]));
            bad->setText(QStringLiteral("1.5"));
            // Once the factor holds a number, the second OK closes the dialog with mrOk and stores
            // every edit made before the failed OK.
            dlg.OKBtn->click();
        });
        QCOMPARE(dlg.exec(), int(mrOk));
        QVERIFY(stayedOpen);
        QCOMPARE(answers.texts(), QStringList{message});
        QVERIFY(answers.asked().at(0).type == MsgType::Error);
        if (language == UiLanguage::Japanese) QCOMPARE(answers.asked().at(0).caption, QStringLiteral("ｴﾗｰ"));
        QCOMPARE(ConvProfiles[0].OutPutMode, 1);
        QCOMPARE(ConvProfiles[0].Fname, QStringLiteral("$p_$s"));
        QCOMPARE(ConvProfiles[size_t(tab)].WhiteBalance, 5);
        QCOMPARE(factor == QLatin1String("WBG") ? ConvProfiles[size_t(tab)].WBManualG
                                                : ConvProfiles[size_t(tab)].WBManualB,
                 1.5);
        QCOMPARE(ConvProfiles[2].Fname, QStringLiteral("later tab"));
        // Size item 0 on tab 3 stores width 1280.
        QCOMPARE(ConvProfiles[3].OutPutWidth, 1280);
    }

    // A factor edit out of use (another white balance chosen) holding no
    // number neither stops OK nor changes the stored factor.
    void badFactorOutOfUseKeepsTheStoredValue()
    {
        TSetCnvDlg &dlg = *SetCnvDlg;
        ConvProfiles[2] = profile(640, 0, 0, 1.25, 1, 1, 0, QStringLiteral("$p"));
        testsupport::MessageAnswers answers;
        QCOMPARE(execPressing(dlg, dlg.OKBtn,
                              [&] {
                                  // Item 5 enables the R edit; "x" is typed there, and item 1 then
                                  // puts it out of use.
                                  radio(&dlg, 2, "W", 5)->click();
                                  edit(&dlg, 2, "WBR")->setText(QStringLiteral("x"));
                                  radio(&dlg, 2, "W", 1)->click();
                              }),
                 int(mrOk));
        QVERIFY(answers.texts().isEmpty());
        QCOMPARE(ConvProfiles[2].WhiteBalance, 1);
        // No message appears, and the stored 1.25 survives because the text is not a number; a
        // number in an out-of-use edit would be taken, as manualWhiteBalanceEnablesFactors shows.
        QCOMPARE(ConvProfiles[2].WBManualR, 1.25);
    }

    // The per-file dialog: OK and "以降全て(&A)" stay open on a bad factor,
    // Profile untouched; "中止" still stops.
    void perFileBadFactorKeepsTheDialogOpen()
    {
        TSetCnvSDlg dlg;
        // White balance 5 is stored, so the R edit is in use as the dialog opens.
        const UDefSub stored = profile(640, 0, 5, 1, 1, 1, 0, QStringLiteral("$f"));
        dlg.Profile = stored;
        testsupport::MessageAnswers answers;
        bool stayedOpen = false;
        QTimer::singleShot(0, &dlg, [&] {
            radio(&dlg, 0, "S", 0)->click();
            // "1,2,3" is not a number, so "以降全て(&A)" must refuse it, keep the dialog open with
            // focus on the edit and leave Profile as stored.
            edit(&dlg, 0, "WBR")->setText(QStringLiteral("1,2,3"));
            dlg.ButtonAll->click();
            stayedOpen = dlg.isVisible();
            QCOMPARE(dlg.focusWidget(), edit(&dlg, 0, "WBR"));
            QVERIFY(sameProfile(dlg.Profile, stored));
            // The stop button still closes with mrCancel despite the bad factor.
            dlg.CancelBtn->click();
        });
        QCOMPARE(dlg.exec(), int(mrCancel));
        QVERIFY(stayedOpen);
        QCOMPARE(answers.texts(),
                 QStringList{QStringLiteral(
                     "ﾎﾜｲﾄﾊﾞﾗﾝｽ R の値 '1,2,3' は数値ではありません。\n1.00 のような数値を入力してください。")});
        QVERIFY(sameProfile(dlg.Profile, stored));
    }

    void cancelStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("button") << QStringLiteral("button");
        QTest::newRow("escape") << QStringLiteral("escape");
        QTest::newRow("close box") << QStringLiteral("close");
    }
    void cancelStoresNothing()
    {
        QFETCH(QString, how);
        TSetCnvDlg &dlg = *SetCnvDlg;
        const UDef before = ConvProfiles;
        QTimer::singleShot(0, &dlg, [&] {
            radio(&dlg, 0, "S", 3)->click();
            edit(&dlg, 3, "Fname")->setText(QStringLiteral("changed"));
            // Button, Esc and close box must each end exec() with mrCancel and store nothing.
            if (how == QLatin1String("button"))
                dlg.CancelBtn->click();
            else if (how == QLatin1String("escape"))
                QTest::keyClick(&dlg, Qt::Key_Escape);
            else
                dlg.close();
        });
        QCOMPARE(dlg.exec(), int(mrCancel));
        for (size_t t = 0; t < 4; ++t) QVERIFY(sameProfile(ConvProfiles[t], before[t]));
        // Reopening shows the profiles again, not the abandoned changes.
        dlg.show();
        QVERIFY(radio(&dlg, 0, "S", 0)->isChecked());
        QCOMPARE(edit(&dlg, 3, "Fname")->text(), QStringLiteral("$p"));
    }

    void perFileDialogResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stored");
        QTest::newRow("OK") << QStringLiteral("OKBtn") << int(mrOk) << true;
        // kResultAll is the result of "以降全て(&A)"; it stores the edits as OK does, while the stop
        // button leaves Profile unchanged.
        QTest::newRow("all") << QStringLiteral("ButtonAll") << kResultAll << true;
        QTest::newRow("stop") << QStringLiteral("CancelBtn") << int(mrCancel) << false;
    }
    void perFileDialogResults()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(bool, stored);
        TSetCnvSDlg dlg;
        dlg.Profile = profile(640, 0, 0, 1, 1, 1, 0, QStringLiteral("$f"));
        // Edit0Fname is set before the run and renamed during it; after every button its text
        // stays "renamed", while Profile.Fname stays "$f".
        dlg.Edit0Fname->setText(QStringLiteral("P0000012"));
        QCOMPARE(execPressing(dlg, named<QPushButton>(&dlg, button),
                              [&] {
                                  // Profile width 640 selects size item 2.
                                  QVERIFY(radio(&dlg, 0, "S", 2)->isChecked());
                                  QCOMPARE(dlg.focusWidget(), radio(&dlg, 0, "W", 0));
                                  radio(&dlg, 0, "S", 0)->click();
                                  radio(&dlg, 0, "W", 5)->click();
                                  edit(&dlg, 0, "WBB")->setText(QStringLiteral("1.234"));
                                  dlg.Edit0Fname->setText(QStringLiteral("renamed"));
                              }),
                 result);
        // Stored result: size item 0 gives 1280, white balance 5, and the B factor 1.234 read
        // straight from its text.
        const UDefSub expected = stored ? profile(1280, 0, 5, 1, 1, 1.234, 0, QStringLiteral("$f"))
                                        : profile(640, 0, 0, 1, 1, 1, 0, QStringLiteral("$f"));
        QVERIFY2(sameProfile(dlg.Profile, expected), qPrintable(describe(dlg.Profile)));
        QCOMPARE(dlg.Edit0Fname->text(), QStringLiteral("renamed"));
    }

    void helpOpensTheConversionTopic()
    {
        std::vector<int> opened;
        // SetHelpHandler returns the previous handler, which is put back before the comparison so
        // a failing check cannot leave this one installed.
        const HelpHandler previous = SetHelpHandler([&](int context) { opened.push_back(context); });
        TSetCnvDlg &dlg = *SetCnvDlg;
        dlg.show();
        dlg.ButtonHelp->click();
        // F1 on the focused control, F1 inside the name edit and both help buttons each open the
        // same topic, four requests of 10007 in all.
        QTest::keyClick(dlg.focusWidget(), Qt::Key_F1);
        QTest::keyClick(edit(&dlg, 0, "Fname"), Qt::Key_F1);
        // Asking for help does not close the dialog.
        QVERIFY(dlg.isVisible());
        TSetCnvSDlg perFile;
        perFile.ButtonHelp->click();
        SetHelpHandler(previous);
        QCOMPARE(opened, (std::vector<int>{10007, 10007, 10007, 10007}));
    }

    // Each dialog at its designed size in each language: no text cut, and in
    // English none left in Japanese, on every tab.
    void textsFit_data()
    {
        testsupport::AddLanguageColumn();
        QTest::addColumn<bool>("perFile");
        QTest::newRow("settings ja") << UiLanguage::Japanese << false;
        QTest::newRow("settings en") << UiLanguage::English << false;
        QTest::newRow("per-file ja") << UiLanguage::Japanese << true;
        QTest::newRow("per-file en") << UiLanguage::English << true;
    }
    void textsFit()
    {
        QFETCH(UiLanguage, language);
        QFETCH(bool, perFile);
        testsupport::LanguageScope scope(language);
        std::unique_ptr<QDialog> dialog;
        QTabWidget *tabs = nullptr;
        if (perFile) {
            dialog = std::make_unique<TSetCnvSDlg>();
        } else {
            auto settings = std::make_unique<TSetCnvDlg>();
            tabs = settings->PageControl1;
            dialog = std::move(settings);
        }
        dialog->show();
        // The per-file dialog has no tab widget, so the loop runs once; the settings dialog is
        // checked with each tab made current in turn.
        for (int t = 0; t < (tabs ? tabs->count() : 1); ++t) {
            if (tabs) tabs->setCurrentIndex(t);
            const QStringList cut = CutTexts(dialog.get());
            QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
            if (language == UiLanguage::English) {
                const QStringList left = testsupport::JapaneseLeft(dialog.get());
                QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
            }
        }
        if (language == UiLanguage::English) {
            QCOMPARE(dialog->windowTitle(), perFile ? QStringLiteral("Conversion Settings (This Picture)")
                                                    : QStringLiteral("Conversion Settings"));
            if (tabs) QCOMPARE(tabs->tabText(2), QStringLiteral("Standard"));
        }
    }

    void perFileDialogLayout()
    {
        TSetCnvSDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("変換設定(個別)"));
        // The per-file dialog's fixed designed size.
        QCOMPARE(dlg.size(), QSize(474, 256));
        // "P0000000" is the name label's text before any picture is given.
        QCOMPARE(dlg.Label0Name->text(), QStringLiteral("P0000000"));
        QCOMPARE(dlg.ButtonAll->text(), QStringLiteral("以降全て(&A)"));
        QCOMPARE(named<QWidget>(&dlg, QStringLiteral("GroupBox0WB"))->pos(), QPoint(104, 8));
        QCOMPARE(named<QWidget>(&dlg, QStringLiteral("GroupBox0Fname"))->pos(), QPoint(352, 120));
        QCOMPARE(radio(&dlg, 0, "O", 4)->text(), QStringLiteral("DNG"));
        // The per-file dialog stays above other windows.
        QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
        // Esc stops.
        QTimer::singleShot(0, &dlg, [&] { QTest::keyClick(&dlg, Qt::Key_Escape); });
        QCOMPARE(dlg.exec(), int(mrCancel));
    }
};

QTEST_MAIN(SettingsDialogsTest)
#include "SettingsDialogsTest.moc"
