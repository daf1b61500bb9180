// The folders a conversion run writes into: the destination folder, and the
// subfolders a pattern names ("sub/$p"). A missing subfolder is made when the
// user agrees; the question is asked once in a run and its answer holds for
// every missing subfolder after it.
#pragma once

#include <QString>
#include <optional>

class OutputFolders {
public:
    enum class Result {
        Ready,     // the output's folder exists (now)
        Declined,  // the user chose not to make it: the picture is skipped
        RootGone,  // the destination folder itself is gone: the run cannot go on
        NotMade,   // making it failed: error() says why
    };

    // root: the destination folder; destination: the output file's path in it.
    Result Prepare(const QString &root, const QString &destination);
    // The system's error number of the last NotMade.
    int error() const { return error_; }

    // "ﾌｫﾙﾀﾞ <name> がありません。作成しますか？"
    static QString QuestionText(const QString &folder);

private:
    std::optional<bool> create_; // the run's answer, once asked
    int error_ = 0;
};
