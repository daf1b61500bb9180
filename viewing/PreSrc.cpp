/*
 * Builds the preview dialog: a scroll area holding the picture label, a message label that takes
 * its place when there is no picture, and a status bar showing the displayed size. PreviewPictures
 * drives it. SetPictures installs a Shown callback and starts it, and each callback shows a
 * picture, a developing message or a failure message. Stepping asks PreviewPictures for the next
 * or previous entry. zoom_ is either kZoomFit or a value applyZoom scales the picture by as a
 * percentage, and keys, double-clicks and viewport resizes all reach the label's size through
 * SetZoom or fitToScrollBox. Full screen hides the status bar and centres the picture on black.
 */
#include "viewing/PreSrc.h"

#include "disk/FileNameBytes.h"
#include "viewing/PreviewPictures.h"
#include "viewing/PreviewZoom.h"
#include "widgets/DialogLook.h"
#include "widgets/OuterFrame.h"

#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The outer size includes the frame, in pixels, and is used once at construction.
constexpr int kOuterWidth = 332;
constexpr int kOuterHeight = 290;
constexpr int kStatusHeight = 19;

// Only the last part of the path, made displayable by FileNameShown.
QString FileNameOf(const QString &path) { return FileNameShown(QFileInfo(path).fileName()); }

} // namespace

TPreForm::TPreForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PreForm"));
    setWindowTitle(tr("プレビュー"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // Every key comes to the window: it decides what the arrows do.
    setFocusPolicy(Qt::StrongFocus);
    ApplyPictarnFont(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    // Not resizable: the label keeps the size applyZoom gives it, and the scroll area scrolls over
    // it.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setFocusPolicy(Qt::NoFocus);

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setToolTip(tr("ここでダブルクリックすると実サイズ/リサイズ形式の切替ができます"));
    // The filter takes double-clicks and swallows tooltips on the picture label.
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);
    // Viewport resizes are watched so a fitted picture can follow the visible area.
    ScrollBox1->viewport()->installEventFilter(this);

    LabelMessage = new QLabel(this);
    LabelMessage->setObjectName(QStringLiteral("LabelMessage"));
    LabelMessage->setAlignment(Qt::AlignCenter);
    LabelMessage->setWordWrap(true);
    // Plain text, because the message may contain a file name and a fault text.
    LabelMessage->setTextFormat(Qt::PlainText);
    LabelMessage->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // ScrollBox1 and LabelMessage share the stretch; SetPicture and ShowMessage keep only one of
    // them visible.
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(LabelMessage, 1);
    layout->addWidget(StatusBar1);

    // 332 x 290 whatever the picture, frame included, centred on the screen.
    CentreOuterFrame(*this, QSize(kOuterWidth, kOuterHeight));
}

void TPreForm::SetPicture(const QImage &picture)
{
    // The picture is kept for the zoom and size calculations; applyZoom runs after setPixmap so
    // the label takes the current zoom.
    picture_ = picture;
    LabelMessage->hide();
    ScrollBox1->show();
    Image1->setPixmap(QPixmap::fromImage(picture));
    applyZoom();
}

void TPreForm::ShowMessage(const QString &text)
{
    // A null picture_ stops the status bar from being refilled while the message shows, and makes
    // a zoom step in fit mode do nothing.
    picture_ = QImage();
    Image1->clear();
    ScrollBox1->hide();
    LabelMessage->setText(text);
    LabelMessage->show();
    StatusBar1->clearMessage();
}

void TPreForm::SetPictures(PreviewPictures &pictures)
{
    // Only a pointer is kept, and the callback captures this.
    pictures_ = &pictures;
    pictures.Shown = [this](const PreviewEntry &entry, const PreviewPicture *picture) { showEntry(entry, picture); };
    // Shown is set before Start, so any call Start makes to Shown already reaches this window.
    pictures.Start();
}

void TPreForm::showEntry(const PreviewEntry &entry, const PreviewPicture *picture)
{
    // The title changes even while the entry is still developing.
    setWindowTitle(entry.caption + QStringLiteral(" - ") + FileNameOf(entry.path));
    // A null picture means not yet developed; a picture with a null image failed and carries its
    // fault text.
    if (!picture)
        ShowMessage(tr("現像中..."));
    else if (picture->image.isNull())
        ShowMessage(tr("この画像は表示できません\n%1\n%2").arg(FileNameShown(entry.path), picture->fault));
    else
        SetPicture(picture->image);
}

void TPreForm::step(int direction)
{
    // Does nothing before SetPictures has been called.
    if (pictures_) pictures_->Step(direction);
}

void TPreForm::SetZoom(int percent)
{
    // Every zoom change passes through here, whether it comes from keys, a double-click or the
    // stored placement.
    zoom_ = UsableZoom(percent);
    applyZoom();
}

void TPreForm::ZoomStep(int direction)
{
    double shown = zoom_;
    // In fit mode the current scale is worked out from the label's size. Example: a 1280 x 960
    // picture in a 640 x 480 label gives min(0.5, 0.5) × 100 = 50.
    if (zoom_ == kZoomFit) {
        if (picture_.isNull()) return;
        shown = 100.0 *
                std::min(double(Image1->width()) / picture_.width(), double(Image1->height()) / picture_.height());
    }
    // The point in the middle of the view stays there.
    QScrollBar *across = ScrollBox1->horizontalScrollBar();
    QScrollBar *down = ScrollBox1->verticalScrollBar();
    const QSize view = ScrollBox1->viewport()->size();
    // Records the view's centre as a fraction of the label's size; max(1, …) avoids dividing by
    // zero for an empty label. Example: scroll 100, view 400 wide and label 800 give (100 + 200) /
    // 800 = 0.375.
    const double x = (across->value() + view.width() / 2.0) / std::max(1, Image1->width());
    const double y = (down->value() + view.height() / 2.0) / std::max(1, Image1->height());
    SetZoom(NextZoomStep(shown, direction));
    const QSize after = ScrollBox1->viewport()->size();
    // Puts the same fraction back in the middle. Example: with the label now 1600 wide and the
    // view 400, the value becomes 0.375 × 1600 − 200 = 400.
    across->setValue(int(x * Image1->width() - after.width() / 2.0));
    down->setValue(int(y * Image1->height() - after.height() / 2.0));
}

void TPreForm::applyZoom()
{
    // No scroll bars in fit mode, so they cannot take space from the area the label is fitted to.
    const Qt::ScrollBarPolicy bars = zoom_ == kZoomFit ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    ScrollBox1->setHorizontalScrollBarPolicy(bars);
    ScrollBox1->setVerticalScrollBarPolicy(bars);
    // Any zoom other than actual size scales the pixmap into the label's size.
    Image1->setScaledContents(zoom_ != kZoomActual);
    // Otherwise the label is the picture's size times zoom_/100; a null picture gives an empty
    // label.
    if (zoom_ == kZoomFit)
        fitToScrollBox();
    else
        Image1->resize(picture_.size() * (zoom_ / 100.0));
    if (!picture_.isNull()) FormShow();
}

void TPreForm::ToggleFullScreen()
{
    // Leaving full screen restores the status bar, the alignment and the background, then returns
    // to the state remembered on entry; std::exchange also clears that flag.
    if (isFullScreen()) {
        StatusBar1->show();
        ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ScrollBox1->viewport()->setStyleSheet({});
        if (std::exchange(maximisedBefore_, false))
            showMaximized();
        else
            showNormal();
    } else {
        // Read before showFullScreen replaces the maximised state.
        maximisedBefore_ = isMaximized();
        StatusBar1->hide();
        // Full screen: the picture in the middle of a dark screen.
        ScrollBox1->setAlignment(Qt::AlignCenter);
        ScrollBox1->viewport()->setStyleSheet(QStringLiteral("background: black"));
        showFullScreen();
    }
}

void TPreForm::FormShow()
{
    // Shows the label's displayed size, not the picture's own size, so it changes with the zoom.
    StatusBar1->showMessage(QStringLiteral("%1 × %2").arg(Image1->width()).arg(Image1->height()));
}

// Toggles between fit and actual size; from any other zoom it goes to fit.
void TPreForm::Image1DblClick() { SetZoom(zoom_ == kZoomFit ? kZoomActual : kZoomFit); }

void TPreForm::fitToScrollBox() { Image1->resize(ScrollBox1->viewport()->size()); }

bool TPreForm::pictureInView() const
{
    // maximumViewportSize is the area without scroll bars, so a picture that fits only once the
    // bars go away still counts as in view.
    const QSize area = ScrollBox1->maximumViewportSize();
    return zoom_ == kZoomFit || (Image1->width() <= area.width() && Image1->height() <= area.height());
}

void TPreForm::keyPressEvent(QKeyEvent *event)
{
    // Shift and keypad are dropped, so a + typed with shift and keypad keys count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    QScrollBar *across = ScrollBox1->horizontalScrollBar();
    QScrollBar *down = ScrollBox1->verticalScrollBar();
    const auto scroll = [](QScrollBar *bar, QAbstractSlider::SliderAction action) { bar->triggerAction(action); };
    switch (event->key()) {
    case Qt::Key_Escape:
        // Esc leaves full screen first; only outside full screen does it close the dialog.
        if (isFullScreen())
            ToggleFullScreen();
        else
            reject();
        return;
    case Qt::Key_F11: ToggleFullScreen(); return;
    case Qt::Key_F:
        if (!plain) break;
        SetZoom(kZoomFit);
        return;
    case Qt::Key_0:
        if (!control) break;
        SetZoom(kZoomFit);
        return;
    case Qt::Key_1:
        if (!control) break;
        SetZoom(kZoomActual);
        return;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without shift on many keyboards
        if (!plain && !control) break;
        ZoomStep(1);
        return;
    case Qt::Key_Minus:
        if (!plain && !control) break;
        ZoomStep(-1);
        return;
    // Space and Backspace always step, whatever part of the picture is shown.
    case Qt::Key_Space: step(1); return;
    case Qt::Key_Backspace: step(-1); return;
    // While the whole picture is in view the arrows step; otherwise they scroll.
    case Qt::Key_Right:
        if (pictureInView())
            step(1);
        else
            scroll(across, QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Down:
        if (pictureInView())
            step(1);
        else
            scroll(down, QAbstractSlider::SliderSingleStepAdd);
        return;
    case Qt::Key_Left:
        if (pictureInView())
            step(-1);
        else
            scroll(across, QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Up:
        if (pictureInView())
            step(-1);
        else
            scroll(down, QAbstractSlider::SliderSingleStepSub);
        return;
    // The page keys scroll only vertically and never step.
    case Qt::Key_PageDown: scroll(down, QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_PageUp: scroll(down, QAbstractSlider::SliderPageStepSub); return;
    default: break;
    }
    // Keys not handled above, and handled keys pressed with other modifiers, go to QDialog's own
    // handling.
    QDialog::keyPressEvent(event);
}

bool TPreForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            Image1DblClick();
            // Consumed, so the label does not pass the double-click on.
            return true;
        }
        // Hints are not switched on for this window: the text is kept, not shown.
        if (event->type() == QEvent::ToolTip) return true;
    } else if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) {
        // The picture area changed size: a fitted picture follows it.
        if (zoom_ == kZoomFit) fitToScrollBox();
        // A fitted label's size just changed, and the status shows that size.
        if (!picture_.isNull()) FormShow();
    }
    // Events are passed on after this work, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void TPreForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The label's size can differ once the window is shown or resized, so the status is refreshed
    // in both handlers.
    if (!picture_.isNull()) FormShow();
}

void TPreForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (!picture_.isNull()) FormShow();
}
