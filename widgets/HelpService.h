// The help service: the application's help file (an HTML document) shown in
// a help window of our own, opened at a context number (the anchor of the
// same number) or at the help-on-help topic.
#pragma once

#include <QString>
#include <functional>

inline constexpr int HELP_HELPONHELP = 4;

// The help file beside the executable, or in ../share/pictarn/ of an
// installed program when it is not beside it.
QString DefaultHelpFilePath();

void SetApplicationHelpFile(const QString &path);
QString ApplicationHelpFile();

// Opens the help window at the topic of the context number.
void HelpContext(int context);
// Opens the help window at the topic on using the help window.
void HelpOnHelp();

// Tests replace the window: the handler gets the context, or -HELP_HELPONHELP
// for help on help. Returns the previous handler; an empty handler restores
// the window.
using HelpHandler = std::function<void(int context)>;
HelpHandler SetHelpHandler(HelpHandler handler);
