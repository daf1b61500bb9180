// The picture list of the main window: listing a folder, the rows as the
// commands read them, the three views and the folder tree's events.
#include "app/MainSrc.h"

#include "app/LeftOutSrc.h"
#include "app/ListingNotice.h"
#include "app/PictureRowText.h"
#include "picture/DCSubSrc.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "widgets/FolderTreeViewEx.h"
#include "disk/KdcFileScan.h"
#include "base/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <exception>

namespace {

// The window handles its pending input after every fifth file, but the list
// is laid out and repainted (its columns sized to the rows so far) at the
// first of these and then at most every kPaintInterval: doing it 200 times
// would cost more than reading a thousand files.
class ListPaintThrottle {
public:
    static constexpr int kPaintInterval = 100; // ms

    explicit ListPaintThrottle(TListViewAll &list) : list_(list)
    {
        list_.HoldPainting(true);
        clock_.start();
    }
    ~ListPaintThrottle() { list_.HoldPainting(false); }

    void BeforePendingInput()
    {
        paintNow_ = first_ || clock_.elapsed() >= kPaintInterval;
        first_ = false;
        list_.HoldPainting(!paintNow_);
    }
    void AfterPendingInput()
    {
        if (paintNow_) clock_.restart();
    }

private:
    TListViewAll &list_;
    QElapsedTimer clock_;
    bool paintNow_ = false;
    bool first_ = true;
};

} // namespace

// ------------------------------------------------------------ rows

int TFormMain::RowCount() const { return ListViewAll->Model()->rowCount(); }
bool TFormMain::RowSelected(int row) const { return ListViewAll->IsRowSelected(row); }
QString TFormMain::RowCaption(int row) const { return ListViewAll->Model()->Row(row).caption; }

QString TFormMain::RowSubItem(int row, int index) const
{
    if (index < 0 || index >= 6) return {};
    return ListViewAll->Model()->Row(row).subItems[size_t(index)];
}

int TFormMain::RowImageIndex(int row) const { return ListViewAll->Model()->Row(row).imageIndex; }
QImage TFormMain::RowThumbnail(int row) const { return ImageListThumb->Image(RowImageIndex(row)); }

// ------------------------------------------------------------ listing

void TFormMain::DirectoryInChange(QObject *)
{
    // A listing running below this call (this one was asked for from its
    // pending input) sees the newer number and ends without another word.
    const unsigned generation = ++listingGeneration_;
    const auto superseded = [this, generation] { return generation != listingGeneration_; };
    listingStop_ = false;
    BusyGuard busy(*this);
    struct ListingDepth {
        TFormMain &form;
        explicit ListingDepth(TFormMain &f) : form(f)
        {
            if (++form.listingDepth_ == 1) form.StopListingAction->setEnabled(true);
        }
        ~ListingDepth()
        {
            if (--form.listingDepth_ > 0) return;
            form.StopListingAction->setEnabled(false);
            form.listingStop_ = false;
        }
    } depth(*this);

    // Odd bytes of the path as U+FFFD, not as the "?" a title would get.
    setWindowTitle(QStringLiteral("Pictarn - ") + FileNameShown(ListedFolder));
    SetStatusText(tr("ファイル一覧読み込み中"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct WaitCursor {
        bool on = true;
        void end()
        {
            if (on) QApplication::restoreOverrideCursor();
            on = false;
        }
        ~WaitCursor() { end(); }
    } waitCursor;
    ListViewAll->Model()->Clear();
    ImageListThumb->Clear();
    leftOut_.clear();
    folderProblem_.clear();
    folderPartlyRead_ = false;
    listingStopped_ = false;
    ListingNotice->Show({}, false);
    repaint();

    const auto finish = [&] {
        ListViewAll->FitDataColumns();
        waitCursor.end();
        SetStatusText(QStringLiteral("Ready"));
        ListingNotice->Show(ListingNoticeText(listingStopped_, folderProblem_, folderPartlyRead_, leftOut_.size()),
                            !leftOut_.empty());
    };
    try {
        // An empty folder name (nothing selected yet) lists nothing.
        if (!ListedFolder.isEmpty()) {
            const QString prefix = ListedFolder.endsWith(QLatin1Char('/')) ? ListedFolder : ListedFolder + QLatin1Char('/');
            KdcFileScan files(prefix);
            ListPaintThrottle throttle(*ListViewAll);
            int count = 0;
            while (const std::optional<QString> path = files.next()) {
                AddPictureRow(*path);
                if (++count % 5 == 0) {
                    throttle.BeforePendingInput();
                    QCoreApplication::processEvents();
                    throttle.AfterPendingInput();
                    if (superseded()) return;
                    if (listingStop_) {
                        listingStopped_ = true;
                        break;
                    }
                }
            }
            if (files.error() != 0) {
                folderProblem_ = SystemErrorText(files.error());
                folderPartlyRead_ = count > 0;
            }
        }
    } catch (const std::exception &error) {
        finish();
        ShowException(error);
        return;
    }
    finish();
}

void TFormMain::AddPictureRow(const QString &path)
{
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    QString reason;
    if (!TryReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader, reason)) {
        ReleaseThumbnail(pictInfo);
        leftOut_.push_back({path, reason});
        return;
    }
    struct ThumbnailRelease {
        DCPictInfo &info;
        ~ThumbnailRelease() { ReleaseThumbnail(info); }
    } release{pictInfo};

    // The thumbnail is read again from the file when its row is shown: held
    // decoded for every row, a big folder's thumbnails would cost far more
    // memory than its rows.
    PictureRow row;
    row.imageIndex = ImageListThumb->AddFile(path);
    row.caption = PictureCaption(shotInfo);
    row.subItems = {path,
                    ShotDateTimeText(pictInfo),
                    QualityText(shotInfo.Quality),
                    ShutterSpeedText(shotInfo.ShutterSpeed),
                    ApertureText(shotInfo.Aperture),
                    FlashText(shotInfo.FlashFired)};
    ListViewAll->Model()->AddRow(std::move(row));
}

void TFormMain::StopListing()
{
    if (IsListing()) listingStop_ = true;
}

bool TFormMain::CanChangeFolder() const
{
    return !closePending_ && busyCount_ == listingDepth_;
}

void TFormMain::ShowLeftOutFiles()
{
    if (leftOut_.empty()) return;
    TLeftOutDlg dialog(ListedFolder, leftOut_, this);
    dialog.ShowModal();
}

// ------------------------------------------------------------ views

void TFormMain::setViewChecks(QAction *checked)
{
    for (QAction *view : {MenuThumb, MenuReport, MenuList}) view->setChecked(view == checked);
}

void TFormMain::MenuThumbClick()
{
    ListViewAll->SetViewStyle(ListViewStyle::Icon);
    setViewChecks(MenuThumb);
}

void TFormMain::MenuReportClick()
{
    ListViewAll->SetSmallImages(false);
    ListViewAll->AutoSizeCaptionColumn();
    ListViewAll->SetViewStyle(ListViewStyle::Report);
    ListViewAll->ReportView()->viewport()->update();
    setViewChecks(MenuReport);
}

void TFormMain::MenuListClick()
{
    ListViewAll->SetSmallImages(true);
    ListViewAll->AutoSizeCaptionColumn();
    ListViewAll->SetViewStyle(ListViewStyle::Report);
    ListViewAll->ReportView()->viewport()->update();
    setViewChecks(MenuList);
}

// ------------------------------------------------------------ folder tree

void TFormMain::FolderTreeViewEx1Change(const QString &folderName)
{
    SelectedFolder = folderName;
}

// A folder chosen while a command runs is not listed: the tree goes back to
// the listed folder, so that it never shows one the list does not.
void TFormMain::refuseFolderChange()
{
    if (!ListedFolder.isEmpty()) FolderTreeViewEx1->SelectPath(ListedFolder);
}

void TFormMain::FolderTreeViewEx1DblClick(const QString &folderName)
{
    if (!CanChangeFolder()) {
        refuseFolderChange();
        return;
    }
    SelectedFolder = folderName;
    ListedFolder = folderName;
    DirectoryInChange(this);
}

void TFormMain::RefreshClick()
{
    FolderTreeViewEx1->RefreshExpanded();
    // As a double-click: not while a command uses the list.
    if (CanChangeFolder()) DirectoryInChange(this);
}

void TFormMain::FolderTreeViewEx1KeyPress(int &key)
{
    if (key == 13) key = 0;
}

void TFormMain::FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    if (!CanChangeFolder()) {
        refuseFolderChange();
        return;
    }
    ListedFolder = SelectedFolder;
    DirectoryInChange(this);
}
