// Message boxes. Core code asks through MessageDlg; the window layer installs
// the real dialog with SetMessageDlgHandler, tests install an answering hook.
#pragma once

#include <QString>
#include <exception>
#include <functional>

enum class MsgType { Error, Warning, Information, Confirmation, Application };

// Button set flags.
enum MsgButton : int { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };
constexpr int mbYesNo = mbYes | mbNo;

// Modal results, with the platform's numbers.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrYes = 6, mrNo = 7, mrAll = 8 };

struct MessageRequest {
    QString text;
    QString caption;   // "ｴﾗｰ", "警告", "情報", "確認", or the application title
    MsgType type;
    int buttons;       // MsgButton flags
    int helpContext;   // 0: none
};

using MessageDlgHandler = std::function<int(const MessageRequest &)>;

// Installs the handler and returns the previous one.
MessageDlgHandler SetMessageDlgHandler(MessageDlgHandler handler);

// Shows a modal message box and returns the modal result of the button pressed.
int MessageDlg(const QString &text, MsgType type, int buttons, int helpContext = 0);

// The caption a box of this type carries.
QString MessageCaption(MsgType type);

// The application's general error box: caption = application title, the
// text with "." appended unless it already ends in one.
void ShowGeneralError(const QString &message);
void ShowException(const std::exception &error);
