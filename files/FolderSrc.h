// TFolderDlg: the folder chooser, the one place where a destination folder
// is picked (conversion, copy, move), and ChooseDestinationFolder, the
// sequence through which those commands use it.
#pragma once

#include "platform/ModalExec.h"
#include "settings/RegUnit.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class TFileListBox;
class TFolderTreeViewEx;

class TFolderDlg : public QDialog, public ModalExec<TFolderDlg> {
    Q_OBJECT

public:
    explicit TFolderDlg(QWidget *parent = nullptr);

    QFrame *PanelFld = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *EditFld = nullptr; // the folder text: the dialog's result with OK
    QSplitter *Splitter1 = nullptr;
    TFolderTreeViewEx *FolderTreeViewEx1 = nullptr;
    TFileListBox *FileListBox1 = nullptr;
    QFrame *PanelOK = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The path last delivered by the tree (change or double-click); kept
    // from one use to the next.
    QString ChosenFolder;

    void FormShow();
    void FolderTreeViewEx1Change(const QString &folderName);
    void FolderTreeViewEx1DblClick(const QString &folderName);
    void FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers shift);
    // The existence check; resets the result (the dialog stays open) when the
    // folder text names no existing folder.
    void OKBtnClick();

    // ShowModal() (ModalExec) gives 1 (OK) or 2 (Cancel).

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void pointFileListAtChosenFolder();
};

extern TFolderDlg *FolderDlg;

// Proposes the options' folder rememberedFolder (ConvDir, CopyDir or MoveDir;
// listedFolder when it names no existing folder, in memory only), shows
// FolderDlg and, when confirmed, sets that option to the folder text and saves
// it, keeping the other options as stored. True when confirmed; the
// destination folder is then FolderDlg's folder text.
bool ChooseDestinationFolder(QString UOption::*rememberedFolder, const QString &listedFolder);
