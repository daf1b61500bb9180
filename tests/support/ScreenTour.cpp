/*
 * Opens the main window as the program does, with its long-lived windows, and saves whole-screen
 * pictures into the folder kept from that call. SaveScreen and TourOutFolder use that folder,
 * which stays empty until OpenTourMainWindow runs.
 */
#include "tests/support/ScreenTour.h"

#include "app/MainSrc.h"
#include "app/MainWindows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>

namespace {
QString outFolder;
} // namespace

void OpenTourMainWindow(const QString &pictureFolder, const QString &folder)
{
    outFolder = folder;
    QDir().mkpath(outFolder);
    QDir::setCurrent(pictureFolder);
    FormMain = new TFormMain;
    FormMain->FormCreate();
    CreateLongLivedWindows(FormMain);
    FormMain->show();
    FormMain->resize(760, 480);
}

QString TourOutFolder() { return outFolder; }

void SaveScreen(const QString &name)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 150) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // Window id 0 grabs the whole screen, not just the main window.
    QApplication::primaryScreen()->grabWindow(0).save(outFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
