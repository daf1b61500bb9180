// The help window opened from inside a modal dialog (its Help button or F1)
// must take input while the dialog is still open; it speaks the interface
// language, and the help in either language has every topic the program opens.
#include "settings/HelpTopics.h"
#include "support/Languages.h"
#include "support/TextFit.h"
#include "widgets/HelpService.h"
#include "widgets/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

// Each slot builds its own THelpWindow or help files. The _data slots supply rows by interface
// language or window size.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void helpFromModalDialogTakesInput();
    void escapeClosesIt();
    void opensCentredWithinTheScreen_data();
    void opensCentredWithinTheScreen();
    void everyTopicIsInTheHelpOfEachLanguage_data();
    void everyTopicIsInTheHelpOfEachLanguage();
    void opensTheHelpOfTheInterfaceLanguage_data();
    void opensTheHelpOfTheInterfaceLanguage();
    void speaksTheInterfaceLanguageUncut_data();
    void speaksTheInterfaceLanguageUncut();
};

namespace {

using testsupport::LanguageScope;

// The installed help files, in a folder the build names through PICTARN_HELP_DIR.
const QString kHelpDir = QStringLiteral(PICTARN_HELP_DIR);

// Where the first Japanese character (kana, kanji, full and half width) is; -1: none.
qsizetype firstJapanese(const QString &text)
{
    // The ranges are U+3000–U+30FF (CJK punctuation, hiragana, katakana), U+3400–U+9FFF (CJK
    // ideographs) and U+FF00–U+FFEF (full- and half-width forms). The regex is static so the
    // pattern is built once.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return text.indexOf(japanese);
}

bool hasJapanese(const QString &text) { return firstJapanese(text) >= 0; }

QString readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty text.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList captures(const QString &text, const QString &pattern)
{
    QStringList out;
    // The first group of every match, in document order, so duplicates and order survive for the
    // comparisons below.
    for (const auto &match : QRegularExpression(pattern).globalMatch(text)) out << match.captured(1);
    return out;
}

// The local path of the file the browser shows, without its fragment.
QString shownFile(THelpWindow &help) { return help.findChild<QTextBrowser *>()->source().toLocalFile(); }

} // namespace

// The first visible top-level help window. This is how the test reaches the window HelpContext
// opened.
static THelpWindow *visibleHelpWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<THelpWindow *>(w); help && help->isVisible()) return help;
    return nullptr;
}

void HelpWindowTest::helpFromModalDialogTakesInput()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("PICTARN.html"));
    QFile html(file);
    QVERIFY(html.open(QIODevice::WriteOnly));
    // A single anchor, 10007, the topic opened below.
    html.write("<html><body><a name=\"10007\"></a><p>help</p></body></html>");
    html.close();
    SetApplicationHelpFile(file);

    QDialog dialog;
    bool helpClosedWhileDialogOpen = false;
    // Runs once dialog.exec has started its loop, so the help window opens while the dialog is
    // modal.
    QTimer::singleShot(0, &dialog, [&] {
        HelpContext(10007);
        THelpWindow *help = visibleHelpWindow();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QPushButton *close = nullptr;
        for (auto *button : help->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("閉じる")) close = button;
        QVERIFY(close);
        // Through the window system, where a modal dialog blocks other windows.
        const QPoint at = close->mapTo(help, close->rect().center());
        QTest::mouseClick(help->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        // Taken right after the click. The help must be hidden while the dialog is still shown,
        // which holds only if the click reached the help window.
        helpClosedWhileDialogOpen = !help->isVisible() && dialog.isVisible();
        // Ends exec so the test can go on.
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(helpClosedWhileDialogOpen);
}

void HelpWindowTest::escapeClosesIt()
{
    THelpWindow help;
    // A missing file still shows the window, with its missing-file text.
    help.ShowTopic(QStringLiteral("/nonexistent/PICTARN.html"), QStringLiteral("10000"));
    QVERIFY(QTest::qWaitForWindowActive(&help));
    // Sent to the focused widget when there is one, else to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &help, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
}

void HelpWindowTest::opensCentredWithinTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    // The designed size, and one larger than a screen so that the window must shrink to fit.
    QTest::newRow("as designed") << QSize(560, 480);
    QTest::newRow("larger than the screen") << QSize(5000, 4000);
}

void HelpWindowTest::opensCentredWithinTheScreen()
{
    QFETCH(QSize, size);
    THelpWindow help;
    help.resize(size);
    help.ShowTopic(QStringLiteral("/nonexistent/PICTARN.html"), QStringLiteral("10000"));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    const QRect area = help.screen()->availableGeometry();
    QVERIFY2(area.contains(help.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                  .arg(help.frameGeometry().x())
                                                                  .arg(help.frameGeometry().y())
                                                                  .arg(help.frameGeometry().width())
                                                                  .arg(help.frameGeometry().height())));
    // Within one pixel, since halving an odd width or height rounds.
    const QPoint offset = help.frameGeometry().center() - area.center();
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
    // When the width fits, the size must be unchanged. Otherwise only containment and centring are
    // checked.
    if (size.width() <= area.width()) QCOMPARE(help.size(), size);
}

void HelpWindowTest::everyTopicIsInTheHelpOfEachLanguage_data()
{
    testsupport::AddLanguageColumn();
    QTest::addColumn<QString>("file");
    QTest::newRow("ja") << UiLanguage::Japanese << QStringLiteral("PICTARN.html");
    QTest::newRow("en") << UiLanguage::English << QStringLiteral("PICTARN.en.html");
}

// The topics the program opens are there, every link leads somewhere, the
// two files have the same topics, and the English one has no Japanese left.
void HelpWindowTest::everyTopicIsInTheHelpOfEachLanguage()
{
    QFETCH(UiLanguage, language);
    QFETCH(QString, file);
    const QString html = readAll(kHelpDir + QLatin1Char('/') + file);
    QVERIFY(!html.isEmpty());
    // Anchor names in file order.
    const QStringList anchors = captures(html, QStringLiteral("<a name=\"([^\"]+)\""));
    // The topics the program opens by number, plus the helponhelp anchor.
    for (const QString &topic : {QString::number(kHelpContents), QString::number(kHelpConversionSettings),
                                 QString::number(kHelpOptions), QStringLiteral("helponhelp")})
        QVERIFY2(anchors.contains(topic), qPrintable(topic));
    // Only in-page links (href="#…") are taken, and each must name an anchor of this same file.
    for (const QString &link : captures(html, QStringLiteral("href=\"#([^\"]+)\"")))
        QVERIFY2(anchors.contains(link), qPrintable(link));
    QStringList japaneseAnchors = captures(readAll(kHelpDir + QStringLiteral("/PICTARN.html")),
                                           QStringLiteral("<a name=\"([^\"]+)\""));
    // Same names in the same order as the Japanese file. The ja row compares that file with
    // itself.
    QCOMPARE(anchors, japaneseAnchors);
    if (language == UiLanguage::English) {
        const qsizetype at = firstJapanese(html);
        // On failure, shows 80 characters around the first Japanese one, starting up to 40
        // characters before it.
        QVERIFY2(at < 0, qPrintable(html.mid(std::max<qsizetype>(0, at - 40), 80)));
    }
}

void HelpWindowTest::opensTheHelpOfTheInterfaceLanguage_data()
{
    testsupport::AddLanguageColumn();
    QTest::addColumn<bool>("englishInstalled");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ja") << UiLanguage::Japanese << true << QStringLiteral("PICTARN.html");
    QTest::newRow("en") << UiLanguage::English << true << QStringLiteral("PICTARN.en.html");
    // English is asked for but only the Japanese file exists, so the window shows the Japanese
    // one.
    QTest::newRow("en, no English help") << UiLanguage::English << false << QStringLiteral("PICTARN.html");
}

void HelpWindowTest::opensTheHelpOfTheInterfaceLanguage()
{
    QFETCH(UiLanguage, language);
    QFETCH(bool, englishInstalled);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    QStringList files{QStringLiteral("PICTARN.html")};
    if (englishInstalled) files << QStringLiteral("PICTARN.en.html");
    for (const QString &name : files) {
        QFile html(dir.filePath(name));
        QVERIFY(html.open(QIODevice::WriteOnly));
        // Each body holds its own file name, so the shown plain text tells which file was loaded.
        // Each file closes at the end of its loop turn, before the window reads it.
        html.write("<html><body><a name=\"10016\"></a><p>" + name.toUtf8() + "</p></body></html>");
    }
    LanguageScope scope(language);
    THelpWindow help;
    // Always asked for by the Japanese file name. The interface language decides which file is
    // shown.
    help.ShowTopic(dir.filePath(QStringLiteral("PICTARN.html")), QString::number(kHelpOptions));
    QCOMPARE(shownFile(help), dir.filePath(shown));
    // The topic is carried as the URL fragment.
    QCOMPARE(help.findChild<QTextBrowser *>()->source().fragment(), QString::number(kHelpOptions));
    QCOMPARE(help.findChild<QTextBrowser *>()->toPlainText().trimmed(), shown);
}

void HelpWindowTest::speaksTheInterfaceLanguageUncut_data() { testsupport::AddLanguageRows(); }

// At its designed size no button is cut, in either language; in English
// nothing the window says is Japanese, a missing help file included.
void HelpWindowTest::speaksTheInterfaceLanguageUncut()
{
    QFETCH(UiLanguage, language);
    LanguageScope scope(language);
    THelpWindow help;
    // The installed help, so its contents text is checked for the language as well.
    help.ShowTopic(kHelpDir + QStringLiteral("/PICTARN.html"), QString::number(kHelpContents));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.size(), QSize(560, 480));
    // CutTexts lists texts that do not fit their widgets. Any entry fails the test and prints the
    // list.
    const QStringList cut = CutTexts(&help);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    const bool english = language == UiLanguage::English;
    QCOMPARE(hasJapanese(help.windowTitle()), !english);
    for (auto *button : help.findChildren<QPushButton *>())
        QVERIFY2(hasJapanese(button->text()) != english, qPrintable(button->text()));
    QCOMPARE(hasJapanese(help.findChild<QTextBrowser *>()->toPlainText()), !english);

    // The same window, now given a missing file. The message must name the path and be in the
    // interface language.
    help.ShowTopic(QStringLiteral("/nonexistent/PICTARN.html"), QString::number(kHelpContents));
    const QString missing = help.findChild<QTextBrowser *>()->toPlainText();
    QVERIFY(missing.contains(QStringLiteral("/nonexistent/PICTARN.html")));
    QCOMPARE(hasJapanese(missing), !english);
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
