/*
 * Runs the conversion command. RunBatchConversion freezes the selected rows into a job and hands
 * it to ConversionRun, which walks the job in order under a progress dialog. For each picture,
 * convert may ask the per-file dialog, prepares the folder, numbers a name this run already wrote,
 * asks about replacing, and develops through a PictureDeveloper while the next picture is read
 * ahead. It then writes the file and stamps its time. Each outcome goes into the RunAccount, and a
 * Stop result ends the loop. The default developer is a process-wide static that
 * SetConversionDeveloper swaps.
 */
#include "conversion/BatchConversion.h"

#include "conversion/ConvSSrc.h"
#include "conversion/ConversionRules.h"
#include "conversion/ExecSrc.h"
#include "conversion/OutputFile.h"
#include "conversion/OutputFolders.h"
#include "conversion/OutputName.h"
#include "conversion/PictureJob.h"
#include "conversion/ReadyAtEnd.h"
#include "conversion/RunNames.h"
#include "conversion/RunProgress.h"
#include "conversion/ShotTimeStamp.h"
#include "files/DestinationPath.h"
#include "files/ReplaceQuestion.h"
#include "files/RunAccount.h"
#include "picture/PictureReadAhead.h"
#include "disk/FailureText.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"
#include "settings/RegUnit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <span>
#include <utility>

namespace {

template <typename T> std::span<const uint8_t> bytesOf(const T &header)
{
    // The bytes are the header object exactly as it is laid out in memory, so a bitmap's headers
    // are written out as they are held.
    return {reinterpret_cast<const uint8_t *>(&header), sizeof header};
}

PictureDeveloper &currentDeveloper()
{
    // A function-local static, built on first use with the default members: the library developers
    // and the atomic writer.
    static PictureDeveloper developer;
    return developer;
}

QString userStopText()
{
    return QCoreApplication::translate("BatchConversion", "中止しました");
}

QString fileNameOf(const QString &path)
{
    // When there is no '/', lastIndexOf gives -1, so mid(0) keeps the whole path.
    return FileNameShown(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

// One picture developed: its bytes (null when the user stopped), and for a
// bitmap its two headers.
struct Developed {
    DevelopedBytes bytes;
    uint32_t size = 0;
    BitmapFileHeader fileHeader;
    BitmapInfoHeader infoHeader;
    DCPictInfo pictInfo{};
};

QString folderGoneText()
{
    return QCoreApplication::translate("BatchConversion", "変換先のﾌｫﾙﾀﾞが見つかりません");
}

Developed develop(const PictureDeveloper &developer, OutputFormat format, const PictureSource &path,
                  const UDefSub &profile)
{
    // Which headers are filled depends on the format: for JPEG and DNG the bitmap headers stay
    // default. shotInfo is local and thrown away.
    Developed d;
    DCShotInfo shotInfo{};
    switch (format) {
    case OutputFormat::Bmp:
        d.bytes = developer.toBitmap(path, profile, d.pictInfo, shotInfo, d.fileHeader, d.infoHeader, d.size,
                                     ConvProgressProc);
        break;
    case OutputFormat::Jpeg:
        d.bytes = developer.toJpeg(path, profile, d.pictInfo, shotInfo, d.size, ConvProgressProc);
        break;
    case OutputFormat::Dng:
        d.bytes = developer.toDng(path, profile, d.pictInfo, shotInfo, d.size, ConvProgressProc);
        break;
    }
    // A thumbnail the developer filled into pictInfo is released here, so Developed never carries
    // one.
    if (d.pictInfo.Thumbnail) ReleaseThumbnail(d.pictInfo);
    return d;
}

// One conversion run over its fixed job: what each picture came to goes into
// the account, and the run goes on past a picture that fails.
class ConversionRun {
public:
    ConversionRun(PictureRows &source, const std::function<QString()> &folderText, const PictureDeveloper &developer,
                  std::vector<JobPicture> job)
        : source_(source), folderText_(folderText), developer_(developer), job_(std::move(job)),
          account_(RunCommand::Convert, int(job_.size())), replace_(Options.Exist)
    {
    }

    void Run();
    const RunAccount &Account() const { return account_; }
    bool StoppedByUser() const { return stoppedByUser_; }

private:
    enum class Next { Go, Stop };
    Next convert(size_t index, TExecDlg &progress);
    Next stopByUser(size_t notReached)
    {
        stoppedByUser_ = true;
        account_.Stopped(userStopText(), int(notReached));
        return Next::Stop;
    }

    PictureRows &source_;
    // Only a reference is held, so the caller's function must outlive the run, as it does in
    // RunBatchConversion.
    const std::function<QString()> &folderText_;
    const PictureDeveloper &developer_;
    const std::vector<JobPicture> job_;
    RunAccount account_;
    ReplaceDecisions replace_;
    OutputFolders folders_;
    RunNames names_;
    // Once this holds kResultAll, the per-file dialog is no longer shown, and working_ keeps the
    // last confirmed profile for every later picture, whatever its quality class.
    int perFileAnswer_ = 0;
    UDefSub working_;
    bool stoppedByUser_ = false;
    QElapsedTimer clock_;
    // Pictures handled so far, whether written, skipped or failed; this feeds the time-left
    // estimate.
    int done_ = 0;
    // While a picture is developed, the next one of the job is read, opened
    // and unpacked: work that asks the user nothing. Questions, the per-file
    // dialog and writing stay one picture at a time, in list order; what was
    // read ahead is dropped when the run ends early.
    PictureReadAhead ahead_{CameraInfo};
};

void ConversionRun::Run()
{
    // The progress dialog lives for the whole loop and goes away when Run returns.
    ExecDlgSession progress(source_.Owner());
    clock_.start();
    for (size_t i = 0; i < job_.size(); ++i) {
        if (convert(i, *progress.get()) == Next::Stop) break;
        // This is reached for every Go, so a skipped or failed picture also counts as done.
        ++done_;
    }
}

ConversionRun::Next ConversionRun::convert(size_t index, TExecDlg &progress)
{
    const JobPicture &picture = job_[index];
    const int total = int(job_.size());
    // With a job of 5 and index 2, this gives 3. Paths that have already accounted this picture as
    // failed stop with notReached - 1.
    const size_t notReached = job_.size() - index; // this picture included
    if (!progress.Running) return stopByUser(notReached);

    const QString count = ProgressCountText(int(index) + 1, total);
    source_.SetStatusText(QCoreApplication::translate("BatchConversion", "ファイル変換中 %1").arg(count));
    progress.ShowCount(int(index) + 1, total, TimeLeftText(clock_.elapsed(), done_, total - done_));
    progress.Gauge1Reset();
    // Each processEvents lets a stop click reach the dialog; Running is checked again after the
    // second one.
    QCoreApplication::processEvents();
    progress.ShowPicture(picture.thumbnail, picture.caption);
    QCoreApplication::processEvents();
    if (!progress.Running) return stopByUser(notReached);

    const int qualityClass = QualityClassFromText(picture.quality);
    TSetCnvSDlg &perFile = *SetCnvSDlg;
    // The file name always comes from the profile of this picture's own quality class, even when
    // working_ holds a profile carried over after "all".
    const UDefSub nameProfile = ConvProfiles[size_t(qualityClass)];
    perFile.Edit0Fname->setText(
        ExpandOutputName(nameProfile.Fname, {picture.caption, picture.path, picture.shotDateTime}));

    if (perFileAnswer_ != kResultAll) {
        working_ = ConvProfiles[size_t(qualityClass)];
        // Without the per-file setting, working_ is simply the stored profile of the class.
        if (Options.ConvSingle == 1) {
            perFile.Profile = working_;
            perFile.Image1->setPixmap(picture.thumbnail);
            perFile.Label0Name->setText(picture.caption);
            perFileAnswer_ = perFile.ShowModal();
            // Any answer other than OK or "all", such as Cancel or closing the dialog, stops the
            // run here.
            if (perFileAnswer_ != mrOk && perFileAnswer_ != kResultAll) return stopByUser(notReached); // "中止"
            working_ = perFile.Profile;
            // The confirmed profile is stored back for the class, so a later picture of the same
            // class starts from it.
            ConvProfiles[size_t(qualityClass)] = working_;
        }
    }

    const OutputFormat format = OutputFormatOf(working_.OutPutMode);
    const QString root = folderText_();
    // The name comes from the dialog's edit field, which the user may have changed, plus the
    // extension for the output mode.
    QString destination = DestinationPath(root, perFile.Edit0Fname->text() + OutputExtension(working_.OutPutMode));

    switch (folders_.Prepare(root, destination)) {
    case OutputFolders::Result::Ready: break;
    case OutputFolders::Result::Declined:
        account_.Skipped(picture.caption, destination,
                         QCoreApplication::translate("BatchConversion", "出力先のﾌｫﾙﾀﾞがないため変換しませんでした"));
        return Next::Go;
    case OutputFolders::Result::RootGone:
        account_.Stopped(folderGoneText(), int(notReached));
        return Next::Stop;
    case OutputFolders::Result::NotMade:
        account_.Failed(picture.caption, destination,
                        QCoreApplication::translate("BatchConversion", "ﾌｫﾙﾀﾞを作成できません: %1")
                            .arg(SystemErrorText(folders_.error())));
        // This picture is already in the account as failed. If the error ends the run, only the
        // pictures after it are counted as stopped.
        if (!EndsTheRun(folders_.error())) return Next::Go;
        account_.Stopped(SystemErrorText(folders_.error()), int(notReached) - 1);
        return Next::Stop;
    }

    // Another picture of this run wrote this name: this one gets a number.
    QString note;
    if (names_.WrittenInThisRun(destination)) {
        note = QCoreApplication::translate("BatchConversion", "%1 はこの変換で書き込み済みのため、番号を付けました")
                   .arg(fileNameOf(destination));
        // Free gives a numbered name that is not yet taken; note records why for the account.
        destination = names_.Free(destination);
    }

    switch (replace_.Decide(destination)) {
    case ReplaceDecisions::Decision::Write: break;
    case ReplaceDecisions::Decision::Skip:
        account_.Skipped(picture.caption, destination,
                         QCoreApplication::translate("BatchConversion", "同じ名前のﾌｧｲﾙがあるため置き換えませんでした"));
        return Next::Go;
    case ReplaceDecisions::Decision::Stop: return stopByUser(notReached);
    }
    // The Running check is repeated because the user may have stopped the run while a question was
    // open.
    if (!progress.Running) return stopByUser(notReached); // confirmed while a question was open

    if (index + 1 < job_.size())
        ahead_.Start(FileNameBytes(job_[index + 1].path).toStdString()); // as the developer names it

    Developed developed;
    {
        // Collects any failure reported while this block develops; it is queried once the
        // development returns.
        DevelopmentFailure failure;
        try {
            developed = develop(developer_, format, PictureSource(picture.path, &ahead_), working_);
        } catch (const PictureReadError &error) {
            account_.Failed(picture.caption, picture.path, error.reason());
            return Next::Go;
        }
        // Null bytes mean the user stopped the run during the development.
        if (!developed.bytes || !progress.Running) return stopByUser(notReached); // nothing of it is written
        // A development that failed anywhere writes nothing: a good earlier
        // file of that name is kept.
        if (failure.Failed()) {
            account_.Failed(picture.caption, picture.path, failure.Reason());
            return Next::Go;
        }
    }

    try {
        const std::span<const uint8_t> data(developed.bytes.get(), developed.size);
        // A bitmap is written in three parts (file header, info header, pixels); JPEG and DNG are
        // written as one part.
        if (format == OutputFormat::Bmp)
            developer_.write(destination, {bytesOf(developed.fileHeader), bytesOf(developed.infoHeader), data});
        else
            developer_.write(destination, {data});
    } catch (const OutputWriteError &error) {
        const int number = error.error();
        account_.Failed(picture.caption, destination, error.reason());
        if (EndsTheRun(number)) {
            account_.Stopped(SystemErrorText(number), int(notReached) - 1);
            return Next::Stop;
        }
        // After a write failure that does not itself end the run, a missing root folder still
        // stops it, without counting this picture again.
        if (!IsExistingFolder(root)) {
            account_.Stopped(folderGoneText(), int(notReached) - 1);
            return Next::Stop;
        }
        return Next::Go;
    }
    // Recording the written name makes any later picture that gets the same name take a number.
    names_.Written(destination);
    // The developed bytes are freed before the time stamp, which only needs pictInfo.
    developed.bytes.reset();

    if (Options.ConvDate == 1) {
        try {
            StampShootingTime(destination, developed.pictInfo);
        } catch (const ConvertError &) {
            const QString dateNote =
                QCoreApplication::translate("BatchConversion", "撮影日時が正しくないため、ﾌｧｲﾙの日時は変えていません");
            //: Two notes on one picture, one after the other.
            note = note.isEmpty() ? dateNote
                                  : QCoreApplication::translate("BatchConversion", "%1。%2").arg(note, dateNote);
        }
    }
    account_.Written(picture.caption, destination, note);
    return Next::Go;
}

} // namespace

PictureDeveloper SetConversionDeveloper(PictureDeveloper developer)
{
    // The new developer is swapped in and the previous one is returned, so a caller can put it
    // back later.
    return std::exchange(currentDeveloper(), std::move(developer));
}

const PictureDeveloper &ConversionDeveloper()
{
    return currentDeveloper();
}

void RunBatchConversion(PictureRows &source, const std::function<QString()> &folderText,
                        const PictureDeveloper &developer)
{
    // The job is the rows selected now, whatever is clicked during the run.
    std::vector<JobPicture> job = SelectedPictures(source);
    LoadConvProfiles();
    source.SetStatusNote({});
    source.SetStatusText(QCoreApplication::translate("BatchConversion", "ファイル変換中"));
    ReadyAtEnd ready(source);
    QCoreApplication::processEvents();

    RunAccount account(RunCommand::Convert);
    bool stoppedByUser = false;
    {
        // The run lives in its own scope so that it, the read-ahead and the progress dialog are
        // gone before the status is set to ready and the account is shown.
        ConversionRun run(source, folderText, developer, std::move(job));
        run.Run(); // the progress dialog is gone when it returns
        account = run.Account();
        stoppedByUser = run.StoppedByUser();
    }

    ready.Now();
    source.SetStatusNote(account.StatusNote());
    const bool nothingDone = account.WrittenCount() + account.SkippedCount() + account.FailedCount() == 0;
    // The account is skipped only when the user stopped and nothing was written, skipped or
    // failed, for example a stop before the first picture.
    if (!(stoppedByUser && nothingDone)) ShowRunAccount(account);
}
