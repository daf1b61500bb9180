// The real message box: captions, button texts, icon, the modal result of
// the button pressed, and a text of any length kept whole inside the screen.
#include "widgets/MessageBoxDialog.h"
#include "disk/FailureText.h"
#include "support/Languages.h"
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <cerrno>

// Qt Test case for the message box; each private slot runs as one test, and each slot ending in
// _data supplies the rows that its namesake fetches with QFETCH.
class MessageBoxDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsOurTextsAndAnswersTheButtonPressed_data();
    void showsOurTextsAndAnswersTheButtonPressed();
    void escapeAnswersCancelElseNo();
    void anyTextStaysWholeInsideTheScreen_data();
    void anyTextStaysWholeInsideTheScreen();
    void textCanBeCopied();
    void speaksTheInterfaceLanguageUncut_data();
    void speaksTheInterfaceLanguageUncut();
};

namespace {

// Read off the open box by the timer callback and compared only after ShowMessageBoxDialog
// returns; icon starts at -1 so a box that was never read cannot match an expected icon.
struct Seen {
    QString caption;
    QStringList buttons;
    int icon = -1;
    QString text;
};

// The modal widget active at that moment, cast to the box type; null when no modal widget is
// active or it is some other widget.
MessageBoxWindow *OpenBox() { return qobject_cast<MessageBoxWindow *>(QApplication::activeModalWidget()); }

} // namespace

// Each row names the button text to click and expects a caption, the full set of button texts, a
// QStyle icon and the result code; the Application type shows the critical icon under the program
// name.
void MessageBoxDialogTest::showsOurTextsAndAnswersTheButtonPressed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << int(MsgType::Error) << int(mbOK) << "OK"
                               << "ｴﾗｰ" << QStringList{"OK"} << int(QStyle::SP_MessageBoxCritical) << int(mrOk);
    QTest::newRow("question, No") << int(MsgType::Confirmation) << int(mbYesNo) << "いいえ(&N)"
                                  << "確認" << QStringList{"はい(&Y)", "いいえ(&N)"}
                                  << int(QStyle::SP_MessageBoxQuestion) << int(mrNo);
    QTest::newRow("warning, Yes of three")
        << int(MsgType::Warning) << int(mbYes | mbNo | mbCancel) << "はい(&Y)"
        << "警告" << QStringList{"はい(&Y)", "いいえ(&N)", "ｷｬﾝｾﾙ"} << int(QStyle::SP_MessageBoxWarning) << int(mrYes);
    QTest::newRow("information, Cancel") << int(MsgType::Information) << int(mbOK | mbCancel) << "ｷｬﾝｾﾙ"
                                         << "情報" << QStringList{"OK", "ｷｬﾝｾﾙ"}
                                         << int(QStyle::SP_MessageBoxInformation) << int(mrCancel);
    QTest::newRow("general error box") << int(MsgType::Application) << int(mbOK) << "OK"
                                       << "Pictarn" << QStringList{"OK"} << int(QStyle::SP_MessageBoxCritical)
                                       << int(mrOk);
}

void MessageBoxDialogTest::showsOurTextsAndAnswersTheButtonPressed()
{
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(QString, press);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    QFETCH(int, icon);
    QFETCH(int, result);
    Seen seen;
    // A zero timer runs the lambda from the event loop that the modal box starts;
    // ShowMessageBoxDialog blocks until a button closes the box, so the lambda must click one or
    // the test never returns.
    QTimer::singleShot(0, [&] {
        MessageBoxWindow *box = OpenBox();
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.icon = int(box->icon());
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons()) seen.buttons << button->text();
        // A separate loop, so every button text is read before the click closes the box.
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press) button->click();
    });
    const int answer = ShowMessageBoxDialog(
        MessageRequest{QStringLiteral("本文"), MessageCaption(MsgType(type)), MsgType(type), buttons, 0});
    QCOMPARE(answer, result);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, QStringLiteral("本文"));
    QCOMPARE(int(seen.icon), icon);
    // Both lists are sorted, so only the set of texts is checked, not the order the box lays its
    // buttons out in.
    seen.buttons.sort();
    texts.sort();
    QCOMPARE(seen.buttons, texts);
}

// Escape answers Cancel when the box has one, No for Yes and No, and OK when OK is the only
// button.
void MessageBoxDialogTest::escapeAnswersCancelElseNo()
{
    for (const auto &[buttons, expected] : {std::pair{int(mbYesNo), int(mrNo)}, std::pair{int(mbYes | mbNo | mbCancel), int(mrCancel)},
                                            std::pair{int(mbOK), int(mrOk)}}) {
        QTimer::singleShot(0, [] {
            // With no modal widget no key is sent and the call below would keep waiting.
            if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
        });
        const int answer = ShowMessageBoxDialog(
            MessageRequest{QStringLiteral("?"), MessageCaption(MsgType::Confirmation), MsgType::Confirmation, buttons, 0});
        QCOMPARE(answer, expected);
    }
}

void MessageBoxDialogTest::anyTextStaysWholeInsideTheScreen_data()
{
    QTest::addColumn<QString>("text");
    // Whether the vertical scroll bar is expected; only the 300-line text needs it.
    QTest::addColumn<bool>("scrolls");
    QString path;
    while (path.size() < 600) path += QStringLiteral("/ｶﾒﾗの画像-DCP%1").arg(path.size(), 4, 10, QLatin1Char('0'));
    QString sentence;
    // Twelve copies of a 56-character sentence give 672 characters with spaces, which should wrap
    // without scrolling.
    for (int i = 0; i < 12; ++i) sentence += QStringLiteral("The disk is full and nothing more can be written there. ");
    QString manyLines;
    for (int i = 0; i < 300; ++i)
        manyLines += QStringLiteral("P%1.kdc: DC120の画像として読めません\n").arg(i, 7, 10, QLatin1Char('0'));
    QTest::newRow("short") << QStringLiteral("本文") << false;
    QTest::newRow("long sentence") << sentence << false;
    QTest::newRow("600-character path") << QStringLiteral("ﾌｧｲﾙが見つかりません: ") + path + QStringLiteral(".")
                                        << false;
    // Two thousand characters with no break point, so wrapping must break inside a word to keep
    // the document no wider than the viewport.
    QTest::newRow("unbroken 2000 characters") << QString(2000, QLatin1Char('x')) << false;
    QTest::newRow("300 lines") << manyLines << true;
}

// The box and its frame stay within the screen's available area; every line
// fits the width (wrapped, a path anywhere) and the whole text is either seen
// or reachable by scrolling to its end; nothing is added to or cut from it.
void MessageBoxDialogTest::anyTextStaysWholeInsideTheScreen()
{
    QFETCH(QString, text);
    QFETCH(bool, scrolls);
    struct {
        bool opened = false;
        QRect screen, frame, textArea, box;
        QString shown;
        qreal documentWidth = 0;
        int viewportWidth = 0, viewportHeight = 0;
        bool scrollBar = false;
        QRect first, last; // the first and last character, the text scrolled to its end
    } seen;
    QTimer::singleShot(0, [&] {
        MessageBoxWindow *box = OpenBox();
        if (!box) return;
        QTextEdit *view = box->textView();
        seen.opened = true;
        // The available geometry leaves out areas the desktop reserves, and the frame geometry
        // includes the window frame, so the whole window must sit in the usable area.
        seen.screen = box->screen()->availableGeometry();
        seen.frame = box->frameGeometry();
        seen.box = box->rect();
        seen.textArea = view->geometry();
        seen.shown = box->text();
        seen.documentWidth = view->document()->size().width();
        seen.viewportWidth = view->viewport()->width();
        seen.viewportHeight = view->viewport()->height();
        seen.scrollBar = view->verticalScrollBar()->isVisible();
        // A cursor at the document start gives the first character's rect; after scrolling to the
        // maximum, the cursor at the end gives the last one's, both in viewport coordinates.
        QTextCursor cursor(view->document());
        seen.first = view->cursorRect(cursor);
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        cursor.movePosition(QTextCursor::End);
        seen.last = view->cursorRect(cursor);
        // Given only mbOK, the first button is OK and closes the box.
        box->buttons().first()->click();
    });
    ShowMessageBoxDialog(MessageRequest{text, MessageCaption(MsgType::Application), MsgType::Application, mbOK, 0});
    // Without this, a box that never opened would leave the default empty rects, and the checks
    // below would compare those instead.
    QVERIFY(seen.opened);
    QVERIFY2(seen.screen.contains(seen.frame), "the box goes past the screen");
    QVERIFY(seen.box.contains(seen.textArea));
    QCOMPARE(seen.shown, text);
    QVERIFY(seen.documentWidth <= seen.viewportWidth);
    QCOMPARE(seen.scrollBar, scrolls);
    // Cursor rects are relative to the viewport, so the viewport's own rect starts at the origin.
    const QRect viewport(0, 0, seen.viewportWidth, seen.viewportHeight);
    // When the text scrolls to its end, the first character has left the view, so it is checked
    // only when nothing scrolls.
    if (!scrolls) QVERIFY(viewport.contains(seen.first));
    QVERIFY(viewport.contains(seen.last));
}

// Selecting all of the text view and copying it puts the exact text, with nothing added or cut, on
// the system clipboard.
void MessageBoxDialogTest::textCanBeCopied()
{
    const QString text = QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません: /media/card/DCIM/P0000001.jpg.");
    QTimer::singleShot(0, [&] {
        MessageBoxWindow *box = OpenBox();
        if (!box) return;
        box->textView()->selectAll();
        box->textView()->copy();
        box->buttons().first()->click();
    });
    ShowMessageBoxDialog(MessageRequest{text, MessageCaption(MsgType::Error), MsgType::Error, mbOK, 0});
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void MessageBoxDialogTest::speaksTheInterfaceLanguageUncut_data()
{
    // Adds the language column that the test fetches as a UiLanguage.
    testsupport::AddLanguageColumn();
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("ja, question of three")
        << UiLanguage::Japanese << int(MsgType::Confirmation) << int(mbYes | mbNo | mbCancel) << "確認"
        << QStringList{"はい(&Y)", "いいえ(&N)", "ｷｬﾝｾﾙ"};
    QTest::newRow("en, question of three")
        << UiLanguage::English << int(MsgType::Confirmation) << int(mbYes | mbNo | mbCancel) << "Confirm"
        << QStringList{"&Yes", "&No", "Cancel"};
    QTest::newRow("ja, error") << UiLanguage::Japanese << int(MsgType::Error) << int(mbOK) << "ｴﾗｰ"
                               << QStringList{"OK"};
    QTest::newRow("en, error") << UiLanguage::English << int(MsgType::Error) << int(mbOK) << "Error"
                               << QStringList{"OK"};
    QTest::newRow("en, warning") << UiLanguage::English << int(MsgType::Warning) << int(mbOK | mbCancel) << "Warning"
                                 << QStringList{"OK", "Cancel"};
    QTest::newRow("en, information") << UiLanguage::English << int(MsgType::Information) << int(mbOK) << "Information"
                                     << QStringList{"OK"};
}

// Captions and buttons in the language installed, none cut short, with a
// reason of the same language in the box.
void MessageBoxDialogTest::speaksTheInterfaceLanguageUncut()
{
    QFETCH(UiLanguage, language);
    QFETCH(int, type);
    QFETCH(int, buttons);
    QFETCH(QString, caption);
    QFETCH(QStringList, texts);
    // The chosen language holds for the lifetime of scope, so the box built below takes its
    // caption, button texts and reason from it.
    testsupport::LanguageScope scope(language);
    // The reason for ENOSPC comes in the installed language; the check below expects an English
    // start only for the English rows.
    const QString text = SystemErrorText(ENOSPC) + QStringLiteral(": /media/card/DCIM/P0000001.jpg.");
    // Built and shown directly rather than through ShowMessageBoxDialog, so no modal loop runs and
    // no timer is needed to close it.
    MessageBoxWindow box(MessageRequest{text, MessageCaption(MsgType(type)), MsgType(type), buttons, 0});
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QCOMPARE(box.windowTitle(), caption);
    QStringList shown;
    for (QAbstractButton *button : box.buttons()) shown << button->text();
    shown.sort();
    texts.sort();
    QCOMPARE(shown, texts);
    QCOMPARE(box.text().startsWith(QStringLiteral("Not enough space")), language == UiLanguage::English);
    const QStringList cut = CutTexts(&box);
    // On failure the message lists each cut text on its own line.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(MessageBoxDialogTest)
#include "MessageBoxDialogTest.moc"
