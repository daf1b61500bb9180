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
    // Runs after the result is already OK. A factor that is not a number
    // resets the result (the dialog stays open on that tab and field, with
    // the message) and changes no profile.
    void OKBtnClick();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Cancel, Esc and the close box all give the result 2.
    void reject() override;
};

extern TSetCnvDlg *SetCnvDlg;
