// The main window: menus, status line, folder tree and the picture list, and
// the command handlers every command starts from.
#pragma once

#include "app/LeftOutFile.h"
#include "app/PictureList.h"

#include <QImage>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class TFolderTreeViewEx;
class TListingNotice;
class TThumbnailSizeMenu;

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFormMain(QWidget *parent = nullptr);
    ~TFormMain() override;

    // Start-up steps 2 to 14; a failure is shown by the general error box and
    // skips the remaining steps.
    void FormCreate();
    // Shutdown steps 3 to 5: close camera and driver, save the placement.
    void FormDestroy();

    // ---- Folder state ----
    QString SelectedFolder;   // last folder selected in the tree
    QString ListedFolder;     // folder whose pictures the list shows

    // ---- The picture list, as the commands use it ----
    // Rows are walked in list order: 0 .. RowCount()-1.
    int RowCount() const;
    bool RowSelected(int row) const;
    QString RowCaption(int row) const;
    // Sub-items by position: 0 full path, 1 date and time, 2 quality text,
    // 3 shutter speed, 4 aperture, 5 flash.
    QString RowSubItem(int row, int index) const;
    int RowImageIndex(int row) const;
    // The row's thumbnail, from ImageListThumb through its image index.
    QImage RowThumbnail(int row) const;

    // Empties the list and lists ListedFolder. Called while a listing runs
    // (from its pending input), it takes over: the running one stops unseen.
    // A command holding the busy guard (move, delete) may call it at its end.
    void DirectoryInChange(QObject *sender = nullptr);
    // Reads one KDC file and adds its row when it is a DC120 picture; any
    // other file goes into LeftOutFiles with its reason.
    void AddPictureRow(const QString &path);

    // What the last listing could not show, in the order read; why it could
    // not read the folder (empty when it could); whether the user stopped it.
    const std::vector<LeftOutFile> &LeftOutFiles() const { return leftOut_; }
    const QString &FolderProblem() const { return folderProblem_; }
    bool ListingStopped() const { return listingStopped_; }
    bool IsListing() const { return listingDepth_ > 0; }
    // Stops a running listing at its next pending input (Esc); its rows stay.
    void StopListing();
    // Whether another folder may be listed now: nothing runs but a listing,
    // which the new one replaces, and the window is not closing.
    bool CanChangeFolder() const;

    // Panel 0 of the status line.
    void SetStatusText(const QString &text);
    QString StatusText() const;
    // Beside the panels: what the last run did.
    void SetStatusNote(const QString &note);

    // Held by a command (listing, conversion, preview, details) while it runs:
    // the commands that read or change the list cannot start meanwhile, nor
    // a listing while anything but a listing runs. Closing the window is put
    // off until the last guard ends (a listing is stopped for it, a run with
    // a RunStop after the user agrees).
    class BusyGuard {
    public:
        explicit BusyGuard(TFormMain &form);
        ~BusyGuard();
        BusyGuard(const BusyGuard &) = delete;
        BusyGuard &operator=(const BusyGuard &) = delete;

    private:
        TFormMain &form_;
    };
    bool IsBusy() const { return busyCount_ > 0; }

    // A running command (conversion, copy, move, delete) registers how it is
    // stopped; closing the window asks the user and then calls it. Empty when
    // no such run is going on. RunStopRegistration clears it at the run's end.
    void SetRunStop(std::function<void()> stop) { runStop_ = std::move(stop); }
    const std::function<void()> &RunStop() const { return runStop_; }
    class RunStopRegistration {
    public:
        RunStopRegistration(TFormMain &form, std::function<void()> stop) : form_(form) { form_.SetRunStop(std::move(stop)); }
        ~RunStopRegistration() { form_.SetRunStop({}); }
        RunStopRegistration(const RunStopRegistration &) = delete;
        RunStopRegistration &operator=(const RunStopRegistration &) = delete;

    private:
        TFormMain &form_;
    };

    // ---- Controls, named as in the form ----
    QFrame *Panel1 = nullptr;
    TFolderTreeViewEx *FolderTreeViewEx1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    TListViewAll *ListViewAll = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *StatusPanel0 = nullptr;
    QLabel *StatusPanel1 = nullptr;
    QLabel *StatusNote = nullptr;
    TImageList *ImageListThumb = nullptr;
    // Under the list: what the last listing could not show.
    TListingNotice *ListingNotice = nullptr;

    QMenu *MenuFile = nullptr, *MenuEdit1 = nullptr, *MenuShow = nullptr, *MenuOthers = nullptr,
          *MenuHelp = nullptr;
    QAction *MenuConv = nullptr, *MenuSetup = nullptr, *MenuN1 = nullptr, *MenuExit = nullptr;
    QAction *MenuCopy1 = nullptr, *MenuMove1 = nullptr, *MenuDelete1 = nullptr;
    QAction *MenuThumb = nullptr, *MenuReport = nullptr, *MenuList = nullptr, *MenuN4 = nullptr,
            *MenuPreview1 = nullptr, *MenuDetail1 = nullptr;
    TThumbnailSizeMenu *MenuThumbSize = nullptr; // the thumbnail view's size (ThumbnailSizeMenu.h)
    QAction *MenuOption = nullptr;
    QAction *mnHelpRun = nullptr, *mnHelpHelp = nullptr, *N5 = nullptr, *MenuAbout = nullptr;

    // F5, in the whole window (no menu item): re-reads the tree's expanded
    // folders and lists the listed folder again.
    QAction *RefreshAction = nullptr;
    // Esc, in the whole window, enabled while a listing runs: StopListing.
    QAction *StopListingAction = nullptr;

    QMenu *PopupMenuSingle = nullptr;
    QAction *MenuPreview = nullptr, *MenuDetail = nullptr, *N3 = nullptr, *MenuConvS = nullptr, *N2 = nullptr,
            *MenuCopyS = nullptr, *MenuMoveS = nullptr, *MenuDeleteS = nullptr;

    // Panel1's width as the placement stores it.
    int Panel1Width() const;
    void SetPanel1Width(int width);

public slots:
    // Menu handlers. Conversion: MainConvert.cpp; preview and details:
    // MainViewing.cpp; copy, move, delete: MainFiles.cpp.
    void MenuConvClick();
    void MenuSetupClick();
    void MenuExitClick();
    void MenuCopyClick();
    void MenuMoveClick();
    void MenuDeleteClick();
    void MenuThumbClick();
    void MenuReportClick();
    void MenuListClick();
    void MenuPreviewClick();
    void MenuDetailClick();
    void MenuOptionClick();
    void mnHelpRunClick();
    void mnHelpHelpClick();
    void MenuAboutClick();
    void RefreshClick();
    // The files the last listing could not show, with their reasons.
    void ShowLeftOutFiles();

    // Folder tree handlers.
    void FolderTreeViewEx1Change(const QString &folderName);
    void FolderTreeViewEx1DblClick(const QString &folderName);
    void FolderTreeViewEx1KeyPress(int &key);
    void FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers shift);

signals:
    // The window closed (not put off by a running command): the run ends.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormShow();
    void createControls();
    void createMenus();
    void updateBusyActions();
    void setViewChecks(QAction *checked);
    void refuseFolderChange();

    int busyCount_ = 0;
    std::function<void()> runStop_;
    bool closePending_ = false;

    // Listings on the stack (one that took over runs inside the one it
    // replaced); the newest one's number; a stop asked for.
    int listingDepth_ = 0;
    unsigned listingGeneration_ = 0;
    bool listingStop_ = false;
    std::vector<LeftOutFile> leftOut_;
    QString folderProblem_;
    bool folderPartlyRead_ = false;
    bool listingStopped_ = false;
};

extern TFormMain *FormMain;
