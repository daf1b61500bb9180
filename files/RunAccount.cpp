#include "files/RunAccount.h"

#include <cstdio>
#include <utility>

RunAccount::RunAccount(QString command, int pictures) : command_(std::move(command)), pictures_(pictures) {}

void RunAccount::Written(const QString &picture, const QString &file, const QString &note)
{
    ++written_;
    if (note.isEmpty()) return;
    ++noted_;
    rows_.push_back({picture, file, RunOutcome::Written, note});
}

void RunAccount::Skipped(const QString &picture, const QString &file, const QString &reason)
{
    ++skipped_;
    rows_.push_back({picture, file, RunOutcome::Skipped, reason});
}

void RunAccount::Failed(const QString &picture, const QString &file, const QString &reason)
{
    ++failed_;
    rows_.push_back({picture, file, RunOutcome::Failed, reason});
}

void RunAccount::Stopped(const QString &reason, int notReached)
{
    stopReason_ = reason;
    notReached_ = notReached;
}

bool RunAccount::NeedsShowing() const
{
    return skipped_ > 0 || failed_ > 0 || noted_ > 0 || notReached_ > 0 || WasStopped();
}

QString RunAccount::CountsLine() const
{
    QString line = QStringLiteral("%1: %2 件成功、%3 件ｽｷｯﾌﾟ、%4 件失敗")
                       .arg(command_)
                       .arg(written_)
                       .arg(skipped_)
                       .arg(failed_);
    if (notReached_ > 0) line += QStringLiteral("、%1 件未処理").arg(notReached_);
    return line;
}

QString RunOutcomeText(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Written: return QStringLiteral("成功");
    case RunOutcome::Skipped: return QStringLiteral("ｽｷｯﾌﾟ");
    case RunOutcome::Failed: return QStringLiteral("失敗");
    }
    return {};
}

QString RunAccount::Text() const
{
    QString text = CountsLine() + QLatin1Char('\n');
    if (WasStopped()) text += QStringLiteral("中断: ") + stopReason_ + QLatin1Char('\n');
    for (const RunAccountRow &row : rows_) {
        text += QLatin1Char('\n') + row.picture + QLatin1Char('\t') + RunOutcomeText(row.outcome) + QLatin1Char('\t') +
                row.reason + QLatin1Char('\t') + row.file;
    }
    return text;
}

QString RunAccount::StatusNote() const
{
    return QStringLiteral("%1 件%2しました").arg(written_).arg(command_);
}

namespace {

void stderrHandler(const RunAccount &account)
{
    std::fprintf(stderr, "%s\n", qPrintable(account.Text()));
}

RunAccountHandler &currentHandler()
{
    static RunAccountHandler handler = stderrHandler;
    return handler;
}

} // namespace

RunAccountHandler SetRunAccountHandler(RunAccountHandler handler)
{
    if (!handler) handler = stderrHandler;
    return std::exchange(currentHandler(), std::move(handler));
}

void ShowRunAccount(const RunAccount &account)
{
    if (account.NeedsShowing()) currentHandler()(account);
}
