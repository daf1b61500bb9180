// TFolderDlg: the folder chooser, the one place where a destination folder
// is picked (conversion, copy, move), and ChooseDestinationFolder, the
// sequence through which those commands use it.
#pragma once

#include "widgets/ModalExec.h"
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
    QPushButton *NewFolderBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The path last delivered by the tree (change or double-click); kept
    // from one use to the next.
    QString ChosenFolder;

    void FormShow();
    void FolderTreeViewEx1Change(const QString &folderName);
    void FolderTreeViewEx1DblClick(const QString &folderName);
    void FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers shift);
    // "新しいﾌｫﾙﾀﾞ(&N)": asks a name, makes that folder inside the chosen
    // folder, selects it in the tree and makes it the folder text.
    void NewFolderBtnClick();
    // The existence check: a folder text that names no existing folder is
    // made, with its missing parents, when the user agrees; otherwise, or
    // when that fails, the result is reset and the dialog stays open.
    void OKBtnClick();

    // ShowModal() (ModalExec) gives 1 (OK) or 2 (Cancel).

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void pointFileListAtChosenFolder();
    // Shows a folder just made: the tree reads its branch again and selects
    // it, and it becomes the folder text.
    void takeMadeFolder(const QString &folder);
};

extern TFolderDlg *FolderDlg;

// Proposes the options' folder rememberedFolder (ConvDir, CopyDir or MoveDir;
// listedFolder when it names no existing folder, in memory only), shows
// FolderDlg and, when confirmed, sets that option to the folder text and saves
// it, keeping the other options as stored. True when confirmed; the
// destination folder is then FolderDlg's folder text.
bool ChooseDestinationFolder(QString UOption::*rememberedFolder, const QString &listedFolder);
