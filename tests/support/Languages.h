// For window tests run in both interface languages.
#pragma once

#include "base/Language.h"

#include <QMetaType>

Q_DECLARE_METATYPE(UiLanguage)

namespace testsupport {

// For a test's _data function: the column "language" alone, or with one row
// per language ("ja", "en").
void AddLanguageColumn();
void AddLanguageRows();

// Installs a language's translations for the life of the scope (Japanese
// again after it). Windows built inside show that language.
class LanguageScope {
public:
    explicit LanguageScope(UiLanguage language);
    ~LanguageScope();
    LanguageScope(const LanguageScope &) = delete;
    LanguageScope &operator=(const LanguageScope &) = delete;
};

} // namespace testsupport
