// Under a real window manager (run by run-under-openbox.sh): the main window's
// designed bounds are its outer frame on a first run and after a restart, a
// stored placement out of reach opens on the screen, the preview's outer size
// is 332 x 290, and window titles are exactly the captions.
#include "AppTestSupport.h"
#include "app/AboutSrc.h"
#include "app/AppIdentity.h"
#include "files/FolderSrc.h"
#include "viewing/PreSrc.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

namespace {

// The title the window manager shows: the window's _NET_WM_NAME.
QString WindowManagerTitle(const QWidget &window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(5000)) return QStringLiteral("<xprop failed>");
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    const qsizetype first = out.indexOf(QLatin1Char('"'));
    const qsizetype last = out.lastIndexOf(QLatin1Char('"'));
    return first >= 0 && last > first ? out.mid(first + 1, last - first - 1) : out;
}

bool Decorated(const QWidget &window)
{
    return window.windowHandle() && !window.windowHandle()->frameMargins().isNull();
}

QStringList StoredBounds()
{
    QStringList bounds;
    for (const char *name : {"PlaceNormalPos.Left", "PlaceNormalPos.Top", "PlaceNormalPos.Right", "PlaceNormalPos.Bottom"})
        bounds << apptest::ReadSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"), QLatin1String(name));
    return bounds;
}

} // namespace

class WindowFramesUnderOpenbox : public QObject {
    Q_OBJECT

private slots:
    // As the program starts: the titles must be exactly the captions.
    void initTestCase() { SetApplicationIdentity(); }
    void init() { testsupport::ClearSettings(); }

    void firstRunAndRestartPlaceTheOuterFrame()
    {
        QTemporaryDir dir;
        {
            auto form = apptest::StartMainWindow(dir.path());
            QTRY_VERIFY_WITH_TIMEOUT(Decorated(*form), 5000);
            QTRY_COMPARE(form->frameGeometry(), QRect(2, 3, 760, 440));
            QVERIFY(form->windowHandle()->frameMargins().top() > 0); // a real title bar, on the screen
            QCOMPARE(WindowManagerTitle(*form), QStringLiteral("Pictarn - ") + form->ListedFolder);
            // As at the end of a run: the placement is saved after the window closed.
            form->close();
            QTRY_VERIFY(!form->isVisible());
            form->FormDestroy();
        }
        QCOMPARE(StoredBounds(), (QStringList{"2", "3", "762", "443"}));
        auto again = apptest::StartMainWindow(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(Decorated(*again), 5000);
        QTRY_COMPARE(again->frameGeometry(), QRect(2, 3, 760, 440));
        again->FormDestroy();
        QCOMPARE(StoredBounds(), (QStringList{"2", "3", "762", "443"}));
    }

    void unreachablePlacementOpensOnTheScreen()
    {
        apptest::WriteSetting(apptest::PlacementKey(), QStringLiteral("TFormMain"),
                              QStringLiteral("PlaceNormalPos.Right"), QStringLiteral("2147483647"));
        QTemporaryDir dir;
        auto form = apptest::StartMainWindow(dir.path());
        QTRY_VERIFY_WITH_TIMEOUT(Decorated(*form), 5000);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY2(screen.contains(form->frameGeometry()),
                     qPrintable(QStringLiteral("%1,%2 %3x%4")
                                    .arg(form->frameGeometry().x())
                                    .arg(form->frameGeometry().y())
                                    .arg(form->frameGeometry().width())
                                    .arg(form->frameGeometry().height())));
        form->FormDestroy();
    }

    void previewOuterSizeAndTitles()
    {
        QTemporaryDir dir;
        auto form = apptest::StartMainWindow(dir.path());
        TPreForm preview(form.get());
        QImage picture(1280, 960, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        preview.SetPicture(picture);
        preview.show();
        QTRY_VERIFY_WITH_TIMEOUT(Decorated(preview), 5000);
        QTRY_COMPARE(preview.frameGeometry().size(), QSize(332, 290));
        const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY((preview.frameGeometry().center() - centre).manhattanLength() <= 2);
        QCOMPARE(WindowManagerTitle(preview), QStringLiteral("プレビュー"));
        preview.hide();

        for (QWidget *dialog : {static_cast<QWidget *>(AboutBox), static_cast<QWidget *>(FolderDlg)}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QCOMPARE(WindowManagerTitle(*dialog), dialog->windowTitle());
            dialog->hide();
        }
        QCOMPARE(AboutBox->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
        form->FormDestroy();
    }
};

QTEST_MAIN(WindowFramesUnderOpenbox)
#include "WindowFramesUnderOpenbox.moc"
