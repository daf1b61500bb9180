#include "platform/MessageBoxDialog.h"

#include "platform/DialogLook.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace {

QMessageBox::Icon iconFor(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QMessageBox::Critical;
    case MsgType::Warning: return QMessageBox::Warning;
    case MsgType::Information: return QMessageBox::Information;
    case MsgType::Confirmation: return QMessageBox::Question;
    case MsgType::Application: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

struct ButtonKind {
    int flag;
    const char *text;
    ModalResult result;
    QMessageBox::ButtonRole role;
};

constexpr ButtonKind kButtons[] = {
    {mbYes, "はい(&Y)", mrYes, QMessageBox::YesRole},
    {mbNo, "いいえ(&N)", mrNo, QMessageBox::NoRole},
    {mbOK, "OK", mrOk, QMessageBox::AcceptRole},
    {mbCancel, "ｷｬﾝｾﾙ", mrCancel, QMessageBox::RejectRole},
};

// Where a long text may wrap: a path has no place where lines may break, so a
// zero-width space goes after every "/" and into every run of kLongRun
// characters without a space; the box then wraps instead of cutting it off.
constexpr int kLongRun = 40;
constexpr QChar kZeroWidthSpace(0x200B);

QString WithLineBreaks(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
        } else if (c == QLatin1Char('/') || ++run >= kLongRun) {
            out += kZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

} // namespace

int ShowMessageBoxDialog(const MessageRequest &request)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.caption);
    box.setText(WithLineBreaks(request.text));
    box.setIcon(iconFor(request.type));
    box.setTextFormat(Qt::PlainText);

    QPushButton *first = nullptr;
    QPushButton *escape = nullptr;
    std::vector<std::pair<QAbstractButton *, ModalResult>> results;
    for (const ButtonKind &kind : kButtons) {
        if (!(request.buttons & kind.flag)) continue;
        QPushButton *button = box.addButton(QString::fromUtf8(kind.text), kind.role);
        results.emplace_back(button, kind.result);
        if (!first) first = button;
        // Esc answers Cancel, else No, else OK (as the platform's boxes do).
        if (kind.result == mrCancel || (kind.result == mrNo && !escape) || (kind.result == mrOk && !escape))
            escape = button;
    }
    if (!first) {
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        results.emplace_back(first, mrOk);
        escape = first;
    }
    box.setDefaultButton(first);
    box.setEscapeButton(escape);
    KeepAboveStayOnTopWindows(&box);
    box.exec();

    for (const auto &[button, result] : results)
        if (box.clickedButton() == button) return result;
    return mrCancel;
}

void InstallMessageBoxDialog()
{
    SetMessageDlgHandler(ShowMessageBoxDialog);
}
