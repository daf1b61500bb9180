#include "conversion/OutputName.h"

namespace {

// Characters first..last (counting from 1) of text, as far as they exist.
QString characters(const QString &text, int first, int last)
{
    return text.mid(first - 1, last - first + 1);
}

// What follows the last folder separator of a path.
QString fileNameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

QString PictureNameAsFileNamePart(const QString &pictureName)
{
    QString part = pictureName;
    // Control characters (newline, escape, tab ...) have no place in a file name.
    for (QChar &c : part)
        if (c == QLatin1Char('/') || c.category() == QChar::Other_Control) c = QLatin1Char('_');
    if (part.isEmpty() || part == QLatin1String(".")) return QStringLiteral("_");
    if (part == QLatin1String("..")) return QStringLiteral("__");
    return part;
}

QString ExpandOutputName(const QString &pattern, const PictureRowTexts &row)
{
    QString result;
    const qsizetype length = pattern.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = pattern.at(i);
        if (c != QLatin1Char('$')) {
            result += c;
            continue;
        }
        if (i + 1 >= length) break; // a trailing "$" has no code
        const QChar code = pattern.at(++i);
        switch (code.unicode()) {
        case 'Y': result += characters(row.shotDateTime, 1, 4); break;
        case 'y': result += characters(row.shotDateTime, 3, 4); break;
        case 'M': result += characters(row.shotDateTime, 6, 7); break;
        case 'D': result += characters(row.shotDateTime, 9, 10); break;
        case 'h': result += characters(row.shotDateTime, 12, 13); break;
        case 'm': result += characters(row.shotDateTime, 15, 16); break;
        case 's': result += characters(row.shotDateTime, 18, 19); break;
        case 'p': result += PictureNameAsFileNamePart(row.caption); break;
        case 'f': result += fileNameOf(row.path); break;
        case 'n':
        case 'q': result += QLatin1Char('$'); result += code; break;
        default:
            result += code;
            // A character outside the basic plane is kept whole.
            if (code.isHighSurrogate() && i + 1 < length && pattern.at(i + 1).isLowSurrogate())
                result += pattern.at(++i);
            break;
        }
    }
    return result;
}
