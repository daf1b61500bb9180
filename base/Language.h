// The interface language. The source texts are Japanese and are shown as they
// stand; every other language the locale asks for is served in English.
#pragma once

#include <QString>
#include <functional>

enum class UiLanguage { Japanese, English };

// The language for an environment, read through lookup (a variable's value,
// empty when unset). The locale category for messages is LC_ALL, else
// LC_MESSAGES, else LANG; unset or the plain C/POSIX locale means Japanese,
// and LANGUAGE is then ignored, as gettext does. Otherwise LANGUAGE's list
// ("de:ja:en") is tried in order, and the first entry in a language we have
// wins; failing that, the locale's own language (ja → Japanese, else English).
UiLanguage LanguageForEnvironment(const std::function<QString(const char *)> &lookup);
// The same for this process's environment.
UiLanguage LanguageOfEnvironment();

// Loads the translations of language into the application (replacing any
// installed before): ours, and Qt's own for its standard texts where this
// system has them. Needs a QCoreApplication. Returns false when our English
// translation could not be loaded (the interface then stays Japanese).
bool InstallTranslations(UiLanguage language);
// The language installed last (Japanese before any).
UiLanguage CurrentLanguage();
// "ja" or "en".
QString LanguageCode(UiLanguage language);
