// The progress dialog of a conversion or preview run: the picture being
// worked on, the progress of its development and a stop button.
#pragma once

#include <QDialog>
#include <cstdint>

class QFrame;
class QImage;
class QLabel;
class QPushButton;
class TGauge;

class TExecDlg : public QDialog {
    Q_OBJECT

public:
    // Created for one run, owned by the main window; not modal.
    explicit TExecDlg(QWidget *owner);

    QFrame *Bevel1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    TGauge *Gauge1 = nullptr;
    // Under the picture area: "3 / 12  残り約 1 分 20 秒" in a conversion run.
    QLabel *LabelCount = nullptr;
    QPushButton *CancelBtn = nullptr;

    // True while the run may go on; false once the user confirmed stopping.
    bool Running = false;

    // Starts the gauge of a new picture at 0.
    void Gauge1Reset();
    // Shows the picture being worked on: thumbnail and the row's caption.
    void ShowPicture(const QImage &thumbnail, const QString &caption);
    void ShowPicture(const QPixmap &thumbnail, const QString &caption);
    // The count line: "current / total", then the time left when known.
    void ShowCount(int current, int total, const QString &timeLeft);

public slots:
    // Asks "終了しますか？"; Yes clears Running. The dialog stays open.
    void CancelBtnClick();

protected:
    // The close box and Esc act as the stop button: a run is never left
    // without a way to stop it.
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void reject() override;
    void showEvent(QShowEvent *event) override;
};

// The current progress dialog, or null outside a run.
extern TExecDlg *ExecDlg;

// The camera library's progress callback: sets Gauge1 of the current dialog
// to the percentage (low 16 bits of the second argument), handles pending
// window messages, and returns -1 to go on or 0 once Running is false.
int32_t ConvProgressProc(int32_t context, int32_t percent, int32_t reserved1, int32_t reserved2);

// One run's progress dialog: created, made current, Running set and shown on
// construction; released (and no longer current) on destruction, also when
// the run ends by an error.
class ExecDlgSession {
public:
    explicit ExecDlgSession(QWidget *owner);
    ~ExecDlgSession();
    ExecDlgSession(const ExecDlgSession &) = delete;
    ExecDlgSession &operator=(const ExecDlgSession &) = delete;

    TExecDlg *operator->() const { return dialog_; }
    TExecDlg *get() const { return dialog_; }

private:
    TExecDlg *dialog_;
};
