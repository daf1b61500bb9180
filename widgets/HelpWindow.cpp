/*
 * Shows the help HTML in a browser pane with contents, back, forward and close buttons, and uses
 * an English copy of the file when the interface is English. ShowTopic loads the file at an
 * anchor, or shows a not-found message, and on first showing placeOnScreen fits the window to the
 * active window's screen and centres it there.
 */
#include "widgets/HelpWindow.h"

#include "base/Language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScreen>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString HelpFileInLanguage(const QString &file)
{
    // For English it looks for NAME.en.EXT beside the file, so PICTARN.html becomes
    // PICTARN.en.html; without that file the original is used.
    if (CurrentLanguage() != UiLanguage::English) return file;
    const QFileInfo info(file);
    const QString english = info.dir().filePath(info.completeBaseName() + QStringLiteral(".en.") + info.suffix());
    return QFileInfo::exists(english) ? english : file;
}

THelpWindow::THelpWindow(QWidget *parent) : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Pictarn ﾍﾙﾌﾟ"));
    // Closing it does not count towards quitting when the last window closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(560, 480);

    auto *contents = new QPushButton(tr("目次(&C)"), this);
    auto *back = new QPushButton(tr("戻る(&B)"), this);
    auto *forward = new QPushButton(tr("進む(&F)"), this);
    auto *close = new QPushButton(tr("閉じる"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, [this] { browser_->scrollToAnchor(QStringLiteral("10000")); });
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Esc closes it, as it closes every dialog.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // Back and forward start disabled and from here on follow the browser's history.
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
    const QString shown = HelpFileInLanguage(file);
    if (!QFileInfo::exists(shown)) {
        // The message names the requested file, escaped so its characters cannot become markup;
        // loadedFile_ is cleared because nothing is loaded.
        browser_->setHtml(tr("<p>ﾍﾙﾌﾟﾌｧｲﾙが見つかりません: %1</p>").arg(file.toHtmlEscaped()));
        loadedFile_.clear();
    } else {
        QUrl url = QUrl::fromLocalFile(shown);
        url.setFragment(anchor);
        browser_->setSource(url);
        loadedFile_ = shown;
    }
    // Placed only while hidden, so a window the user has moved or resized keeps its place for
    // later topics.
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
    // With no framed window found, an invalid (negative) difference is treated as no frame.
    if (frame.isEmpty()) frame = QSize(0, 0);
    // Only shrinks: 560x480 in an 800x480 area with a 30-pixel title frame becomes 560x450, so the
    // whole frame fits.
    resize(size().boundedTo(area.size() - frame));
    QRect outer(QPoint(), size() + frame);
    outer.moveCenter(area.center());
    move(outer.topLeft());
}
