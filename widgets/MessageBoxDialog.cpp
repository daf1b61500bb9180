/*
 * Builds the modal box that answers a MessageRequest, then sizes it to its text and the screen.
 * The constructor turns the request's button flags into push buttons from kButtons, in table
 * order, and links each to its modal result. It also picks the answer Esc gives and calls
 * fitToScreen last, since that measures the finished layout. ShowMessageBoxDialog runs the box
 * with exec() and returns answer(). InstallMessageBoxDialog registers it as the MessageDlg
 * handler.
 */
#include "widgets/MessageBoxDialog.h"

#include "widgets/DialogLook.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Application shares the critical icon with Error; the return after the switch covers values
// outside the enum.
QStyle::StandardPixmap iconFor(MsgType type)
{
    switch (type) {
    case MsgType::Error: return QStyle::SP_MessageBoxCritical;
    case MsgType::Warning: return QStyle::SP_MessageBoxWarning;
    case MsgType::Information: return QStyle::SP_MessageBoxInformation;
    case MsgType::Confirmation: return QStyle::SP_MessageBoxQuestion;
    case MsgType::Application: return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}

struct ButtonKind {
    int flag;
    const char *text;
    ModalResult result;
    QDialogButtonBox::ButtonRole role;
};

// The order of this table sets the order the buttons are added in, and the first one present
// becomes the default. With Yes|No, for example, Yes gets Enter and focus.
constexpr ButtonKind kButtons[] = {
    {mbYes, QT_TRANSLATE_NOOP("MessageBoxWindow", "はい(&Y)"), mrYes, QDialogButtonBox::YesRole},
    {mbNo, QT_TRANSLATE_NOOP("MessageBoxWindow", "いいえ(&N)"), mrNo, QDialogButtonBox::NoRole},
    {mbOK, "OK", mrOk, QDialogButtonBox::AcceptRole},
    {mbCancel, QT_TRANSLATE_NOOP("MessageBoxWindow", "ｷｬﾝｾﾙ"), mrCancel, QDialogButtonBox::RejectRole},
};

// A sentence wraps at its spaces, a path (which has none) anywhere.
constexpr int kWidestText = 520;
// The lower bound of the text width in fitToScreen, unless the screen leaves less than this.
constexpr int kNarrowestText = 160;

} // namespace

MessageBoxWindow::MessageBoxWindow(const MessageRequest &request, QWidget *parent)
    : QDialog(parent), icon_(iconFor(request.type))
{
    setWindowTitle(request.caption);
    setModal(true);

    auto *iconLabel = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(icon_, nullptr, this).pixmap(iconSize, iconSize));
    iconLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Read-only text that looks like a label: selectable, copyable (Ctrl+C),
    // wrapped to the box's width, scrolled when taller than the screen allows.
    text_ = new QTextEdit(this);
    text_->setObjectName(QStringLiteral("messageText"));
    text_->setReadOnly(true);
    text_->setAcceptRichText(false);
    // The request is set as plain text, so any markup in it is shown literally.
    text_->setPlainText(request.text);
    text_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text_->setLineWrapMode(QTextEdit::WidgetWidth);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setFrameShape(QFrame::NoFrame);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Click focus keeps the initial focus and Tab on the buttons, so Enter still presses the
    // default button.
    text_->setFocusPolicy(Qt::ClickFocus);
    text_->viewport()->setAutoFillBackground(false);
    text_->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));

    auto *buttonBox = new QDialogButtonBox(this);
    QPushButton *first = nullptr;
    bool escapeChosen = false;
    for (const ButtonKind &kind : kButtons) {
        if (!(request.buttons & kind.flag)) continue;
        QPushButton *button = buttonBox->addButton(tr(kind.text), kind.role);
        results_.append({button, kind.result});
        if (!first) first = button;
        // Esc answers Cancel, else No, else OK (as the platform's boxes do).
        if (kind.result == mrCancel || (!escapeChosen && (kind.result == mrNo || kind.result == mrOk))) {
            escapeResult_ = kind.result;
            escapeChosen = true;
        }
    }
    // No flag matched, so a lone OK is added, and Esc answers OK too.
    if (!first) {
        first = buttonBox->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        results_.append({first, mrOk});
        escapeResult_ = mrOk;
    }
    for (const auto &[button, result] : results_) {
        const int answer = result;
        // The result is captured by value, and done() ends exec() with it as the return code.
        connect(button, &QPushButton::clicked, this, [this, answer] {
            answer_ = answer;
            done(answer);
        });
    }
    first->setDefault(true);
    first->setFocus();
    // Preset to the escape answer, so closing the box without any button still yields it.
    answer_ = escapeResult_;
    connect(this, &QDialog::rejected, this, [this] { answer_ = escapeResult_; });

    auto *top = new QHBoxLayout;
    top->addWidget(iconLabel, 0, Qt::AlignTop);
    top->addWidget(text_, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttonBox);
    fitToScreen();
}

QString MessageBoxWindow::text() const { return text_->toPlainText(); }

QList<QAbstractButton *> MessageBoxWindow::buttons() const
{
    QList<QAbstractButton *> out;
    for (const auto &[button, result] : results_) out.append(button);
    return out;
}

// The text is as wide as it needs, up to kWidestText (less on a narrow
// screen), and as tall as its wrapped lines, up to what the screen leaves
// after the frame, the icon and the buttons; beyond that it scrolls.
void MessageBoxWindow::fitToScreen()
{
    QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);

    layout()->activate();
    const QSize around = sizeHint() - text_->sizeHint(); // everything but the text, roughly
    const int frameAllowance = 40;                       // window manager's frame, both sides
    // On a 1920-wide screen with 80 pixels around the text, min(520, 1920-80-40) gives 520; on a
    // 400-wide screen it gives 280. The result never drops below 80.
    const int maxWidth = std::max(80, std::min(kWidestText, available.width() - around.width() - frameAllowance));
    const int maxHeight = std::max(40, available.height() - around.height() - 2 * frameAllowance);

    QTextDocument *document = text_->document();
    // The widest line with the document's margins, so a line that fits is never wrapped.
    const QFontMetricsF metrics(text_->font());
    qreal widest = 0;
    for (const QString &line : text_->toPlainText().split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The widest line plus the document margin on both sides.
    const int natural = int(std::ceil(widest + 2 * document->documentMargin())) + 2;
    // A short line of 40 pixels becomes 160 and a 900-pixel line becomes 520. If maxWidth is below
    // 160, the lower bound becomes maxWidth, so clamp's bounds stay ordered.
    const int width = std::clamp(natural, std::min(kNarrowestText, maxWidth), maxWidth);
    // Wrapping the document at this width makes its height the wrapped height.
    document->setTextWidth(width);
    const int height = int(std::ceil(document->size().height()));
    const bool scrolls = height > maxHeight;
    // The scroll bar's width is added on top, so the bar does not take space from the text and
    // make it wrap again.
    const int scrollBar = scrolls ? text_->verticalScrollBar()->sizeHint().width() : 0;
    text_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int frame = 2 * text_->frameWidth();
    text_->setFixedSize(width + scrollBar + frame, std::min(height, maxHeight) + frame);
    layout()->activate();
    // The layout is activated again after the text's fixed size, so sizeHint includes it; the box
    // then cannot be resized.
    setFixedSize(sizeHint());
}

int ShowMessageBoxDialog(const MessageRequest &request)
{
    // The active window is the parent, so the box appears on that window's screen. exec() blocks
    // until a button, Esc or close sets answer_.
    MessageBoxWindow box(request, QApplication::activeWindow());
    KeepAboveStayOnTopWindows(&box);
    CentreOnScreen(&box);
    box.exec();
    return box.answer();
}

void InstallMessageBoxDialog()
{
    SetMessageDlgHandler(ShowMessageBoxDialog);
}
