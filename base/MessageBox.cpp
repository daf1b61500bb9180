#include "base/MessageBox.h"

#include "base/AppInfo.h"
#include "base/Errors.h"

#include <QCoreApplication>
#include <cstdio>
#include <utility>

namespace {

// Without a window layer (command-line tools, core tests without a hook) the
// box is written to standard error and answered with its first button.
int stderrHandler(const MessageRequest &request)
{
    std::fprintf(stderr, "[%s] %s\n", qPrintable(request.caption), qPrintable(request.text));
    if (request.buttons & mbOK) return mrOk;
    if (request.buttons & mbYes) return mrYes;
    return mrCancel;
}

MessageDlgHandler &currentHandler()
{
    static MessageDlgHandler handler = stderrHandler;
    return handler;
}

} // namespace

MessageDlgHandler SetMessageDlgHandler(MessageDlgHandler handler)
{
    if (!handler) handler = stderrHandler;
    return std::exchange(currentHandler(), std::move(handler));
}

QString MessageCaption(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QCoreApplication::translate("MessageBox", "ｴﾗｰ");
    case MsgType::Warning: return QCoreApplication::translate("MessageBox", "警告");
    case MsgType::Information: return QCoreApplication::translate("MessageBox", "情報");
    case MsgType::Confirmation: return QCoreApplication::translate("MessageBox", "確認");
    case MsgType::Application: return QString::fromUtf8(kApplicationTitle);
    }
    return {};
}

int MessageDlg(const QString &text, MsgType type, int buttons, int helpContext)
{
    return currentHandler()(MessageRequest{text, MessageCaption(type), type, buttons, helpContext});
}

void ShowGeneralError(const QString &message)
{
    QString text = message;
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    MessageDlg(text, MsgType::Application, mbOK);
}

// Only texts of our own reach the box: a file error of the Qt-free layer
// gets its reason in the interface language, and any other failure (whose what() is the
// runtime's English) a general text, its detail going to standard error.
void ShowException(const std::exception &error)
{
    if (auto *own = dynamic_cast<const PictarnError *>(&error)) {
        ShowGeneralError(own->message());
    } else if (auto *file = dynamic_cast<const FileError *>(&error)) {
        ShowGeneralError(InOutError(*file, QString::fromLocal8Bit(file->path().c_str())).message());
    } else if (dynamic_cast<const std::bad_alloc *>(&error)) {
        ShowGeneralError(QCoreApplication::translate("MessageBox", "ﾒﾓﾘが不足しています"));
    } else {
        std::fprintf(stderr, "pictarn: %s\n", error.what());
        ShowGeneralError(QCoreApplication::translate("MessageBox", "予期しないｴﾗｰが発生しました"));
    }
}
