/*
 * Chooses the interface language from the locale variables and installs the matching translators.
 * It keeps them in file-level slots, so a later install first removes and frees the earlier ones.
 * CurrentLanguage reports what the last install actually put in place.
 */
#include "base/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <memory>

namespace {

bool isPlainLocale(const QString &locale)
{
    // "C", "POSIX", and "C.UTF-8" and the like.
    return locale.isEmpty() || locale == QLatin1String("POSIX") || locale == QLatin1String("C") ||
           locale.startsWith(QLatin1String("C."));
}

// The language part of "ja_JP.UTF-8@variant".
QString languageOf(const QString &locale)
{
    // Counts only leading letters, so "ja_JP.UTF-8" gives "ja", and an entry beginning with "_"
    // gives an empty language that matches nothing.
    qsizetype end = 0;
    while (end < locale.size() && locale[end].isLetter()) ++end;
    return locale.left(end).toLower();
}

// Owned here and registered with the application; each one is removed from the application before
// it is freed.
std::unique_ptr<QTranslator> ours;
std::unique_ptr<QTranslator> qts;
UiLanguage current = UiLanguage::Japanese;

void removeInstalled()
{
    for (auto *slot : {&ours, &qts}) {
        if (*slot) QCoreApplication::removeTranslator(slot->get());
        slot->reset();
    }
}
} // namespace

UiLanguage LanguageForEnvironment(const std::function<QString(const char *)> &lookup)
{
    QString locale = lookup("LC_ALL");
    if (locale.isEmpty()) locale = lookup("LC_MESSAGES");
    if (locale.isEmpty()) locale = lookup("LANG");
    // Checked before LANGUAGE, so LANG=C with LANGUAGE=en still gives Japanese.
    if (isPlainLocale(locale)) return UiLanguage::Japanese;

    for (const QString &entry : lookup("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString language = languageOf(entry);
        if (language == QLatin1String("ja")) return UiLanguage::Japanese;
        if (language == QLatin1String("en")) return UiLanguage::English;
    }
    // Example: LANG=de_DE.UTF-8 with LANGUAGE unset gives "de", which is not "ja", so English.
    return languageOf(locale) == QLatin1String("ja") ? UiLanguage::Japanese : UiLanguage::English;
}

UiLanguage LanguageOfEnvironment()
{
    return LanguageForEnvironment([](const char *name) { return QString::fromLocal8Bit(std::getenv(name)); });
}

QString LanguageCode(UiLanguage language)
{
    return language == UiLanguage::Japanese ? QStringLiteral("ja") : QStringLiteral("en");
}

bool InstallTranslations(UiLanguage language)
{
    Q_INIT_RESOURCE(translations);
    removeInstalled();
    // Reset before loading, so a failed English load leaves Japanese reported, matching the
    // untranslated interface.
    current = UiLanguage::Japanese;

    // Qt's standard texts (a line edit's menu, the file dialog) in our language.
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(QStringLiteral("qtbase_") + LanguageCode(language),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt.get());
        qts = std::move(qt);
    }
    // Japanese needs no translator of ours, only Qt's, which is already loaded above.
    if (language == UiLanguage::Japanese) return true;

    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/pictarn_en.qm"))) return false;
    QCoreApplication::installTranslator(translator.get());
    ours = std::move(translator);
    current = language;
    return true;
}

UiLanguage CurrentLanguage()
{
    return current;
}
