// Every window but the main window and the preview is a fixed-size dialog:
// a title and (where it has one) a close box, never a minimise or maximise
// button, and a size the user cannot change. A modal window opened while the
// progress dialog (which stays on top) is shown stays on top too, so it is
// never hidden under it.
#include "app/AboutSrc.h"
#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "conversion/SetCnvSrc.h"
#include "files/AccountSrc.h"
#include "files/FolderSrc.h"
#include "files/ReplaceSrc.h"
#include "files/RunAccount.h"
#include "base/MessageBox.h"
#include "widgets/MessageBoxDialog.h"
#include "settings/OptionSrc.h"
#include "viewing/InfoSrc.h"
#include "viewing/PreSrc.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Inspect = std::function<void(QWidget *window)>;
// Shows the window, hands it to inspect, and closes it.
using ShowWindow = std::function<void(const Inspect &inspect)>;

template <typename Window> ShowWindow Shown(std::function<Window *()> make)
{
    return [make](const Inspect &inspect) {
        std::unique_ptr<QWidget> window(make());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        inspect(window.get());
    };
}

} // namespace

Q_DECLARE_METATYPE(ShowWindow)

class DialogFramesTest : public QObject {
    Q_OBJECT

private slots:
    void fixedSizeDialogFrames_data();
    void fixedSizeDialogFrames();
    void modalWindowsOpenAboveTheProgressDialog_data();
    void modalWindowsOpenAboveTheProgressDialog();
};

void DialogFramesTest::fixedSizeDialogFrames_data()
{
    QTest::addColumn<ShowWindow>("show");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("About") << Shown<TAboutBox>([] { return new TAboutBox; }) << true;
    // These two have a dialog frame without title-bar buttons.
    QTest::newRow("options") << Shown<TOptionDlg>([] { return new TOptionDlg; }) << false;
    QTest::newRow("folder chooser") << Shown<TFolderDlg>([] { return new TFolderDlg; }) << false;
    QTest::newRow("conversion settings") << Shown<TSetCnvDlg>([] { return new TSetCnvDlg; }) << true;
    QTest::newRow("per-file settings") << Shown<TSetCnvSDlg>([] { return new TSetCnvSDlg; }) << true;
    QTest::newRow("progress") << Shown<TExecDlg>([] { return new TExecDlg(nullptr); }) << true;
    QTest::newRow("details") << Shown<TInfoForm>([] { return new TInfoForm; }) << true;
    QTest::newRow("run account") << Shown<TAccountDlg>([] {
        auto *dialog = new TAccountDlg;
        RunAccount account(RunCommand::Convert, 2);
        account.Failed(QStringLiteral("P1"), QStringLiteral("/a/P1.kdc"), QStringLiteral("ﾌｧｲﾙが見つかりません"));
        dialog->ShowAccount(account);
        return dialog;
    }) << true;
    QTest::newRow("replace dialog") << Shown<TReplaceDlg>([] {
        auto *dialog = new TReplaceDlg;
        dialog->SetRequest(ReplaceRequest{QStringLiteral("/a/P1.jpg"), {}, {}, true, true});
        return dialog;
    }) << true;
    QTest::newRow("message box") << ShowWindow([](const Inspect &inspect) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            inspect(box);
            seen = true;
            box->close();
        });
        ShowMessageBoxDialog({QStringLiteral("確認のテスト"), QStringLiteral("確認"), MsgType::Confirmation,
                              mbYes | mbNo, 0});
        QVERIFY(seen);
    }) << true;
}

void DialogFramesTest::fixedSizeDialogFrames()
{
    QFETCH(ShowWindow, show);
    QFETCH(bool, closeBox);
    show([&](QWidget *window) {
        const Qt::WindowFlags flags = window->windowFlags();
        QCOMPARE(window->windowType(), Qt::Dialog);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(bool(flags & Qt::WindowCloseButtonHint), closeBox);
        QVERIFY(!window->size().isEmpty());
        QCOMPARE(window->minimumSize(), window->size());
        QCOMPARE(window->maximumSize(), window->size());
    });
}

namespace {

void InspectModalSoon(const Inspect &inspect, bool &seen)
{
    QTimer::singleShot(0, [&inspect, &seen] {
        QWidget *window = QApplication::activeModalWidget();
        QVERIFY(window);
        inspect(window);
        seen = true;
        window->close();
    });
}

// Runs the dialog's modal loop; inspect sees it and closes it. One dialog for
// every run, as the program reuses them.
template <typename Dialog> ShowWindow ModalOf()
{
    auto dialog = std::make_shared<std::unique_ptr<Dialog>>();
    return [dialog](const Inspect &inspect) {
        if (!*dialog) *dialog = std::make_unique<Dialog>();
        bool seen = false;
        InspectModalSoon(inspect, seen);
        (*dialog)->ShowModal();
        QVERIFY(seen);
    };
}

} // namespace

void DialogFramesTest::modalWindowsOpenAboveTheProgressDialog_data()
{
    QTest::addColumn<ShowWindow>("run");
    QTest::newRow("replace question") << ShowWindow([](const Inspect &inspect) {
        bool seen = false;
        InspectModalSoon(inspect, seen);
        ShowMessageBoxDialog({QStringLiteral("上書きしますか?"), QStringLiteral("確認"), MsgType::Confirmation,
                              mbYes | mbNo, 0});
        QVERIFY(seen);
    });
    QTest::newRow("replace dialog") << ModalOf<TReplaceDlg>();
    QTest::newRow("run account") << ModalOf<TAccountDlg>();
    QTest::newRow("per-file settings") << ModalOf<TSetCnvSDlg>();
    QTest::newRow("preview") << ModalOf<TPreForm>();
}

void DialogFramesTest::modalWindowsOpenAboveTheProgressDialog()
{
    QFETCH(ShowWindow, run);
    const auto staysOnTop = [&] {
        bool onTop = false;
        run([&onTop](QWidget *window) { onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
        return onTop;
    };
    QVERIFY(!staysOnTop());
    {
        TExecDlg progress(nullptr);
        progress.show();
        QVERIFY(QTest::qWaitForWindowExposed(&progress));
        QVERIFY(staysOnTop());
    }
    // Not once the progress dialog is gone (the per-file dialog is reused).
    QVERIFY(!staysOnTop());
}

QTEST_MAIN(DialogFramesTest)
#include "DialogFramesTest.moc"
