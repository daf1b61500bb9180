// What one run of a command (conversion, copy, move, delete) did, picture by
// picture: the account the user is shown at its end when anything was
// skipped or failed, and the count the status line shows when all went well.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <vector>

enum class RunOutcome { Written, Skipped, Failed };

// "成功", "ｽｷｯﾌﾟ", "失敗": how the account names an outcome.
QString RunOutcomeText(RunOutcome outcome);

struct RunAccountRow {
    QString picture;  // the row's caption (picture name), or the file name
    QString file;     // the file it concerns, as the user reads it (output or source path)
    RunOutcome outcome;
    QString reason;   // in the interface language; empty for a plain success
};

// The command a run carries out; the account words its texts after it.
enum class RunCommand { Convert, Copy, Move, Delete };

class RunAccount {
    Q_DECLARE_TR_FUNCTIONS(RunAccount)

public:
    explicit RunAccount(RunCommand command, int pictures = 0);

    // Outcomes, in the order the pictures were handled. A written picture
    // may carry a note (a numbered name given in place of one already
    // written in this run): it then appears in the account too.
    void Written(const QString &picture, const QString &file, const QString &note = {});
    void Skipped(const QString &picture, const QString &file, const QString &reason);
    void Failed(const QString &picture, const QString &file, const QString &reason);

    // The run ended before its last picture: stopped by the user, or by a
    // fault that makes the rest pointless (the reason says which). notReached
    // pictures were not handled.
    void Stopped(const QString &reason, int notReached);

    RunCommand Command() const { return command_; }
    int Pictures() const { return pictures_; }
    int WrittenCount() const { return written_; }
    int SkippedCount() const { return skipped_; }
    int FailedCount() const { return failed_; }
    int NotReachedCount() const { return notReached_; }
    bool WasStopped() const { return !stopReason_.isEmpty(); }
    const QString &StopReason() const { return stopReason_; }
    const std::vector<RunAccountRow> &Rows() const { return rows_; }

    // True when the user must see the account: something was skipped,
    // failed, renamed or not reached. Otherwise the status line tells.
    bool NeedsShowing() const;
    // The window title: "変換の結果" and the like.
    QString Title() const;
    // "変換: 12 件成功、1 件ｽｷｯﾌﾟ、2 件失敗" and the like.
    QString CountsLine() const;
    // "中断: <reason>".
    QString StopLine() const;
    // The whole account as copyable text: counts line, stop reason, then one
    // line per picture that was not plainly written: "name  file  reason".
    QString Text() const;
    // The status line's note after a run: "12 件変換しました" and the like.
    QString StatusNote() const;

private:
    RunCommand command_;
    int pictures_;
    int written_ = 0, skipped_ = 0, failed_ = 0, notReached_ = 0, noted_ = 0;
    QString stopReason_;
    std::vector<RunAccountRow> rows_;
};

// How an account reaches the user. The window layer installs the account
// window; without one (tests, tools) the account is written to standard error.
using RunAccountHandler = std::function<void(const RunAccount &)>;
RunAccountHandler SetRunAccountHandler(RunAccountHandler handler);

// Shows the account when it NeedsShowing(); does nothing otherwise.
void ShowRunAccount(const RunAccount &account);
