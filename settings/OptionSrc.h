// The options dialog "動作環境": the switches of the options.
#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

class TOptionDlg : public QDialog {
    Q_OBJECT

public:
    explicit TOptionDlg(QWidget *parent = nullptr);

    QCheckBox *CheckBoxThumb;
    QCheckBox *CheckBoxDate;
    QCheckBox *CheckBoxExist;
    QCheckBox *CheckBoxConvSingle;
    QCheckBox *CheckBoxTrash;
    QPushButton *OKBtn;
    QPushButton *CancelBtn;
    QPushButton *ButtonHelp;

    // Shows the dialog modally and returns its modal result (mrOk, mrCancel).
    int ShowModal();

public slots:
    void OKBtnClick();
    void ButtonHelpClick();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Esc: Cancel

private:
    void FormShow();
};

extern TOptionDlg *OptionDlg;
