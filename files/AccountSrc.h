// TAccountDlg: the account of a run (conversion, copy, move, delete) that
// skipped, failed or left pictures: the counts, why it stopped, and one row
// per picture with its outcome, reason and file; its text can be copied.
#pragma once

#include "widgets/ModalExec.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class RunAccount;

class TAccountDlg : public QDialog, public ModalExec<TAccountDlg> {
    Q_OBJECT

public:
    explicit TAccountDlg(QWidget *parent = nullptr);

    QLabel *LabelCounts = nullptr;
    QLabel *LabelStop = nullptr;       // "中断: <reason>", hidden when the run went to its end
    QTableWidget *TableRows = nullptr; // picture, outcome, reason, file
    QPushButton *ButtonCopy = nullptr; // "ｺﾋﾟｰ(&C)": the whole account to the clipboard
    QPushButton *OKBtn = nullptr;

    // Fills the window from the account; the caption names its command ("変換の結果").
    void ShowAccount(const RunAccount &account);
    // The text ButtonCopy puts on the clipboard.
    const QString &AccountText() const { return text_; }

    // ShowModal() (ModalExec) gives 1 (OK).

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void copySelectedRows();
    QString text_;
};
