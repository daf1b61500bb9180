// The replace question of conversions, copies and moves: the fixed text
// "ファイルが既にあります。置き換えますか？" with the file's name and, where known, the
// size and date of the file there and of the one that would replace it; the
// answers yes, no, yes to all, no to all and, in a run, stop.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

enum class ReplaceAnswer { Yes, No, YesToAll, NoToAll, Stop };

struct FileFacts {
    qint64 size = -1;    // bytes; -1 unknown
    QDateTime modified;  // invalid: unknown
};

struct ReplaceRequest {
    QString destination;               // the file that is there
    FileFacts existing;                // its size and date
    std::optional<FileFacts> incoming; // the file that would replace it (copy, move); none for a conversion
    bool offerAll = true;              // yes to all, no to all
    bool offerStop = true;             // stop the run
};

// "ファイルが既にあります。置き換えますか？"
QString ReplaceQuestionText();

// Size and date of the file at path (invalid facts when it cannot be read).
FileFacts FactsOf(const QString &path);

// How the question reaches the user. The window layer installs its dialog;
// without one the fixed question, followed by the file's name, is asked
// through MessageDlg with Yes and No (so a message-box hook answers it).
using ReplaceQuestionHandler = std::function<ReplaceAnswer(const ReplaceRequest &)>;
ReplaceQuestionHandler SetReplaceQuestionHandler(ReplaceQuestionHandler handler);
ReplaceAnswer AskReplace(const ReplaceRequest &request);

// The replace decisions of one run: asks only when exist is exactly 1 and a
// file (not a folder) is at the destination, and remembers an answer "to all"
// for the rest of the run.
class ReplaceDecisions {
public:
    enum class Decision { Write, Skip, Stop };

    explicit ReplaceDecisions(int exist) : exist_(exist) {}
    // source: the file that would replace destination, or empty for a conversion.
    Decision Decide(const QString &destination, const QString &source = {});

private:
    int exist_;
    std::optional<Decision> forAll_;
};
