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
#include "picture/PictureReadAhead.h"
#include "platform/FileNameBytes.h"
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
    // While a picture is developed, the next selected one is read and
    // unpacked: work that asks the user nothing. Questions, the per-file
    // dialog and writing stay one picture at a time, in list order; what was
    // read ahead is dropped when the run ends early.
    PictureReadAhead ahead(CameraInfo);
    const auto nextSelected = [&](int after) {
        for (int n = after + 1; n < rows; ++n)
            if (source.RowSelected(n)) return n;
        return -1;
    };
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

        const OutputFormat format = OutputFormatOf(working.OutPutMode);
        const QString destination =
            DestinationPath(folderText(), perFile.Edit0Fname->text() + OutputExtension(working.OutPutMode));

        if (!ConfirmReplace(Options.Exist, destination)) continue;

        if (const int next = nextSelected(r); next >= 0)
            ahead.Expect(FileNameBytes(source.RowSubItem(next, 0)).toStdString()); // as the developer names it

        DCPictInfo pictInfo{};
        DCShotInfo shotInfo{};
        BitmapFileHeader fileHeader;
        BitmapInfoHeader infoHeader;
        uint32_t size = 0;
        const unsigned failuresBefore = DevelopmentFailureCount();
        DevelopedBytes output;
        switch (format) {
        case OutputFormat::Bmp:
            output = developer.toBitmap(sourcePath, working, pictInfo, shotInfo, fileHeader, infoHeader, size,
                                        ConvProgressProc);
            break;
        case OutputFormat::Jpeg:
            output = developer.toJpeg(sourcePath, working, pictInfo, shotInfo, size, ConvProgressProc);
            break;
        case OutputFormat::Dng:
            output = developer.toDng(sourcePath, working, pictInfo, shotInfo, size, ConvProgressProc);
            break;
        }
        if (pictInfo.Thumbnail) ReleaseThumbnail(pictInfo);
        if (!output || !progress->Running) return; // stopped
        // A development that failed anywhere (its box was shown) writes
        // nothing: a good earlier file of that name is kept.
        if (DevelopmentFailureCount() != failuresBefore) continue;

        const std::span<const uint8_t> data(output.get(), size);
        if (format == OutputFormat::Bmp)
            WriteFileAtomically(destination, {bytesOf(fileHeader), bytesOf(infoHeader), data});
        else
            WriteFileAtomically(destination, {data});
        output.reset();

        if (Options.ConvDate == 1) StampShootingTime(destination, pictInfo);
    }
}
