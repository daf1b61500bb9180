#include "widgets/HelpWindow.h"

#include <QFileInfo>
#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Pictarn ﾍﾙﾌﾟ"));
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 480);

    auto *contents = new QPushButton(QStringLiteral("目次(&C)"), this);
    auto *back = new QPushButton(QStringLiteral("戻る(&B)"), this);
    auto *forward = new QPushButton(QStringLiteral("進む(&F)"), this);
    auto *close = new QPushButton(QStringLiteral("閉じる"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { browser_->scrollToAnchor(QStringLiteral("10000")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes it, as it closes every dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
}

void THelpWindow::ShowTopic(const QString &file, const QString &anchor)
{
    if (!QFileInfo::exists(file)) {
        browser_->setHtml(QStringLiteral("<p>ﾍﾙﾌﾟﾌｧｲﾙが見つかりません: %1</p>").arg(file.toHtmlEscaped()));
        loadedFile_.clear();
    } else {
        QUrl url = QUrl::fromLocalFile(file);
        url.setFragment(anchor);
        browser_->setSource(url);
        loadedFile_ = file;
    }
    if (!isVisible()) placeOnScreen();
    show();
    raise();
    activateWindow();
}

void THelpWindow::placeOnScreen()
{
    const QWidget *active = QApplication::activeWindow();
    QScreen *screen = active && active->screen() ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The window's frame: the platform's once the window exists, or, while
    // the window manager has not framed it yet, that of another framed window.
    if (!testAttribute(Qt::WA_WState_Created)) winId();
    QSize frame = frameGeometry().size() - size();
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (!frame.isEmpty()) break;
        if (other != this && other->isVisible()) frame = other->frameGeometry().size() - other->size();
    }
    if (frame.isEmpty()) frame = QSize(0, 0);
    resize(size().boundedTo(area.size() - frame));
    QRect outer(QPoint(), size() + frame);
    outer.moveCenter(area.center());
    move(outer.topLeft());
}
