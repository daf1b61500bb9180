// The stored text of a white-balance factor: fixed point with two decimals,
// the user's decimal separator, no group separator.
#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// 1.0 -> "1.00", 1.234 -> "1.23", -0.5 -> "-0.50" ("1,00" where the decimal
// separator is a comma).
QString FactorToText(double factor, const QLocale &locale = QLocale::system());

// The number a stored text holds under the same number format: optional
// sign, digits with the locale's decimal separator, optional exponent,
// surrounding spaces allowed; nullopt when it is not a number.
std::optional<double> FactorFromText(const QString &text, const QLocale &locale = QLocale::system());

// The same under the user's locale; a text that is not a number throws
// ConvertError "'<text>' は浮動小数点数ではありません".
double FactorFromTextOrThrow(const QString &text);
