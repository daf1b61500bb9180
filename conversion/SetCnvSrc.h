// TSetCnvDlg: the conversion settings dialog, one tab per quality class.
// Confirming it copies all four tabs into ConvProfiles; its caller stores them.
#pragma once

#include <QDialog>

class QPushButton;
class QTabWidget;
class QWidget;

class TSetCnvDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSetCnvDlg(QWidget *parent = nullptr);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet[4] = {};
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *ButtonHelp = nullptr;

    // The help topic of the dialog (F1 anywhere in it), set by FormShow.
    int DialogHelpContext = 0;

    void FormShow();
    // Runs after the result is already OK: a failure is reported and the
    // dialog still closes with OK.
    void OKBtnClick();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Cancel, Esc and the close box all give the result 2.
    void reject() override;
};

extern TSetCnvDlg *SetCnvDlg;
