#include "widgets/HelpService.h"

#include "widgets/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QWindow>
#include <utility>

namespace {

constexpr char kHelpFileName[] = "PICTARN.html";

QString &helpFile()
{
    static QString path;
    return path;
}

// A modal dialog blocks every other window of the program. Help asked from
// inside one (its Help button or F1) must stay usable, so the help window
// becomes a transient of the dialog for as long as it is shown over it.
void attachToModalDialog(THelpWindow &window)
{
    QWidget *modal = QApplication::activeModalWidget();
    window.winId(); // make sure the window handle exists
    QWindow *handle = window.windowHandle();
    if (!handle) return;
    if (modal && modal != &window) {
        modal->winId();
        handle->setTransientParent(modal->windowHandle());
    } else {
        handle->setTransientParent(nullptr);
    }
}

void showInWindow(int context)
{
    static QPointer<THelpWindow> window;
    if (!window) window = new THelpWindow;
    attachToModalDialog(*window);
    window->ShowTopic(ApplicationHelpFile(), context == -HELP_HELPONHELP ? QStringLiteral("helponhelp")
                                                                         : QString::number(context));
}

HelpHandler &handler()
{
    static HelpHandler current = showInWindow;
    return current;
}

} // namespace

QString DefaultHelpFilePath()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString beside = folder + QLatin1String(kHelpFileName);
    if (QFileInfo::exists(beside)) return beside;
    const QString shared =
        QDir::cleanPath(folder + QStringLiteral("../share/pictarn/") + QLatin1String(kHelpFileName));
    return QFileInfo::exists(shared) ? shared : beside;
}

void SetApplicationHelpFile(const QString &path) { helpFile() = path; }
QString ApplicationHelpFile() { return helpFile(); }

void HelpContext(int context) { handler()(context); }
void HelpOnHelp() { handler()(-HELP_HELPONHELP); }

HelpHandler SetHelpHandler(HelpHandler next)
{
    if (!next) next = showInWindow;
    return std::exchange(handler(), std::move(next));
}
