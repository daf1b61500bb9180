/*
 * Builds and runs the folder chooser: a read-only folder text, a folder tree beside a file list,
 * and buttons to make a folder, confirm or cancel. The tree's change, double-click and Enter
 * events keep ChosenFolder. Only a double-click, Enter or a folder just made copies it into the
 * folder text, which is what OK returns. ChooseDestinationFolder fills the tree and the text from
 * a remembered option before showing the shared FolderDlg, and stores the text back when the user
 * confirms. OKBtnClick keeps the dialog open through its result when the folder text names no
 * folder and none is made.
 */
#include "files/FolderSrc.h"

#include "files/DestinationPath.h"
#include "files/MakeFolder.h"
#include "disk/FileNameBytes.h"
#include "widgets/DialogLook.h"
#include "widgets/FileListBox.h"
#include "widgets/FolderTreeViewEx.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QFrame>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QSplitter>
#include <exception>
#include <utility>

TFolderDlg *FolderDlg = nullptr;

namespace {

QFrame *panel(QWidget *parent, const char *name, QRect geometry)
{
    // A borderless frame at a fixed position; the dialog places its parts by absolute geometry,
    // not by layouts.
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::NoFrame);
    frame->setGeometry(geometry);
    return frame;
}

} // namespace

TFolderDlg::TFolderDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FolderDlg"));
    setWindowTitle(tr("ﾌｫﾙﾀﾞ選択"));
    // A dialog frame without title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    ApplyPictarnFont(this);
    // The client area is fixed at 439 by 314, and the parts below tile it exactly: a 26-pixel
    // folder row on top, then 349 pixels for the splitter and 90 for the buttons.
    SetFixedClientSize(this, 439, 314);

    PanelFld = panel(this, "PanelFld", QRect(0, 0, 439, 26));
    Label1 = new QLabel(tr("ﾌｫﾙﾀﾞ(&F)"), PanelFld);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 4, 54, 16);
    EditFld = new QLineEdit(PanelFld);
    EditFld->setObjectName(QStringLiteral("EditFld"));
    EditFld->setGeometry(64, 2, 281, 20);
    // Read-only, so the folder text changes only through the tree, a new folder or the caller.
    EditFld->setReadOnly(true);
    // The label's &F moves the focus to the text field.
    Label1->setBuddy(EditFld);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setGeometry(0, 26, 349, 288);
    Splitter1->setHandleWidth(3);
    // Neither pane can be dragged shut.
    Splitter1->setChildrenCollapsible(false);
    FolderTreeViewEx1 = new TFolderTreeViewEx(Splitter1);
    FolderTreeViewEx1->setObjectName(QStringLiteral("FolderTreeViewEx1"));
    FolderTreeViewEx1->setIndentation(19);
    FolderTreeViewEx1->setBackgroundRole(QPalette::Base);
    FileListBox1 = new TFileListBox(Splitter1);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    // 209 pixels for the tree, 137 for the list and the 3-pixel handle fill the splitter's 349.
    Splitter1->setSizes({209, 349 - 209 - 3});

    PanelOK = panel(this, "PanelOK", QRect(349, 26, 90, 288));
    NewFolderBtn = new QPushButton(tr("新しいﾌｫﾙﾀﾞ(&N)"), PanelOK);
    NewFolderBtn->setObjectName(QStringLiteral("NewFolderBtn"));
    NewFolderBtn->setGeometry(4, 194, 82, 25);
    // None of the buttons is auto-default, so a focused button never becomes the dialog's default
    // for Enter.
    NewFolderBtn->setAutoDefault(false);
    OKBtn = new QPushButton(tr("OK(&O)"), PanelOK);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(7, 224, 75, 25);
    OKBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(tr("ｷｬﾝｾﾙ"), PanelOK);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(7, 254, 75, 24);
    CancelBtn->setAutoDefault(false);

    // Tab cycles through the text, new folder, OK, cancel and the tree.
    setTabOrder(EditFld, NewFolderBtn);
    setTabOrder(NewFolderBtn, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, FolderTreeViewEx1);

    connect(FolderTreeViewEx1, &TFolderTreeViewEx::Change, this, &TFolderDlg::FolderTreeViewEx1Change);
    connect(FolderTreeViewEx1, &TFolderTreeViewEx::DblClick, this, &TFolderDlg::FolderTreeViewEx1DblClick);
    connect(FolderTreeViewEx1, &TFolderTreeViewEx::KeyUp, this, &TFolderDlg::FolderTreeViewEx1KeyUp);
    // F5 reads the tree's expanded folders and the listed files again.
    auto *refresh = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(refresh, &QShortcut::activated, this, [this] {
        FolderTreeViewEx1->RefreshExpanded();
        // With no folder listed yet there is nothing to read again.
        if (FileListBox1->Directory().isEmpty()) return;
        try {
            FileListBox1->SetDirectory(FileListBox1->Directory());
        } catch (const std::exception &error) {
            ShowException(error);
        }
    });
    connect(NewFolderBtn, &QPushButton::clicked, this, &TFolderDlg::NewFolderBtnClick);
    // OK goes through RunConfirmButton with mrOk and OKBtnClick; OKBtnClick refuses the close by
    // setting the result to mrNone.
    connect(OKBtn, &QPushButton::clicked, this, [this] { RunConfirmButton(this, mrOk, [this] { OKBtnClick(); }); });
    // Cancel closes with mrCancel and leaves the folder text as it is.
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFolderDlg::FormShow()
{
    // Every file is listed, whatever its extension; the mask is set again on each show.
    FileListBox1->SetMask(QStringLiteral("*.*"));
    // The file list follows the ChosenFolder kept from the last use; before any tree choice, the
    // list is left as it is.
    if (!ChosenFolder.isEmpty()) pointFileListAtChosenFolder();
    FolderTreeViewEx1->setFocus();
}

void TFolderDlg::FolderTreeViewEx1Change(const QString &folderName)
{
    // A plain selection change only records the folder. The folder text, and so the result, stays
    // until a double-click, Enter or a new folder.
    ChosenFolder = folderName;
}

void TFolderDlg::FolderTreeViewEx1DblClick(const QString &folderName)
{
    ChosenFolder = folderName;
    EditFld->setText(ChosenFolder);
    pointFileListAtChosenFolder();
}

void TFolderDlg::FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers)
{
    // Enter, whichever of the two keys, with any modifiers.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    EditFld->setText(ChosenFolder);
    pointFileListAtChosenFolder();
}

void TFolderDlg::pointFileListAtChosenFolder()
{
    // A folder removed meanwhile is reported; the dialog goes on.
    try {
        FileListBox1->SetDirectory(ChosenFolder);
    } catch (const std::exception &error) {
        ShowException(error);
    }
}

void TFolderDlg::NewFolderBtnClick()
{
    // Inside the folder selected in the tree; before any, the folder text.
    const QString parent = ChosenFolder.isEmpty() ? EditFld->text() : ChosenFolder;
    // The parent must already exist; a folder text that names a missing folder is refused here
    // rather than made.
    if (!IsExistingFolder(parent)) {
        MessageDlg(tr("ﾌｫﾙﾀﾞが選ばれていません。ﾂﾘｰでﾌｫﾙﾀﾞを選んでください"), MsgType::Error, mbOK);
        return;
    }
    QInputDialog ask(this);
    ask.setObjectName(QStringLiteral("NewFolderNameDlg"));
    ask.setWindowTitle(tr("新しいﾌｫﾙﾀﾞ"));
    ask.setLabelText(tr("%1 に作るﾌｫﾙﾀﾞの名前(&N):").arg(FileNameShown(parent)));
    //: The name proposed for a new folder
    ask.setTextValue(tr("新しいﾌｫﾙﾀﾞ", "name"));
    ask.setOkButtonText(tr("OK"));
    ask.setCancelButtonText(tr("ｷｬﾝｾﾙ"));
    // If the user cancels the name prompt, nothing is made.
    if (ask.exec() != QDialog::Accepted) return;
    const QString name = ask.textValue();
    // The name is checked before any file-system call: an empty name, a "/", "." and ".." are
    // refused.
    if (const QString problem = NewFolderNameProblem(name); !problem.isEmpty()) {
        MessageDlg(problem, MsgType::Error, mbOK);
        return;
    }
    const QString folder = DestinationPath(parent, name);
    // Only one level is made, since the parent is known to exist. 0 is success; any other value is
    // an errno for the message.
    if (const int error = MakeFolder(folder)) {
        MessageDlg(MakeFolderFailureText(folder, error), MsgType::Error, mbOK);
        return;
    }
    takeMadeFolder(folder);
}

void TFolderDlg::OKBtnClick()
{
    const QString folder = EditFld->text();
    // An existing folder leaves the result as the confirm path set it, so the dialog closes with
    // OK.
    if (IsExistingFolder(folder)) return;
    // mrNone is set first, so each early return below (a No, or a failed make) leaves the dialog
    // open.
    setResult(mrNone);
    if (MessageDlg(tr("ディレクトリが存在しません。作成しますか？"), MsgType::Confirmation, mbYesNo) != mrYes)
        return;
    // Missing parents are made too: with only /a existing, /a/b/c makes /a/b and then /a/b/c.
    if (const int error = MakeFolderWithParents(folder)) {
        MessageDlg(MakeFolderFailureText(folder, error), MsgType::Error, mbOK);
        return;
    }
    takeMadeFolder(folder);
    // The result becomes OK only after the folder exists.
    setResult(mrOk);
}

void TFolderDlg::takeMadeFolder(const QString &folder)
{
    // The tree first reads its expanded branches again, so the new folder is there to select.
    FolderTreeViewEx1->RefreshExpanded();
    FolderTreeViewEx1->SelectPath(folder); // its change event sets the chosen folder
    // Set here as well, so ChosenFolder holds the new folder even if SelectPath causes no change.
    ChosenFolder = folder;
    EditFld->setText(folder);
    pointFileListAtChosenFolder();
}

void TFolderDlg::showEvent(QShowEvent *event)
{
    // Spontaneous shows come from the window system, such as a restore; only a show by the program
    // centres the dialog and resets its file list.
    if (!event->spontaneous()) {
        CentreOnScreen(this);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TFolderDlg::reject()
{
    // Escape and the window's close give mrCancel, the same as the Cancel button.
    done(mrCancel);
}

bool ChooseDestinationFolder(QString UOption::*rememberedOption, const QString &listedFolder)
{
    // A reference into Options: the chosen option itself is read here and, on OK, written.
    QString &rememberedFolder = Options.*rememberedOption;
    // A remembered folder that no longer exists is replaced in memory by the listed folder;
    // nothing is saved unless the user confirms.
    if (!IsExistingFolder(rememberedFolder)) rememberedFolder = listedFolder;
    // The dialog is reused: branches left expanded may hold folders made since.
    FolderDlg->FolderTreeViewEx1->RefreshExpanded();
    // The tree selection and the folder text both start at the remembered folder, so OK without
    // any choice returns it.
    FolderDlg->FolderTreeViewEx1->SelectPath(rememberedFolder);
    FolderDlg->EditFld->setText(rememberedFolder);
    if (FolderDlg->ShowModal() != mrOk) return false;
    // The result is the folder text, not the tree's ChosenFolder.
    rememberedFolder = FolderDlg->EditFld->text();
    // Only this option is saved.
    SaveOptionChanging(rememberedOption);
    return true;
}
