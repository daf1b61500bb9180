#include "viewing/PreviewRun.h"

#include "conversion/ConvSSrc.h"
#include "conversion/ExecSrc.h"
#include "disk/FileNameBytes.h"
#include "widgets/Gauge.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"
#include "conversion/ReadyAtEnd.h"
#include "viewing/BitmapImage.h"
#include "viewing/PreSrc.h"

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

} // namespace

void RunPreview(PictureRows &source, const PictureDeveloper &developer)
{
    LoadConvProfiles();
    ReadyAtEnd ready(source);
    ExecDlgSession exec(source.Owner());
    QCoreApplication::processEvents();

    int perFileResult = 0;
    UDefSub profile;
    const int rowCount = source.RowCount();
    for (int row = 0; row < rowCount; ++row) {
        if (!source.RowSelected(row)) continue;
        source.SetStatusText(QStringLiteral("ファイル変換中"));
        exec->Gauge1->SetProgress(0);
        QCoreApplication::processEvents();

        const QImage thumbnail = source.RowThumbnail(row);
        const QString caption = source.RowCaption(row);
        exec->ShowPicture(thumbnail, caption);
        QCoreApplication::processEvents();

        const QString path = source.RowSubItem(row, 0);
        const int qualityClass = QualityClassFromText(source.RowSubItem(row, 2));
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

        TPreForm preview(source.Owner());
        preview.SetPicture(ImageFromBitmap(fileHeader, infoHeader, pixels.get(), size));
        pixels.reset();
        source.SetStatusText(QStringLiteral("Ready"));
        preview.ShowModal();
    }
}
