// TSetCnvSDlg: the per-file conversion settings dialog. Shows one picture
// (thumbnail and name) with the settings of its profile and lets the user
// change them, and the output name, for that picture only.
#pragma once

#include "widgets/ModalExec.h"
#include "settings/RegUnit.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The dialog's results beyond OK (1) and stop (2).
inline constexpr int kResultAll = 6; // "以降全て(&A)": these settings for this and every later picture

class TSetCnvSDlg : public QDialog, public ModalExec<TSetCnvSDlg> {
    Q_OBJECT

public:
    explicit TSetCnvSDlg(QWidget *parent = nullptr);

    // The settings of the one picture: filled by the caller before showing,
    // read back after results 1 and 6. Its Fname is never touched here.
    UDefSub Profile;

    QLabel *Image1 = nullptr;
    QLabel *Label0Name = nullptr;
    QLineEdit *Edit0Fname = nullptr;
    QPushButton *ButtonAll = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *ButtonHelp = nullptr;

    void FormShow();
    // Handler of OKBtn and ButtonAll; runs after the result is set. A factor
    // that is not a number resets it: the dialog stays open on that field.
    void OKBtnClick();

    // ShowModal() (ModalExec) gives 1, 6 or 2.

protected:
    void showEvent(QShowEvent *event) override;
    // "中止", Esc and the close box give the result 2.
    void reject() override;

private:
    void confirm(int result);
};

extern TSetCnvSDlg *SetCnvSDlg;
