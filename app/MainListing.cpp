// The picture list of the main window: listing a folder, the rows as the
// commands read them, the three views and the folder tree's events.
#include "app/MainSrc.h"

#include "app/PictureRowText.h"
#include "picture/DCSubSrc.h"
#include "platform/FileNameBytes.h"
#include "platform/FolderTreeViewEx.h"
#include "platform/KdcFileScan.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeView>
#include <exception>

namespace {

// The thumbnail bitmap as the 14454 bytes of a BMP file, decoded in memory.
QImage ThumbnailImage(const BitmapFileHeader &fileHeader, const BitmapInfoHeader &infoHeader, const uint8_t *pixels)
{
    QImage image;
    image.loadFromData(BmpFileImage(fileHeader, infoHeader, pixels, DC_THUMB_BYTES), "BMP");
    return image;
}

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
    if (listing_) return; // one listing at a time
    BusyGuard busy(*this);
    listing_ = true;
    struct ListingEnd {
        bool &flag;
        ~ListingEnd() { flag = false; }
    } listingEnd{listing_};

    // Odd bytes of the path as U+FFFD, not as the "?" a title would get.
    setWindowTitle(QStringLiteral("Pictarn - ") + FileNameShown(ListedFolder));
    SetStatusText(QStringLiteral("ファイル一覧読み込み中"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ListViewAll->Model()->Clear();
    ImageListThumb->Clear();
    repaint();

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
                }
            }
        }
    } catch (const std::exception &error) {
        ListViewAll->FitDataColumns();
        QApplication::restoreOverrideCursor();
        SetStatusText(QStringLiteral("Ready"));
        ShowException(error);
        return;
    }
    ListViewAll->FitDataColumns();
    QApplication::restoreOverrideCursor();
    SetStatusText(QStringLiteral("Ready"));
}

void TFormMain::AddPictureRow(const QString &path)
{
    DCPictInfo pictInfo{};
    DCShotInfo shotInfo{};
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    if (!ReadPictureInfo(path, pictInfo, shotInfo, fileHeader, infoHeader)) {
        ReleaseThumbnail(pictInfo);
        return;
    }
    struct ThumbnailRelease {
        DCPictInfo &info;
        ~ThumbnailRelease() { ReleaseThumbnail(info); }
    } release{pictInfo};

    PictureRow row;
    row.imageIndex = ImageListThumb->Add(ThumbnailImage(fileHeader, infoHeader, pictInfo.Thumbnail));
    row.caption = PictureCaption(shotInfo);
    row.subItems = {path,
                    ShotDateTimeText(pictInfo),
                    QualityText(shotInfo.Quality),
                    ShutterSpeedText(shotInfo.ShutterSpeed),
                    ApertureText(shotInfo.Aperture),
                    FlashText(shotInfo.FlashFired)};
    ListViewAll->Model()->AddRow(std::move(row));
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

void TFormMain::FolderTreeViewEx1DblClick(const QString &folderName)
{
    if (IsBusy()) return;
    SelectedFolder = folderName;
    ListedFolder = folderName;
    DirectoryInChange(this);
}

void TFormMain::RefreshClick()
{
    FolderTreeViewEx1->RefreshExpanded();
    // As a double-click: not while a command uses the list.
    if (!IsBusy()) DirectoryInChange(this);
}

void TFormMain::FolderTreeViewEx1KeyPress(int &key)
{
    if (key == 13) key = 0;
}

void TFormMain::FolderTreeViewEx1KeyUp(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
    if (IsBusy()) return;
    ListedFolder = SelectedFolder;
    DirectoryInChange(this);
}
