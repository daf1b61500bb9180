/*
 * Converts white-balance factors between doubles and stored text in a locale's number format.
 * FactorToText formats with a dot and then swaps in the locale's separator. FactorFromText checks
 * the trimmed text against a pattern built from that separator, turns the separator back into a
 * dot and parses under the C locale. FactorFromTextOrThrow turns a failed parse into ConvertError.
 */
#include "settings/RegUnitFactors.h"

#include "base/Errors.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString FactorToText(double factor, const QLocale &locale)
{
    // Latin digits and "-" as always; only the separator follows the locale.
    QString text = QString::asprintf("%.2f", factor);
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

std::optional<double> FactorFromText(const QString &text, const QLocale &locale)
{
    const QString pattern = QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$")
                                .arg(QRegularExpression::escape(locale.decimalPoint()));
    const QString trimmed = text.trimmed();
    if (!QRegularExpression(pattern).match(trimmed).hasMatch())
        return std::nullopt;
    // Under a comma locale, " 1,5e3 " trims to "1,5e3", becomes "1.5e3" and parses as 1500.
    QString c = trimmed;
    c.replace(locale.decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double FactorFromTextOrThrow(const QString &text)
{
    const std::optional<double> factor = FactorFromText(text);
    if (!factor)
        throw ConvertError(
            QCoreApplication::translate("RegUnitFactors", "'%1' は浮動小数点数ではありません").arg(text));
    return *factor;
}
