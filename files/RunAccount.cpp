/*
 * Tallies one run's outcomes and turns them into the texts the user sees. Written, Skipped, Failed
 * and Stopped are called as the run goes; each bumps a counter, and skips, failures and noted
 * writes also append a row in call order. ShowRunAccount then hands the account to the installed
 * handler, which reads Title, CountsLine, StopLine or Text; StatusNote serves the status line
 * instead.
 */
#include "files/RunAccount.h"

#include <QCoreApplication>

#include <cstdio>
#include <utility>

RunAccount::RunAccount(RunCommand command, int pictures) : command_(command), pictures_(pictures) {}

void RunAccount::Written(const QString &picture, const QString &file, const QString &note)
{
    // Every write is counted, but only a write with a note becomes a row, so plain successes never
    // appear among the rows.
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
    // A later call replaces the earlier reason and count. An empty reason leaves WasStopped false,
    // though a nonzero notReached still makes the account need showing.
    stopReason_ = reason;
    notReached_ = notReached;
}

bool RunAccount::NeedsShowing() const
{
    return skipped_ > 0 || failed_ > 0 || noted_ > 0 || notReached_ > 0 || WasStopped();
}

namespace {

// The command's noun as shown.
QString shownNoun(RunCommand command)
{
    switch (command) {
    case RunCommand::Convert: return QCoreApplication::translate("RunAccount", "変換");
    case RunCommand::Copy: return QCoreApplication::translate("RunAccount", "複写");
    case RunCommand::Move: return QCoreApplication::translate("RunAccount", "移動");
    // Delete, and any value outside the enum, falls through to the delete noun after the switch.
    case RunCommand::Delete: break;
    }
    return QCoreApplication::translate("RunAccount", "削除");
}

} // namespace

QString RunAccount::Title() const { return tr("%1の結果").arg(shownNoun(command_)); }

// Zero counts still appear; only the not-reached part is dropped when zero. For example, 5
// written, 0 skipped, 1 failed and 4 not reached on a move give "移動: 5 件成功、0 件ｽｷｯﾌﾟ、1 件失敗、4 件未処理".
QString RunAccount::CountsLine() const
{
    //: The account's counts: command, then succeeded, skipped and failed
    QString line = tr("%1: %2、%3、%4")
                       .arg(shownNoun(command_), tr("%n 件成功", nullptr, written_), tr("%n 件ｽｷｯﾌﾟ", nullptr, skipped_),
                            tr("%n 件失敗", nullptr, failed_));
    //: The counts, then the pictures not reached
    if (notReached_ > 0) line = tr("%1、%2").arg(line, tr("%n 件未処理", nullptr, notReached_));
    return line;
}

QString RunOutcomeText(RunOutcome outcome)
{
    switch (outcome) {
    case RunOutcome::Written: return QCoreApplication::translate("RunAccount", "成功");
    case RunOutcome::Skipped: return QCoreApplication::translate("RunAccount", "ｽｷｯﾌﾟ");
    case RunOutcome::Failed: return QCoreApplication::translate("RunAccount", "失敗");
    }
    // An outcome outside the enum gives an empty text.
    return {};
}

QString RunAccount::StopLine() const { return tr("中断: %1").arg(stopReason_); }

QString RunAccount::Text() const
{
    QString text = CountsLine() + QLatin1Char('\n');
    if (WasStopped()) text += StopLine() + QLatin1Char('\n');
    // Each row starts with a line break, so the first row leaves a blank line under the header
    // lines; a row is picture, outcome, reason and file, joined by tabs.
    for (const RunAccountRow &row : rows_) {
        text += QLatin1Char('\n') + row.picture + QLatin1Char('\t') + RunOutcomeText(row.outcome) + QLatin1Char('\t') +
                row.reason + QLatin1Char('\t') + row.file;
    }
    return text;
}

QString RunAccount::StatusNote() const
{
    switch (command_) {
    case RunCommand::Convert: return tr("%n 件変換しました", nullptr, written_);
    case RunCommand::Copy: return tr("%n 件複写しました", nullptr, written_);
    case RunCommand::Move: return tr("%n 件移動しました", nullptr, written_);
    case RunCommand::Delete: break;
    }
    return tr("%n 件削除しました", nullptr, written_);
}

namespace {

void stderrHandler(const RunAccount &account)
{
    std::fprintf(stderr, "%s\n", qPrintable(account.Text()));
}

RunAccountHandler &currentHandler()
{
    // As a function-local static it is set up on first use, not at an unordered point of static
    // start-up.
    static RunAccountHandler handler = stderrHandler;
    return handler;
}

} // namespace

RunAccountHandler SetRunAccountHandler(RunAccountHandler handler)
{
    // A null handler puts the standard error writer back; the previous handler is returned so the
    // caller can reinstall it.
    if (!handler) handler = stderrHandler;
    return std::exchange(currentHandler(), std::move(handler));
}

void ShowRunAccount(const RunAccount &account)
{
    if (account.NeedsShowing()) currentHandler()(account);
}
