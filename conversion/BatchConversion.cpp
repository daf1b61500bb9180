#include "conversion/BatchConversion.h"

#include "conversion/ConvSSrc.h"
#include "conversion/ConversionRules.h"
#include "conversion/ExecSrc.h"
#include "conversion/OutputFile.h"
#include "conversion/OutputName.h"
#include "conversion/ReadyAtEnd.h"
#include "conversion/ShotTimeStamp.h"
#include "files/DestinationPath.h"
#include "files/FileTransfers.h"
#include "platform/MessageBox.h"
#include "settings/RegUnit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <span>
#include <utility>

namespace {

template <typename T> std::span<const uint8_t> bytesOf(const T &header)
{
    return {reinterpret_cast<const uint8_t *>(&header), sizeof header};
}

PictureDeveloper &currentDeveloper()
{
    static PictureDeveloper developer;
    return developer;
}

} // namespace

PictureDeveloper SetConversionDeveloper(PictureDeveloper developer)
{
    return std::exchange(currentDeveloper(), std::move(developer));
}

const PictureDeveloper &ConversionDeveloper()
{
    return currentDeveloper();
}

void RunBatchConversion(PictureRows &source, const std::function<QString()> &folderText,
                        const PictureDeveloper &developer)
{
    int perFileAnswer = 0;
    LoadConvProfiles();
    source.SetStatusText(QStringLiteral("ファイル変換中"));
    ReadyAtEnd ready(source);
    QCoreApplication::processEvents();

    ExecDlgSession progress(source.Owner());
    TSetCnvSDlg &perFile = *SetCnvSDlg;
    UDefSub working;

    const int rows = source.RowCount();
    for (int r = 0; r < rows; ++r) {
        if (!source.RowSelected(r)) continue;

        progress->Gauge1Reset();
        QCoreApplication::processEvents();
        const QString caption = source.RowCaption(r);
        const QImage thumbnail = source.RowThumbnail(r);
        progress->ShowPicture(thumbnail, caption);
        QCoreApplication::processEvents();

        const QString sourcePath = source.RowSubItem(r, 0);
        const int qualityClass = QualityClassFromText(source.RowSubItem(r, 2));

        const UDefSub nameProfile = ConvProfiles[size_t(qualityClass)];
        const PictureRowTexts texts{caption, sourcePath, source.RowSubItem(r, 1)};
        perFile.Edit0Fname->setText(ExpandOutputName(nameProfile.Fname, texts));

        if (perFileAnswer != kResultAll) {
            working = ConvProfiles[size_t(qualityClass)];
            if (Options.ConvSingle == 1) {
                perFile.Profile = working;
                perFile.Image1->setPixmap(QPixmap::fromImage(thumbnail));
                perFile.Label0Name->setText(caption);
                perFileAnswer = perFile.ShowModal();
                if (perFileAnswer != mrOk && perFileAnswer != kResultAll) return; // "中止"
                working = perFile.Profile;
                ConvProfiles[size_t(qualityClass)] = working;
            }
        }

        const bool jpeg = IsJpegOutput(working.OutPutMode);
        const QString destination =
            DestinationPath(folderText(), perFile.Edit0Fname->text() + OutputExtension(working.OutPutMode));

        if (!ConfirmReplace(Options.Exist, destination)) continue;

        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        uint32_t size = 0;
        const unsigned failuresBefore = DevelopmentFailureCount();
        DevelopedBytes output =
            jpeg ? developer.toJpeg(sourcePath, working, pictInfo, shotInfo, size, ConvProgressProc)
                 : developer.toBitmap(sourcePath, working, pictInfo, shotInfo, fileHeader, infoHeader, size,
                                      ConvProgressProc);
        if (pictInfo.Thumbnail) ReleaseThumbnail(pictInfo);
        if (!output || !progress->Running) return; // stopped
        // A development that failed anywhere (its box was shown) writes
        // nothing: a good earlier file of that name is kept.
        if (DevelopmentFailureCount() != failuresBefore) continue;

        const std::span<const uint8_t> data(output.get(), size);
        if (jpeg)
            WriteFileAtomically(destination, {data});
        else
            WriteFileAtomically(destination, {bytesOf(fileHeader), bytesOf(infoHeader), data});
        output.reset();

        if (Options.ConvDate == 1) StampShootingTime(destination, pictInfo);
    }
}
