/*
 * Supplies the replace question: the question text, a file's size and date, a replaceable handler
 * that asks the user, and ReplaceDecisions. ReplaceDecisions asks only when needed during a run
 * and remembers an answer given for all files.
 */
#include "files/ReplaceQuestion.h"

#include "files/FileOperations.h"
#include "disk/FileNameBytes.h"
#include "disk/FileSystem.h"
#include "base/MessageBox.h"

#include <QCoreApplication>

#include <sys/stat.h>
#include <utility>

QString ReplaceQuestionText()
{
    return QCoreApplication::translate("ReplaceQuestion", "ファイルが既にあります。置き換えますか？");
}

FileFacts FactsOf(const QString &path)
{
    struct stat info {};
    // Any stat failure gives the default facts: size -1 and an invalid date.
    if (::stat(FileNameBytes(path).constData(), &info) != 0) return {};
    // The date keeps whole seconds only; the size and date both come from stat.
    return {qint64(info.st_size), QDateTime::fromSecsSinceEpoch(info.st_mtim.tv_sec)};
}

namespace {

ReplaceAnswer messageBoxHandler(const ReplaceRequest &request)
{
    const QString text = ReplaceQuestionText() + QLatin1Char('\n') + FileNameShown(request.destination);
    // Only Yes and No are offered here; offerAll and offerStop are not used.
    return MessageDlg(text, MsgType::Confirmation, mbYesNo) == mrYes ? ReplaceAnswer::Yes : ReplaceAnswer::No;
}

ReplaceQuestionHandler &currentHandler()
{
    // Created on first use, holding the message-box default.
    static ReplaceQuestionHandler handler = messageBoxHandler;
    return handler;
}

} // namespace

ReplaceQuestionHandler SetReplaceQuestionHandler(ReplaceQuestionHandler handler)
{
    // An empty handler restores the default; the previous handler is returned so a caller can put
    // it back.
    if (!handler) handler = messageBoxHandler;
    return std::exchange(currentHandler(), std::move(handler));
}

ReplaceAnswer AskReplace(const ReplaceRequest &request) { return currentHandler()(request); }

ReplaceDecisions::Decision ReplaceDecisions::Decide(const QString &destination, const QString &source)
{
    // No question is asked outside mode 1 or when nothing is at the destination.
    if (exist_ != 1 || !disk::FileExists(FileNameBytes(destination).toStdString())) return Decision::Write;
    // A yes-to-all or no-to-all answer is reused without asking.
    if (forAll_) return *forAll_;
    ReplaceRequest request;
    request.destination = destination;
    request.existing = FactsOf(destination);
    // An empty source leaves incoming unset, as for a conversion.
    if (!source.isEmpty()) request.incoming = FactsOf(source);
    switch (AskReplace(request)) {
    case ReplaceAnswer::Yes: return Decision::Write;
    case ReplaceAnswer::No: return Decision::Skip;
    case ReplaceAnswer::YesToAll: return *(forAll_ = Decision::Write);
    case ReplaceAnswer::NoToAll: return *(forAll_ = Decision::Skip);
    // Stop is not remembered, because it ends the run instead.
    case ReplaceAnswer::Stop: return Decision::Stop;
    }
    // Reached only for a value outside the enum, which is treated as No.
    return Decision::Skip;
}
