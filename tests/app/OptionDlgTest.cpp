// The options command and dialog: OK stores all values, Cancel none;
// the boxes show the stored switches; the texts fit in both languages.
#include "AppTestSupport.h"
#include "settings/OptionSrc.h"
#include "settings/RegUnit.h"
#include "tests/support/JapaneseLeft.h"
#include "tests/support/Languages.h"
#include "tests/support/TestSupport.h"
#include "tests/support/TextFit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class OptionDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Settings are cleared before and after every test, so no value stored by one test reaches the
    // next; the "<missing>" checks in cancelStoresNothing depend on starting empty.
    void init() { testsupport::ClearSettings(); }
    void cleanup() { testsupport::ClearSettings(); }

    void okStoresAllValues();
    void cancelStoresNothing();
    void boxesShowStoredSwitches_data();
    void boxesShowStoredSwitches();
    void thumbChangeWaitsForTheNextStart();
    void textsFit_data();
    void textsFit();
};

namespace {

// The option names read back by okStoresAllValues and cancelStoresNothing; their order must match
// the expected list in okStoresAllValues, or that comparison fails.
const char *const kValues[] = {"ConvDir", "MoveDir", "CopyDir", "Thumb", "ConvDate", "Exist", "ConvSingle", "Trash"};

QString Stored(const char *name)
{
    // Reads one value from the Option section of the Pictarn settings; the cancel test shows that
    // an absent value reads back as the text "<missing>".
    return apptest::ReadSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QLatin1String(name));
}

// Runs the options command; while the dialog is open, acts on it.
void RunOptionCommand(TFormMain &form, const std::function<void(TOptionDlg &)> &act)
{
    // OptionDlg must already exist here because it is the timer's context; the zero-delay callback
    // runs only once events are processed again, which is while the dialog opened by
    // MenuOptionClick is showing.
    QTimer::singleShot(0, OptionDlg, [act] { act(*OptionDlg); });
    form.MenuOptionClick();
}

} // namespace

void OptionDlgTest::okStoresAllValues()
{
    // Only ConvDir is stored in advance, so the first expected value comes from storage and the
    // rest come from the dialog's defaults plus the two boxes checked below.
    apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QStringLiteral("ConvDir"),
                          QStringLiteral("/tmp/out"));
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    RunOptionCommand(*form, [](TOptionDlg &dlg) {
        dlg.CheckBoxThumb->setChecked(true);
        dlg.CheckBoxExist->setChecked(true);
        dlg.OKBtn->click();
    });
    QCOMPARE(OptionDlg->result(), int(mrOk));
    // Trace: ConvDir "/tmp/out" kept, MoveDir and CopyDir empty, Thumb and Exist "1" as checked,
    // ConvDate and ConvSingle "0" as left, Trash "1".
    const QStringList expected{"/tmp/out", "", "", "1", "0", "1", "0", "1"}; // into the trash by default
    QStringList stored;
    for (const char *name : kValues) stored << Stored(name);
    QCOMPARE(stored, expected);
}

void OptionDlgTest::cancelStoresNothing()
{
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    RunOptionCommand(*form, [](TOptionDlg &dlg) {
        // The box is changed but the dialog is cancelled, so ConvDate must stay absent like every
        // other value.
        dlg.CheckBoxDate->setChecked(true);
        dlg.CancelBtn->click();
    });
    QCOMPARE(OptionDlg->result(), int(mrCancel));
    // Even values the user did not touch stay absent: Cancel writes none of the eight.
    for (const char *name : kValues) QCOMPARE(Stored(name), QStringLiteral("<missing>"));
    // Esc is Cancel too.
    RunOptionCommand(*form, [](TOptionDlg &dlg) {
        dlg.CheckBoxDate->setChecked(true);
        // Escape sent to the dialog itself must end it with mrCancel, just as the Cancel button
        // does.
        QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    QCOMPARE(OptionDlg->result(), int(mrCancel));
    for (const char *name : kValues) QCOMPARE(Stored(name), QStringLiteral("<missing>"));
}

void OptionDlgTest::boxesShowStoredSwitches_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("afterOk");
    // Any stored text the boxes read as on ("1", "2", "0x1") shows checked, and "abc" and "" show
    // unchecked; OK then writes back only "1" or "0".
    QTest::newRow("1") << "1" << true << "1";
    QTest::newRow("2 shows checked, OK stores 1") << "2" << true << "1";
    QTest::newRow("0x1") << "0x1" << true << "1";
    QTest::newRow("abc is 0") << "abc" << false << "0";
    QTest::newRow("empty is 0") << "" << false << "0";
}

void OptionDlgTest::boxesShowStoredSwitches()
{
    QFETCH(QString, stored);
    QFETCH(bool, checked);
    QFETCH(QString, afterOk);
    // All four switches get the same text, so one expected box state and one stored result cover
    // each of them.
    for (const char *name : {"Thumb", "ConvDate", "Exist", "ConvSingle"})
        apptest::WriteSetting(QStringLiteral("Pictarn"), QStringLiteral("Option"), QLatin1String(name), stored);
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    QList<bool> shown;
    RunOptionCommand(*form, [&](TOptionDlg &dlg) {
        // The boxes are read inside the callback, while the dialog is open and before OK closes
        // it.
        shown = {dlg.CheckBoxThumb->isChecked(), dlg.CheckBoxDate->isChecked(), dlg.CheckBoxExist->isChecked(),
                 dlg.CheckBoxConvSingle->isChecked()};
        dlg.OKBtn->click();
    });
    QCOMPARE(shown, QList<bool>(4, checked));
    for (const char *name : {"Thumb", "ConvDate", "Exist", "ConvSingle"}) QCOMPARE(Stored(name), afterOk);
}

void OptionDlgTest::thumbChangeWaitsForTheNextStart()
{
    QTemporaryDir dir;
    auto form = apptest::StartMainWindow(dir.path());
    RunOptionCommand(*form, [](TOptionDlg &dlg) {
        QCOMPARE(dlg.CheckBoxThumb->toolTip(), QStringLiteral("この設定は次の起動時に有効となる"));
        dlg.CheckBoxThumb->setChecked(true);
        dlg.OKBtn->click();
    });
    // Right after OK with Thumb checked, the running window still shows the report view: report
    // menu visible, list menu hidden, no small images.
    QVERIFY(form->MenuReport->isVisible());
    QVERIFY(!form->MenuList->isVisible());
    QVERIFY(!form->ListViewAll->SmallImages());
    // The first window is shut down before a second one starts on the same folder; only that new
    // start reads the stored Thumb value and switches to the thumbnail view.
    form->FormDestroy();
    auto next = apptest::StartMainWindow(dir.path());
    QVERIFY(next->MenuList->isVisible());
    QVERIFY(next->ListViewAll->SmallImages());
}

void OptionDlgTest::textsFit_data()
{
    testsupport::AddLanguageRows();
}

// At its designed size, in either language: no text cut, and in English
// nothing left in Japanese, its hint included.
void OptionDlgTest::textsFit()
{
    QFETCH(UiLanguage, language);
    // The scope keeps the chosen language in force while the dialog below is built and checked.
    testsupport::LanguageScope scope(language);
    TOptionDlg dlg;
    dlg.show();
    // 423 by 176 is the size the texts are measured at; a change in layout shows up here first.
    QCOMPARE(dlg.size(), QSize(423, 176));
    const QStringList cut = CutTexts(&dlg);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    if (language == UiLanguage::English) {
        QStringList left = testsupport::JapaneseLeft(&dlg);
        // The Thumb box's hint is checked on its own, and is added to the failures only when it
        // still holds Japanese.
        if (testsupport::HasJapanese(dlg.CheckBoxThumb->toolTip())) left << dlg.CheckBoxThumb->toolTip();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(OptionDlgTest)
#include "OptionDlgTest.moc"
