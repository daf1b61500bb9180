// The real message box: captions, button texts, icon, and the modal result
// of the button pressed.
#include "platform/MessageBoxDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class MessageBoxDialogTest : public QObject {
    Q_OBJECT

private slots:
    void showsOurTextsAndAnswersTheButtonPressed_data();
    void showsOurTextsAndAnswersTheButtonPressed();
    void escapeAnswersCancelElseNo();
    void longPathWrapsInsideTheBox();
};

namespace {

struct Seen {
    QString caption;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
};

} // namespace

void MessageBoxDialogTest::showsOurTextsAndAnswersTheButtonPressed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("result");
    QTest::newRow("error, OK") << int(MsgType::Error) << int(mbOK) << "OK" << "ｴﾗｰ" << QStringList{"OK"}
                               << int(QMessageBox::Critical) << int(mrOk);
    QTest::newRow("question, No") << int(MsgType::Confirmation) << int(mbYesNo) << "いいえ(&N)" << "確認"
                                  << QStringList{"はい(&Y)", "いいえ(&N)"} << int(QMessageBox::Question) << int(mrNo);
    QTest::newRow("warning, Yes of three") << int(MsgType::Warning) << int(mbYes | mbNo | mbCancel) << "はい(&Y)"
                                           << "警告" << QStringList{"はい(&Y)", "いいえ(&N)", "ｷｬﾝｾﾙ"}
                                           << int(QMessageBox::Warning) << int(mrYes);
    QTest::newRow("information, Cancel") << int(MsgType::Information) << int(mbOK | mbCancel) << "ｷｬﾝｾﾙ" << "情報"
                                         << QStringList{"OK", "ｷｬﾝｾﾙ"} << int(QMessageBox::Information)
                                         << int(mrCancel);
    QTest::newRow("general error box") << int(MsgType::Application) << int(mbOK) << "OK" << "Pictarn"
                                       << QStringList{"OK"} << int(QMessageBox::Critical) << int(mrOk);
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
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen.caption = box->windowTitle();
        seen.icon = box->icon();
        seen.text = box->text();
        for (QAbstractButton *button : box->buttons()) seen.buttons << button->text();
        for (QAbstractButton *button : box->buttons())
            if (button->text() == press) button->click();
    });
    const int answer = ShowMessageBoxDialog(
        MessageRequest{QStringLiteral("本文"), MessageCaption(MsgType(type)), MsgType(type), buttons, 0});
    QCOMPARE(answer, result);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.text, QStringLiteral("本文"));
    QCOMPARE(int(seen.icon), icon);
    seen.buttons.sort();
    texts.sort();
    QCOMPARE(seen.buttons, texts);
}

void MessageBoxDialogTest::escapeAnswersCancelElseNo()
{
    for (const auto &[buttons, expected] : {std::pair{int(mbYesNo), int(mrNo)}, std::pair{int(mbYes | mbNo | mbCancel), int(mrCancel)},
                                            std::pair{int(mbOK), int(mrOk)}}) {
        QTimer::singleShot(0, [] {
            if (QWidget *box = QApplication::activeModalWidget()) QTest::keyClick(box, Qt::Key_Escape);
        });
        const int answer = ShowMessageBoxDialog(
            MessageRequest{QStringLiteral("?"), MessageCaption(MsgType::Confirmation), MsgType::Confirmation, buttons, 0});
        QCOMPARE(answer, expected);
    }
}

void MessageBoxDialogTest::longPathWrapsInsideTheBox()
{
    QString path;
    for (int i = 0; i < 12; ++i) path += QStringLiteral("/a-rather-long-folder-name-%1").arg(i);
    path += QStringLiteral("/P0000001-with-a-file-name-that-goes-on-without-any-break-at-all-for-long.kdc");
    const QString text = QStringLiteral("%1: そのようなファイルやディレクトリはありません.").arg(path);
    bool fits = false;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        const QRect screen = box->screen()->availableGeometry();
        // Every line of the text fits the label, the label the box, the box the screen.
        fits = label->minimumSizeHint().width() <= label->width() &&
               label->heightForWidth(label->width()) <= label->height() &&
               box->rect().contains(label->geometry()) && box->width() <= screen.width();
        shown = label->text();
        box->buttons().first()->click();
    });
    ShowMessageBoxDialog(MessageRequest{text, MessageCaption(MsgType::Application), MsgType::Application, mbOK, 0});
    QVERIFY(fits);
    // Nothing but invisible break opportunities was added.
    QCOMPARE(shown.remove(QChar(0x200B)), text);
}

QTEST_MAIN(MessageBoxDialogTest)
#include "MessageBoxDialogTest.moc"
