// A developer's tool, not a test: grabs the account window, the replace
// question (short and long path, with the progress dialog's place) and the
// folder chooser as pictures, offscreen, to check that no text is cut; in
// the environment's language (LANG=en_US.UTF-8 for English), as the program.
//   files_screens <output-folder>
#include "files/AccountSrc.h"
#include "files/FolderSrc.h"
#include "files/ReplaceSrc.h"
#include "files/RunAccount.h"
#include "base/Language.h"
#include "widgets/AppFont.h"
#include "widgets/DialogLook.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

// Set once by main() before any call to save().
QString outFolder;

// Shows the window and processes events so it is laid out and painted. It then writes the window's
// own contents, without a frame, to <outFolder>/<name>.png.
void save(QWidget &window, const QString &name)
{
    window.show();
    QApplication::processEvents();
    window.grab().save(outFolder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Translations come first, so every window below is built in the environment's language.
    InstallTranslations(LanguageOfEnvironment()); // LANG=en_US.UTF-8 for the English windows
    // Exits with 2 when no output folder is given.
    if (argc < 2) return 2;
    ApplyApplicationFont();
    outFolder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(outFolder);
    // Fourteen repeats of the Japanese folder name make a path far wider than any window.
    const QString longFolder = QStringLiteral("/home/user/") +
                               QString(QStringLiteral("とても長いﾌｫﾙﾀﾞ名/")).repeated(14);

    // Rows of each kind (written, written with a note, skipped, failed) and a stop, to show the
    // full account window.
    RunAccount account(RunCommand::Convert, 9);
    account.Written(QStringLiteral("P0000001"), QStringLiteral("/home/user/out/P0000001.jpg"));
    account.Written(QStringLiteral("P0000001"), QStringLiteral("/home/user/out/P0000001-2.jpg"),
                    QStringLiteral("同じ名前を書いたので番号を付けました"));
    account.Skipped(QStringLiteral("P0000002"), QStringLiteral("/home/user/out/P0000002.jpg"),
                    QStringLiteral("置き換えませんでした"));
    account.Failed(QStringLiteral("P0000003"), longFolder + QStringLiteral("P0000003.kdc"),
                   QStringLiteral("ﾌｧｲﾙまたはﾌｫﾙﾀﾞが見つかりません"));
    account.Failed(QStringLiteral("P0000004"), QStringLiteral("/home/user/DCIM/P0000004.kdc"),
                   QStringLiteral("DC120 の画像として読めません (壊れています)"));
    account.Stopped(QStringLiteral("ﾃﾞｨｽｸの空き容量が足りません: /home/user/out"), 4);
    TAccountDlg accountDlg;
    accountDlg.ShowAccount(account);
    save(accountDlg, QStringLiteral("account-stopped"));
    accountDlg.hide();

    // A run with a single plain written file and a stop, for the account window without its table.
    RunAccount stoppedOnly(RunCommand::Copy, 5);
    stoppedOnly.Written(QStringLiteral("P0000001"), QStringLiteral("/d/P0000001.KDC"));
    stoppedOnly.Stopped(QStringLiteral("中止しました"), 4);
    TAccountDlg shortDlg;
    shortDlg.ShowAccount(stoppedOnly);
    save(shortDlg, QStringLiteral("account-no-rows"));
    shortDlg.hide();

    // Fixed dates, so pictures from different runs can be compared.
    const QDateTime there(QDate(1998, 3, 5), QTime(9, 7));
    const QDateTime incoming(QDate(1999, 1, 2), QTime(23, 59));
    TReplaceDlg replace;
    // A copy request with both files' facts and every button.
    replace.SetRequest(ReplaceRequest{
        QStringLiteral("/home/user/DCIM/P0000001.KDC"), {1234567, there}, FileFacts{1198080, incoming}, true, true});
    save(replace, QStringLiteral("replace-copy"));
    replace.hide();
    // A long path with no incoming file (std::nullopt) and without the all-buttons.
    replace.SetRequest(
        ReplaceRequest{longFolder + QStringLiteral("P0000003.jpg"), {345678, there}, std::nullopt, false, true});
    save(replace, QStringLiteral("replace-long-path"));

    // The question beside a progress dialog, drawn as the screen would show them.
    QDialog progress;
    // Given the object name that the placement test also uses for the progress dialog, and the
    // same fixed size.
    progress.setObjectName(QStringLiteral("ExecDlg"));
    progress.setWindowTitle(QStringLiteral("変換中"));
    progress.setFixedSize(199, 178);
    CentreOnScreen(&progress);
    progress.show();
    // Hidden and shown again, so the question is placed anew now that the progress dialog is
    // visible.
    replace.hide();
    replace.show();
    QApplication::processEvents();
    QPixmap screen(QGuiApplication::primaryScreen()->size());
    // The offscreen platform has no screen to grab. A plain backdrop is filled instead, and both
    // windows are painted at their own positions without frames.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        screen.fill(Qt::darkCyan);
        QPainter painter(&screen);
        painter.drawPixmap(progress.pos(), progress.grab());
        painter.drawPixmap(replace.pos(), replace.grab());
    } else {
        // On a real display (under a window manager): the screen itself, frames included.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500) QApplication::processEvents(QEventLoop::AllEvents, 50);
        screen = QGuiApplication::primaryScreen()->grabWindow(0);
    }
    screen.save(outFolder + QStringLiteral("/replace-beside-progress.png"));
    replace.hide();
    progress.hide();

    // The folder chooser with a short path in its text.
    TFolderDlg folder;
    folder.EditFld->setText(QStringLiteral("/home/user/out"));
    save(folder, QStringLiteral("folder-chooser"));
    return 0;
}
