#include "viewing/PreSrc.h"

#include "widgets/DialogLook.h"
#include "widgets/OuterFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>

namespace {

constexpr int kOuterWidth = 332;
constexpr int kOuterHeight = 290;
constexpr int kStatusHeight = 19;
} // namespace

TPreForm::TPreForm(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("PreForm"));
    setWindowTitle(QStringLiteral("プレビュー"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    ApplyPictarnFont(this);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image1 = new QLabel;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setToolTip(QStringLiteral("ここでダブルクリックすると実サイズ/リサイズ形式の切替ができます"));
    Image1->installEventFilter(this);
    ScrollBox1->setWidget(Image1);
    ScrollBox1->viewport()->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(kStatusHeight);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(StatusBar1);

    // 332 x 290 whatever the picture, frame included, centred on the screen.
    CentreOuterFrame(*this, QSize(kOuterWidth, kOuterHeight));
}

void TPreForm::SetPicture(const QImage &picture)
{
    picture_ = picture;
    Image1->setPixmap(QPixmap::fromImage(picture));
    if (autoSize_)
        Image1->resize(picture.size());
    else
        fitToScrollBox();
}

void TPreForm::FormShow()
{
    StatusBar1->showMessage(QStringLiteral("%1 × %2").arg(Image1->width()).arg(Image1->height()));
}

void TPreForm::Image1DblClick()
{
    if (autoSize_) {
        Image1->setScaledContents(true);
        autoSize_ = false;
        ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        fitToScrollBox();
    } else {
        ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        Image1->setScaledContents(false);
        autoSize_ = true;
        Image1->resize(picture_.size());
    }
    FormShow();
}

void TPreForm::fitToScrollBox() { Image1->resize(ScrollBox1->viewport()->size()); }

bool TPreForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            Image1DblClick();
            return true;
        }
        // Hints are not switched on for this window: the text is kept, not shown.
        if (event->type() == QEvent::ToolTip) return true;
    } else if (watched == ScrollBox1->viewport() && event->type() == QEvent::Resize) {
        // The picture area changed size: a fitted picture follows it.
        if (!autoSize_) fitToScrollBox();
        FormShow();
    }
    return QDialog::eventFilter(watched, event);
}

void TPreForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TPreForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormShow();
}
