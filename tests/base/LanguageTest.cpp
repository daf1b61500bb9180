// Which interface language an environment gets.
#include "base/Language.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct Case {
    const char *name;
    std::map<std::string, QString> environment;
    UiLanguage expected;
};

// Each row is read the way gettext reads a locale: LC_ALL beats LC_MESSAGES, which beats LANG. The
// first language in LANGUAGE's list that has texts wins, but the list is ignored under C. With
// nothing usable, the locale's own language is used, and C, POSIX and an unset locale give
// Japanese.
const Case kCases[] = {
    {"nothing set", {}, UiLanguage::Japanese},
    {"Japanese locale", {{"LANG", "ja_JP.UTF-8"}}, UiLanguage::Japanese},
    {"C", {{"LANG", "C"}}, UiLanguage::Japanese},
    {"POSIX", {{"LANG", "POSIX"}}, UiLanguage::Japanese},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, UiLanguage::Japanese},
    {"English locale", {{"LANG", "en_US.UTF-8"}}, UiLanguage::English},
    {"German locale", {{"LANG", "de_DE.UTF-8"}}, UiLanguage::English},
    {"LC_ALL wins over LANG", {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, UiLanguage::English},
    {"LC_MESSAGES wins over LANG", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, UiLanguage::Japanese},
    {"LC_ALL wins over LC_MESSAGES", {{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, UiLanguage::Japanese},
    {"LANGUAGE list: first language we have", {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:ja:en"}},
     UiLanguage::Japanese},
    {"LANGUAGE list: English first", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "en_US:ja"}}, UiLanguage::English},
    {"LANGUAGE without ours: the locale's", {{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "fr:de"}}, UiLanguage::Japanese},
    {"LANGUAGE ignored under C", {{"LANG", "C"}, {"LANGUAGE", "en"}}, UiLanguage::Japanese},
    {"empty LANGUAGE entries", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "::ja"}}, UiLanguage::Japanese},
    {"locale with modifier", {{"LANG", "ja_JP.eucJP@cjknarrow"}}, UiLanguage::Japanese},
};

TEST(Language, FollowsTheLocaleAsGettextDoes)
{
    for (const Case &c : kCases) {
        // This lambda stands in for the environment: any name missing from the row's map gives a
        // null QString, just as an unset variable would.
        const auto lookup = [&](const char *name) {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? QString() : found->second;
        };
        // The row's name is streamed in so that a failure says which case broke, and the loop
        // carries on to the other rows after a failed EXPECT.
        EXPECT_EQ(LanguageForEnvironment(lookup), c.expected) << c.name;
    }
}

} // namespace

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

namespace {

TEST(Language, InstallsQtsOwnTextsAndOurEnglish)
{
    int argc = 1;
    char name[] = "test_base";
    char *argv[] = {name, nullptr};
    // Translations are installed into a QCoreApplication, so one must exist for the whole test; it
    // is destroyed when the test returns.
    QCoreApplication app(argc, argv);
    const QString undo = QStringLiteral("&Undo");

    // English comes first: "&Undo" in QLineEdit's context must come back unchanged.
    ASSERT_TRUE(InstallTranslations(UiLanguage::English));
    EXPECT_EQ(CurrentLanguage(), UiLanguage::English);
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Undo"), undo);

    ASSERT_TRUE(InstallTranslations(UiLanguage::Japanese));
    EXPECT_EQ(CurrentLanguage(), UiLanguage::Japanese);
    // Without Qt's own Japanese catalogue the check below cannot tell anything, so the test skips
    // instead of failing, after the language switch itself has been checked.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm")))
        GTEST_SKIP() << "Qt's Japanese texts absent (qt6-translations-l10n)";
    // With the catalogue present, Qt's own texts are replaced, so the result differs from the
    // source text.
    EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo"), undo);
}

} // namespace
