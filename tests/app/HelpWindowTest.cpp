// The help window opened from inside a modal dialog (its Help button or F1)
// must take input while the dialog is still open.
#include "widgets/HelpService.h"
#include "widgets/HelpWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void helpFromModalDialogTakesInput();
    void escapeClosesIt();
    void opensCentredWithinTheScreen_data();
    void opensCentredWithinTheScreen();
};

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
    html.write("<html><body><a name=\"10007\"></a><p>help</p></body></html>");
    html.close();
    SetApplicationHelpFile(file);

    QDialog dialog;
    bool helpClosedWhileDialogOpen = false;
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
        helpClosedWhileDialogOpen = !help->isVisible() && dialog.isVisible();
        dialog.reject();
    });
    dialog.exec();
    QVERIFY(helpClosedWhileDialogOpen);
}

void HelpWindowTest::escapeClosesIt()
{
    THelpWindow help;
    help.ShowTopic(QStringLiteral("/nonexistent/PICTARN.html"), QStringLiteral("10000"));
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &help, Qt::Key_Escape);
    QVERIFY(!help.isVisible());
}

void HelpWindowTest::opensCentredWithinTheScreen_data()
{
    QTest::addColumn<QSize>("size");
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
    const QPoint offset = help.frameGeometry().center() - area.center();
    QVERIFY(qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1);
    if (size.width() <= area.width()) QCOMPARE(help.size(), size);
}

QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
