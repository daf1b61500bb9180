/*
 * Shows one conversion or preview run's progress and takes its stop request. ExecDlgSession
 * creates the dialog, publishes it in ExecDlg and sets Running. The camera library then calls
 * ConvProgressProc, which moves the gauge, lets pending events run, and reads Running to tell the
 * library whether to go on. The stop button, Esc and the close box all go through CancelBtnClick,
 * which only clears Running after a Yes. The dialog stays until the session is destroyed.
 */
#include "conversion/ExecSrc.h"

#include "conversion/RunProgress.h"
#include "widgets/DialogLook.h"
#include "widgets/Gauge.h"
#include "base/MessageBox.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TExecDlg *ExecDlg = nullptr;

TExecDlg::TExecDlg(QWidget *owner) : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ExecDlg"));
    setWindowTitle(tr("変換中"));
    ApplyPictarnFont(this);
    SetFixedClientSize(this, 199, 196);
    setModal(false);

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 185, 129);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(59, 16, 80, 60);

    // Centred on the design position's column, so names of any length stay centred.
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText); // a picture name from a file is never markup
    Label1->setGeometry(16, 88, 169, 16);

    Gauge1 = new TGauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->setGeometry(16, 112, 169, 17);

    LabelCount = new QLabel(this);
    LabelCount->setObjectName(QStringLiteral("LabelCount"));
    LabelCount->setAlignment(Qt::AlignCenter);
    LabelCount->setGeometry(8, 141, 185, 16);

    CancelBtn = new QPushButton(tr("中止"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(63, 164, 73, 24);
    // Keeps the stop button from becoming the default, so Enter does not ask to stop the run.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &TExecDlg::CancelBtnClick);
}

void TExecDlg::Gauge1Reset()
{
    Gauge1->SetProgress(0);
}

void TExecDlg::ShowPicture(const QImage &thumbnail, const QString &caption)
{
    Image1->setPixmap(QPixmap::fromImage(thumbnail));
    Label1->setText(caption);
}

void TExecDlg::ShowPicture(const QPixmap &thumbnail, const QString &caption)
{
    Image1->setPixmap(thumbnail);
    Label1->setText(caption);
}

void TExecDlg::ShowCount(int current, int total, const QString &timeLeft)
{
    QString text = ProgressCountText(current, total);
    if (!timeLeft.isEmpty()) text += QStringLiteral("  ") + timeLeft;
    LabelCount->setText(text);
}

void TExecDlg::CancelBtnClick()
{
    // Running is the only link to the run: ConvProgressProc reports it at the library's next
    // progress call.
    if (MessageDlg(tr("終了しますか？"), MsgType::Confirmation, mbYesNo) == mrYes) Running = false;
}

void TExecDlg::closeEvent(QCloseEvent *event)
{
    // Hiding it would leave a run nobody can stop; the run releases the dialog.
    event->ignore();
    // Once the run is stopped, the close box does nothing; the run ends and the session deletes
    // the dialog.
    if (Running) CancelBtn->click();
}

void TExecDlg::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Esc stops the run; Esc with a modifier goes to QDialog's own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelBtn->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TExecDlg::reject()
{
    // Reached by Esc through the dialog's own handling: the stop button's job.
    CancelBtn->click();
}

void TExecDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored, so the dialog is centred only when the program shows it.
    if (!event->spontaneous()) CentreOnScreen(this);
}

int32_t ConvProgressProc(int32_t, int32_t percent, int32_t, int32_t)
{
    TExecDlg *dialog = ExecDlg;
    // With no dialog there is nothing to stop, so the run goes on.
    if (!dialog) return -1;
    // For example, a second argument of 0x00010032 puts 0x32, that is 50 %, on the gauge.
    dialog->Gauge1->SetProgress(percent & 0xffff);
    // This is where stop clicks, Esc and the close box get handled during a long development step.
    QCoreApplication::processEvents();
    // The dialog may have gone while messages were handled.
    if (ExecDlg != dialog) return 0;
    return dialog->Running ? -1 : 0;
}

ExecDlgSession::ExecDlgSession(QWidget *owner) : dialog_(new TExecDlg(owner))
{
    ExecDlg = dialog_;
    dialog_->Running = true;
    dialog_->show();
}

ExecDlgSession::~ExecDlgSession()
{
    // Clears the global only while it still points here, so a later session's dialog stays
    // current.
    if (ExecDlg == dialog_) ExecDlg = nullptr;
    delete dialog_;
}
