/*
 * Gives QTest data functions a language column and one row per language ("ja", "en"), and installs
 * a language's translations for one scope, going back to Japanese when it ends.
 */
#include "support/Languages.h"

#include <QTest>

namespace testsupport {

void AddLanguageColumn()
{
    QTest::addColumn<UiLanguage>("language");
}

void AddLanguageRows()
{
    AddLanguageColumn();
    QTest::newRow("ja") << UiLanguage::Japanese;
    QTest::newRow("en") << UiLanguage::English;
}

LanguageScope::LanguageScope(UiLanguage language)
{
    if (!InstallTranslations(language)) qFatal("the English translation could not be loaded");
}

LanguageScope::~LanguageScope()
{
    InstallTranslations(UiLanguage::Japanese);
}

} // namespace testsupport
