/*
 * Implements the replace dialog and its placement on screen. SetRequest fills the labels and shows
 * only the offered buttons; each button stores its answer and closes, and Escape or close stores
 * the fallback answer. The dialog sizes itself to its content. When shown, it is placed beside a
 * visible progress window named ExecDlg so as not to cover it, or centred when there is none.
 * ReplaceFactsLine builds each size-and-date line.
 */
#include "files/ReplaceSrc.h"

#include "files/PathLines.h"
#include "widgets/DialogLook.h"
#include "disk/FileNameBytes.h"
#include "base/MessageBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kWidth = 480;
// 480 less the 8+8 margins, the 32-pixel icon and the 12-pixel spacing: 420.
constexpr int kTextWidth = kWidth - 16 - 32 - 12; // beside the icon
// The file name may take three lines before its middle is cut.
constexpr int kPathLines = 3;
// The space kept between this dialog and the progress window.
constexpr int kGap = 12;

QLabel *label(QWidget *parent, const char *name)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    // Plain text, so a file name is never read as rich text.
    text->setTextFormat(Qt::PlainText);
    return text;
}

// 12345 -> "12,345", whatever the user's locale (the program's style).
QString grouped(qint64 number)
{
    QString digits = QString::number(number);
    // Inserts commas every three digits from the right, never right after a minus sign. 12345
    // gives 12,345; -123 stays -123 because the loop stops at index 1.
    for (qsizetype at = digits.size() - 3; at > (number < 0 ? 1 : 0); at -= 3) digits.insert(at, QLatin1Char(','));
    return digits;
}

// The title bar and border the window manager adds (unknown before the
// window is mapped): room left so that frames do not touch.
int frameRoom(const QWidget *window)
{
    // A known frame already counts in frameGeometry, so no extra room is needed.
    if (window->frameGeometry() != window->geometry()) return 0;
    // The estimate is the title-bar height plus 8 pixels of border.
    return window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
}

} // namespace

QString ReplaceFactsLine(const QString &label, const FileFacts &facts)
{
    QStringList parts;
    // An unknown size or date is left out; with both unknown the line is empty and SetRequest
    // hides its label.
    if (facts.size >= 0) parts << TReplaceDlg::tr("%1 ﾊﾞｲﾄ").arg(grouped(facts.size));
    // Shown in local time with the fixed yyyy/MM/dd hh:mm pattern, whatever the locale.
    if (facts.modified.isValid()) parts << facts.modified.toLocalTime().toString(QStringLiteral("yyyy/MM/dd hh:mm"));
    if (parts.isEmpty()) return {};
    //: A file's facts: its role, then its size and date
    return TReplaceDlg::tr("%1: %2").arg(label, parts.join(QLatin1Char(' ')));
}

TReplaceDlg::TReplaceDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ReplaceDlg"));
    setWindowTitle(tr("確認"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The standard question icon at 32 pixels, the width kTextWidth allows for.
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    Image1->setAlignment(Qt::AlignTop);
    LabelQuestion = label(this, "LabelQuestion");
    LabelQuestion->setText(ReplaceQuestionText());
    LabelFile = label(this, "LabelFile");
    LabelFile->setWordWrap(true);
    // A fixed width, so PathInLines measures against the same width the label shows.
    LabelFile->setFixedWidth(kTextWidth);
    LabelFile->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LabelExisting = label(this, "LabelExisting");
    LabelIncoming = label(this, "LabelIncoming");

    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    for (QLabel *text : {LabelQuestion, LabelFile, LabelExisting, LabelIncoming}) texts->addWidget(text);
    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    const auto button = [this](const char *name, const QString &caption, ReplaceAnswer result) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setMinimumSize(75, 25);
        // Each button only records its answer and closes.
        connect(b, &QPushButton::clicked, this, [this, result] { answer(result); });
        return b;
    };
    YesBtn = button("YesBtn", tr("はい(&Y)"), ReplaceAnswer::Yes);
    // Yes is the default for Enter.
    YesBtn->setDefault(true);
    NoBtn = button("NoBtn", tr("いいえ(&N)"), ReplaceAnswer::No);
    YesToAllBtn = button("YesToAllBtn", tr("すべてはい(&A)"), ReplaceAnswer::YesToAll);
    NoToAllBtn = button("NoToAllBtn", tr("すべていいえ(&L)"), ReplaceAnswer::NoToAll);
    StopBtn = button("StopBtn", tr("中止"), ReplaceAnswer::Stop);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    for (QPushButton *b : {YesBtn, NoBtn, YesToAllBtn, NoToAllBtn, StopBtn}) buttons->addWidget(b);
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 12, 8, 8);
    layout->setSpacing(12);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog takes its layout's size, so buttons hidden by SetRequest shrink it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TReplaceDlg::SetRequest(const ReplaceRequest &request)
{
    const QString shown = FileNameShown(request.destination);
    // At most 3 lines of 420 pixels; longer paths lose their middle, while the tooltip keeps the
    // whole path.
    LabelFile->setText(PathInLines(shown, QFontMetrics(LabelFile->font()), kTextWidth, kPathLines));
    LabelFile->setToolTip(WithBreakPoints(shown));
    const QString existing = ReplaceFactsLine(tr("置き換えられるﾌｧｲﾙ"), request.existing);
    LabelExisting->setText(existing);
    // A facts line with nothing known is hidden, not left blank.
    LabelExisting->setVisible(!existing.isEmpty());
    const QString incoming = request.incoming ? ReplaceFactsLine(tr("書き込むﾌｧｲﾙ"), *request.incoming)
                                              : QString();
    LabelIncoming->setText(incoming);
    LabelIncoming->setVisible(!incoming.isEmpty());
    YesToAllBtn->setVisible(request.offerAll);
    NoToAllBtn->setVisible(request.offerAll);
    StopBtn->setVisible(request.offerStop);
    // Escape gives Stop where stop is offered, else No; answer_ starts with that answer, so a
    // close without a button gives the same.
    escapeAnswer_ = request.offerStop ? ReplaceAnswer::Stop : ReplaceAnswer::No;
    answer_ = escapeAnswer_;
    YesBtn->setFocus();
}

void TReplaceDlg::answer(ReplaceAnswer result)
{
    answer_ = result;
    // Every button closes with mrOk; the choice itself is answer_.
    done(mrOk);
}

void TReplaceDlg::reject()
{
    answer_ = escapeAnswer_;
    done(mrCancel);
}

void TReplaceDlg::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        // The size is settled before placement, since SetRequest may have hidden buttons and
        // labels.
        adjustSize();
        PlaceClearOfProgressDialog(this);
    }
    QDialog::showEvent(event);
}

void PlaceClearOfProgressDialog(QWidget *window)
{
    const QWidget *progress = nullptr;
    // The last visible top-level widget named ExecDlg, other than this one, is the window to keep
    // clear of.
    for (const QWidget *widget : QApplication::topLevelWidgets())
        if (widget != window && widget->isVisible() && widget->objectName() == QLatin1String("ExecDlg"))
            progress = widget;
    if (!progress) {
        CentreOnScreen(window);
        return;
    }
    // The progress window's screen, or the primary one when it has none.
    const QScreen *screen = progress->screen() ? progress->screen() : QGuiApplication::primaryScreen();
    const QRect room = screen->availableGeometry();
    // A frame not known yet may still come: room is left for it both ways.
    const int unknownFrame = frameRoom(progress);
    // busy grows up and down by the estimate while the progress window's frame is not known yet.
    const QRect busy = progress->frameGeometry().adjusted(0, -unknownFrame, 0, unknownFrame);
    const QSize size = window->frameGeometry().size() + QSize(0, frameRoom(window));
    // The place is centred on busy and kept inside room; right() is inclusive, hence the +1.
    const int x = std::clamp(busy.center().x() - size.width() / 2, room.left(), room.right() + 1 - size.width());
    const int y = std::clamp(busy.center().y() - size.height() / 2, room.top(), room.bottom() + 1 - size.height());
    // The places are tried in this order: below, above, right, left, and the first wholly on the
    // screen wins. With busy's bottom at 500, the place below starts at y 513.
    const QPoint places[] = {
        {x, busy.bottom() + 1 + kGap},          // below
        {x, busy.top() - kGap - size.height()}, // above
        {busy.right() + 1 + kGap, y},           // right
        {busy.left() - kGap - size.width(), y}, // left
    };
    for (const QPoint &place : places) {
        if (room.contains(QRect(place, size))) {
            window->move(place);
            return;
        }
    }
    window->move(x, y); // no room anywhere: on the screen, over it
}
