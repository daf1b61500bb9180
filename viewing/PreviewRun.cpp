#include "viewing/PreviewRun.h"

#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "disk/FileNameBytes.h"
#include "widgets/Gauge.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"
#include "conversion/ReadyAtEnd.h"
#include "viewing/BitmapImage.h"
#include "viewing/PrePlacement.h"
#include "viewing/PreSrc.h"
#include "viewing/PreviewPictures.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

namespace {

// The per-file dialog's output-format and file-name groups are hidden while a
// preview shows it, and shown again afterwards, also after a failure.
class PreviewGroupsHidden {
public:
    explicit PreviewGroupsHidden(TSetCnvSDlg &dialog)
        : groups_{dialog.findChild<QWidget *>(QStringLiteral("GroupBox0Out")),
                  dialog.findChild<QWidget *>(QStringLiteral("GroupBox0Fname"))}
    {
        for (QWidget *group : groups_)
            if (group) group->hide();
    }
    ~PreviewGroupsHidden()
    {
        for (QWidget *group : groups_)
            if (group) group->show();
    }
    PreviewGroupsHidden(const PreviewGroupsHidden &) = delete;
    PreviewGroupsHidden &operator=(const PreviewGroupsHidden &) = delete;

private:
    QWidget *groups_[2];
};

int askPerFileProfile(UDefSub &profile, const QImage &thumbnail, const QString &caption)
{
    TSetCnvSDlg &dialog = *SetCnvSDlg;
    dialog.Profile = profile;
    dialog.Image1->setPixmap(QPixmap::fromImage(thumbnail));
    dialog.Label0Name->setText(caption);
    int result;
    {
        PreviewGroupsHidden hidden(dialog);
        result = dialog.ShowModal();
    }
    if (result != mrCancel) profile = dialog.Profile;
    return result;
}

// A row of the list as the run takes it when it begins.
struct TakenRow {
    QString caption;
    QString path;
    int qualityClass;
    bool selected;
};

std::vector<TakenRow> TakeRows(const PictureRows &source)
{
    std::vector<TakenRow> rows;
    const int rowCount = source.RowCount();
    rows.reserve(size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        rows.push_back({source.RowCaption(row), source.RowSubItem(row, 0),
                        QualityClassFromText(source.RowSubItem(row, 2)), source.RowSelected(row)});
    return rows;
}

// What the window steps through: every row, developed with its class's
// profile, or with the run's one after "以降全て(&A)"; the row shown first
// with the profile it was developed with.
std::vector<PreviewEntry> EntriesOf(const std::vector<TakenRow> &rows, int shown, const UDefSub &profile,
                                    bool sameForAll)
{
    std::vector<PreviewEntry> entries;
    entries.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        const bool runs = sameForAll || int(row) == shown;
        entries.push_back(
            {int(row), rows[row].caption, rows[row].path, runs ? profile : ConvProfiles[rows[row].qualityClass]});
    }
    return entries;
}

// Shows the developed picture of row in a modal preview window that steps
// through the list, placed and zoomed as the last one was left.
void ShowPreview(PictureRows &source, const std::vector<TakenRow> &rows, int row, const UDefSub &profile,
                 bool sameForAll, const QImage &picture, const PreviewDevelopFunction &stepDevelop)
{
    TPreForm preview(source.Owner());
    LoadPreviewWindow(preview);
    PreviewDevelopThread queue(stepDevelop);
    PreviewPictures pictures(EntriesOf(rows, row, profile, sameForAll), row, picture, queue);
    pictures.Moved = [&source](int listRow) { source.SetCurrentRow(listRow); };
    preview.SetPictures(pictures);
    preview.ShowModal();
    SavePreviewWindow(preview);
}

} // namespace

void RunPreview(PictureRows &source, const PictureDeveloper &developer, const PreviewDevelopFunction &stepDevelop)
{
    LoadConvProfiles();
    ReadyAtEnd ready(source);
    ExecDlgSession exec(source.Owner());
    QCoreApplication::processEvents();

    int perFileResult = 0;
    UDefSub profile;
    const std::vector<TakenRow> rows = TakeRows(source);
    for (int row = 0; row < int(rows.size()); ++row) {
        if (!rows[size_t(row)].selected) continue;
        source.SetStatusText(QCoreApplication::translate("PreviewRun", "ファイル変換中"));
        exec->Gauge1->SetProgress(0);
        QCoreApplication::processEvents();

        const QImage thumbnail = source.RowThumbnail(row);
        const QString caption = rows[size_t(row)].caption;
        exec->ShowPicture(thumbnail, caption);
        QCoreApplication::processEvents();

        const QString path = rows[size_t(row)].path;
        const int qualityClass = rows[size_t(row)].qualityClass;
        // After "以降全て(&A)" every later picture keeps the profile last confirmed.
        if (perFileResult != kResultAll) {
            profile = ConvProfiles[qualityClass];
            if (Options.ConvSingle == 1) {
                perFileResult = askPerFileProfile(profile, thumbnail, caption);
                if (perFileResult == mrCancel) return;
            }
        }

        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        uint32_t size = 0;
        DevelopedBytes pixels;
        QString fault;
        {
            // However many library calls fail for it, a picture gets one box.
            DevelopmentFailure failure;
            try {
                pixels = developer.toBitmap(path, profile, pictInfo, shotInfo, fileHeader, infoHeader, size,
                                            ConvProgressProc);
            } catch (const PictureReadError &error) {
                fault = error.reason();
            }
            ReleaseThumbnail(pictInfo);
            if (fault.isEmpty() && (!pixels || !exec->Running)) return;
            if (failure.Failed()) fault = failure.Reason();
        }
        if (!fault.isEmpty()) {
            // Named and said in words; the next picture is previewed after it.
            MessageDlg(FileNameShown(path) + QLatin1Char('\n') + fault, MsgType::Error, mbOK);
            continue;
        }

        const QImage picture = ImageFromBitmap(fileHeader, infoHeader, pixels.get(), size);
        pixels.reset();
        source.SetStatusText(QStringLiteral("Ready"));
        ShowPreview(source, rows, row, profile, perFileResult == kResultAll, picture, stepDevelop);
    }
}
