// TReplaceDlg: the replace question of conversions, copies and moves. The
// fixed question, the file's path, the size and date of the file there and
// of the one that would replace it, and the answers the request offers. It
// opens beside the progress dialog, never over it.
#pragma once

#include "files/ReplaceQuestion.h"
#include "widgets/ModalExec.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TReplaceDlg : public QDialog, public ModalExec<TReplaceDlg> {
    Q_OBJECT

public:
    explicit TReplaceDlg(QWidget *parent = nullptr);

    QLabel *Image1 = nullptr;        // the question icon
    QLabel *LabelQuestion = nullptr; // "ファイルが既にあります。置き換えますか？"
    QLabel *LabelFile = nullptr;     // the destination's full path (its middle left out when too long)
    QLabel *LabelExisting = nullptr; // "置き換えられるﾌｧｲﾙ: 12,345 ﾊﾞｲﾄ 1998/03/05 09:07"
    QLabel *LabelIncoming = nullptr; // "書き込むﾌｧｲﾙ: ..." (copy and move)
    QPushButton *YesBtn = nullptr;
    QPushButton *NoBtn = nullptr;
    QPushButton *YesToAllBtn = nullptr;
    QPushButton *NoToAllBtn = nullptr;
    QPushButton *StopBtn = nullptr;

    void SetRequest(const ReplaceRequest &request);
    // The button pressed; Esc and the close box: stop when it is offered, else no.
    ReplaceAnswer Answer() const { return answer_; }

    // ShowModal() (ModalExec); then Answer().

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void answer(ReplaceAnswer answer);
    ReplaceAnswer escapeAnswer_ = ReplaceAnswer::Stop;
    ReplaceAnswer answer_ = ReplaceAnswer::Stop;
};

// A line of facts: "<label>: 12,345 ﾊﾞｲﾄ 1998/03/05 09:07"; the parts that are
// unknown are left out, and nothing at all when both are.
QString ReplaceFactsLine(const QString &label, const FileFacts &facts);

// Moves window (already sized) off the visible progress dialog (the top-level
// widget named "ExecDlg"): below it on the screen, else above, else beside;
// centred on the screen when none is shown.
void PlaceClearOfProgressDialog(QWidget *window);
