/*
 * Runs the details command. After reloading profiles, it visits each selected row in order,
 * rereads that file through the given reader, and shows a modal TInfoForm. The form shows the
 * listed thumbnail and caption together with the freshly read data. HeldThumbnail releases the
 * reader's thumbnail buffer whether the row fails, is shown or ends the series. The window gets a
 * copy of the info with that pointer cleared.
 */
#include "viewing/DetailsRun.h"

#include "picture/LibraryStatusText.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"
#include "conversion/ReadyAtEnd.h"
#include "viewing/InfoSrc.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace {

// The thumbnail pixels the reader hands over, released on every path.
class HeldThumbnail {
public:
    explicit HeldThumbnail(DCPictInfo &pictInfo) : pictInfo_(pictInfo) {}
    // Runs at the end of each loop pass, including after continue, so each row's buffer is
    // released before the next read.
    ~HeldThumbnail() { ReleaseThumbnail(pictInfo_); }
    HeldThumbnail(const HeldThumbnail &) = delete;
    HeldThumbnail &operator=(const HeldThumbnail &) = delete;

private:
    DCPictInfo &pictInfo_;
};

} // namespace

void RunDetails(PictureRows &source, const PictureInfoReader &read)
{
    LoadConvProfiles();
    // Handles pending events once before the first read, so the window stays responsive.
    QCoreApplication::processEvents();
    ReadyAtEnd ready(source);

    const int rowCount = source.RowCount();
    for (int row = 0; row < rowCount; ++row) {
        if (!source.RowSelected(row)) continue;
        source.SetStatusText(QCoreApplication::translate("DetailsRun", "詳細取得中"));
        QCoreApplication::processEvents();

        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        // Declared before the read, so a failed read still releases whatever it handed over.
        HeldThumbnail held(pictInfo);
        const QString path = source.RowSubItem(row, 0);
        if (!read(path, pictInfo, shotInfo, fileHeader, infoHeader)) {
            // Changed since it was listed: said once, and the next picture follows.
            MessageDlg(FileNameShown(path) + QLatin1Char('\n') + LibraryStatusText(DC_ERR_NOT_A_PICTURE),
                       MsgType::Error, mbOK);
            continue;
        }

        TInfoForm details(source.Owner());
        // The thumbnail as listed, not the one just read.
        details.Image1->setPixmap(QPixmap::fromImage(source.RowThumbnail(row)));
        details.Label0Name->setText(source.RowCaption(row));
        QCoreApplication::processEvents();
        details.PictInfo = pictInfo;
        details.PictInfo.Thumbnail = nullptr; // the window never owns the reader's buffer
        details.ShotInfo = shotInfo;
        details.FilePath = path;

        source.SetStatusText(QStringLiteral("Ready"));
        // mrAbort comes from "中止" or Esc; returning here skips the remaining selected rows.
        if (details.ShowModal() == mrAbort) return;
    }
}
