// The real message box behind MessageDlg: a modal dialog with our captions,
// button texts and icons. Its text wraps (a long path anywhere), can be
// selected and copied, and scrolls inside the box rather than let the box
// grow past the screen.
#pragma once

#include "base/MessageBox.h"

#include <QDialog>
#include <QList>
#include <QStyle>

class QAbstractButton;
class QPushButton;
class QTextEdit;

class MessageBoxWindow : public QDialog {
    Q_OBJECT

public:
    explicit MessageBoxWindow(const MessageRequest &request, QWidget *parent = nullptr);

    QString text() const;
    QStyle::StandardPixmap icon() const { return icon_; }
    QList<QAbstractButton *> buttons() const;
    QTextEdit *textView() const { return text_; }
    // The modal result of the button pressed; Esc and closing give the
    // escape answer (Cancel, else No, else OK).
    int answer() const { return answer_; }

private:
    void fitToScreen();

    QTextEdit *text_ = nullptr;
    QStyle::StandardPixmap icon_;
    QList<std::pair<QPushButton *, int>> results_;
    int escapeResult_ = mrCancel;
    int answer_ = mrCancel;
};

// Shows the request as a modal box and returns the modal result.
int ShowMessageBoxDialog(const MessageRequest &request);
// Makes ShowMessageBoxDialog the handler of MessageDlg.
void InstallMessageBoxDialog();
