/*
 * Routes help requests through a replaceable handler. The default handler shows the topic from the
 * application help file in one help window, created on first need. The help file path is
 * process-wide state set by SetApplicationHelpFile.
 */
#include "platform/HelpService.h"

#include "platform/HelpWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <utility>

namespace {

constexpr char kHelpFileName[] = "PICTARN.html";

QString &helpFile()
{
    static QString path;
    return path;
}

void showInWindow(int context)
{
    static QPointer<THelpWindow> window;
    // QPointer becomes null when the window is deleted, so the next request makes a new one.
    if (!window) window = new THelpWindow;
    // The negated help-on-help constant maps to the "helponhelp" anchor; any other context becomes
    // its number, e.g. "10007".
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
    // Prefers the file beside the executable, then ../share/pictarn; if neither exists, the beside
    // path is returned anyway.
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
    // An empty handler restores the default; the previous handler is returned.
    if (!next) next = showInWindow;
    return std::exchange(handler(), std::move(next));
}
