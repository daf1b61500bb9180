// The files of the listed folder that the list could not show, and the
// window that names them with their reasons (copyable text).
#pragma once

#include "app/LeftOutFile.h"
#include "widgets/ModalExec.h"

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The status under the list: "3 ﾌｧｲﾙを表示できません".
QString LeftOutCountText(size_t count);
// One line per file, "name<TAB>reason", in the order the files were read.
QString LeftOutListText(const std::vector<LeftOutFile> &files);

class TLeftOutDlg : public QDialog, public ModalExec<TLeftOutDlg> {
    Q_OBJECT

public:
    // Created for one showing, owned by the main window.
    TLeftOutDlg(const QString &folder, const std::vector<LeftOutFile> &files, QWidget *owner = nullptr);

    QLabel *LabelHead = nullptr;
    QPlainTextEdit *MemoFiles = nullptr;
    QPushButton *ButtonCopy = nullptr;
    QPushButton *OKBtn = nullptr;

public slots:
    // The whole list (folder line and file lines) to the clipboard.
    void ButtonCopyClick();

protected:
    void showEvent(QShowEvent *event) override;
};
