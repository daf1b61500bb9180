// A developer's tool, not a test: shows the conversion dialogs over the main
// window, one after the other, and saves a picture of the screen for each, to
// look at them as a user does (run under a real X server), in the locale's
// language (LANG=en_US.UTF-8 for English).
//   conversion_screens <folder of pictures> <output-folder>
#include "app/MainSrc.h"
#include "app/MainWindows.h"
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/FolderSrc.h"
#include "widgets/AppFont.h"
#include "widgets/FolderTreeViewEx.h"
#include "widgets/Gauge.h"
#include "widgets/MessageBoxDialog.h"
#include "conversion/RunProgress.h"
#include "settings/RegUnit.h"
#include "base/Language.h"
#include "base/MessageBox.h"
#include "tests/support/ScreenTour.h"
#include "base/Language.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallTranslations(LanguageOfEnvironment()); // LANG=en_US.UTF-8 for the English windows
    if (argc < 3) return 2;
    InstallTranslations(LanguageOfEnvironment());
    InstallMessageBoxDialog();
    ApplyApplicationFont();
    OpenTourMainWindow(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    QTimer::singleShot(300, [] {
        LoadConvProfiles();
        ConvProfiles[2].WhiteBalance = 5;
        ConvProfiles[3].OutPutMode = 4; // DNG
        SetCnvDlg->show();
        SaveScreen(QStringLiteral("c1-settings-first-tab"));
        SetCnvDlg->PageControl1->setCurrentIndex(2);
        SaveScreen(QStringLiteral("c2-settings-standard-manual"));
        SetCnvDlg->PageControl1->setCurrentIndex(3);
        SaveScreen(QStringLiteral("c2-settings-snap-dng"));
        SetCnvDlg->hide();

        SetCnvSDlg->Profile = ConvProfiles[1];
        if (FormMain->RowCount() > 0) {
            SetCnvSDlg->Image1->setPixmap(QPixmap::fromImage(FormMain->RowThumbnail(0)));
            SetCnvSDlg->Label0Name->setText(FormMain->RowCaption(0));
        }
        SetCnvSDlg->Edit0Fname->setText(QStringLiteral("P002034"));
        SetCnvSDlg->show();
        SaveScreen(QStringLiteral("c3-per-file"));
        SetCnvSDlg->hide();

        {
            ExecDlgSession progress(FormMain);
            if (FormMain->RowCount() > 0) progress->ShowPicture(FormMain->RowThumbnail(0), FormMain->RowCaption(0));
            progress->Gauge1->SetProgress(45);
            progress->ShowCount(12, 240, TimeLeftText(700000, 1, 1)); // 11 min 40 s
            SaveScreen(QStringLiteral("c4-progress"));
        }

        FolderDlg->FolderTreeViewEx1->SelectPath(QDir::currentPath());
        FolderDlg->EditFld->setText(QDir::currentPath());
        FolderDlg->show();
        SaveScreen(QStringLiteral("c5-folder-chooser"));
        FolderDlg->hide();

        // A run as a user makes it: every picture selected, the per-file
        // dialog, replace questions and the time stamp on; the dialogs are
        // pictured and answered here.
        const QString outPath = TourOutFolder() + QStringLiteral("/converted");
        QDir().mkpath(outPath);
        Options.ConvSingle = 1;
        Options.Exist = 1;
        Options.ConvDate = 1;
        for (int row = 0; row < FormMain->RowCount(); ++row) FormMain->ListViewAll->SelectRow(row);
        TFolderDlg::SetExecHook([outPath](TFolderDlg &dlg) {
            dlg.EditFld->setText(outPath);
            dlg.OKBtn->click();
            return dlg.result();
        });
        int perFile = 0;
        TSetCnvSDlg::SetExecHook([&perFile](TSetCnvSDlg &dlg) {
            dlg.show();
            if (++perFile == 1) {
                SaveScreen(QStringLiteral("c6-run-per-file"));
                dlg.findChild<QRadioButton *>(QStringLiteral("RadioButton0O1"))->click();
                dlg.OKBtn->click();
            } else {
                dlg.ButtonAll->click();
            }
            return dlg.result();
        });
        bool pictured = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&pictured] {
            if (!pictured && ExecDlg && ExecDlg->Gauge1->Progress() >= 50) {
                pictured = true;
                QApplication::primaryScreen()->grabWindow(0).save(TourOutFolder() + QStringLiteral("/c7-run-progress.png"));
            }
        });
        poll.start();
        FormMain->MenuConvClick();
        poll.stop();
        QCoreApplication::quit();
    });
    const int result = app.exec();
    delete FormMain;
    return result;
}
