/*
 * Prepares a path for a fixed-width label. Zero-width spaces mark where a line may break. When the
 * wrapped text needs too many lines, a binary search finds the longest head-and-tail form around
 * an ellipsis that still fits.
 */
#include "files/PathLines.h"

#include <QFontMetrics>

namespace {

constexpr int kLongRun = 40;
constexpr QChar kZeroWidthSpace(0x200B);
constexpr QChar kEllipsis(0x2026);

int linesNeeded(const QString &text, const QFontMetrics &metrics, int width)
{
    // Wraps the text into a very tall box of the given width; the height is rounded up to whole
    // lines, so 40 pixels at 15 per line gives 3.
    const QRect box = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
    return (box.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing();
}

} // namespace

QString WithBreakPoints(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    // run counts the characters since the last space or break point.
    int run = 0;
    for (const QChar c : text) {
        out += c;
        if (c.isSpace()) {
            run = 0;
        } else if (c == QLatin1Char('/') || ++run >= kLongRun) {
            out += kZeroWidthSpace;
            run = 0;
        }
    }
    return out;
}

QString PathInLines(const QString &path, const QFontMetrics &metrics, int width, int maxLines)
{
    const QString whole = WithBreakPoints(path);
    if (linesNeeded(whole, metrics, width) <= maxLines) return whole;
    // The most characters kept (half from each end) that still fit.
    const auto shortened = [&](qsizetype kept) {
        const qsizetype head = kept / 2;
        return WithBreakPoints(path.left(head) + kEllipsis + path.right(kept - head));
    };
    // fits is a count known to fit (0, the ellipsis alone, is taken to fit), and fails is one
    // known not to. The gap halves until the two are adjacent.
    qsizetype fits = 0, fails = path.size();
    while (fails - fits > 1) {
        const qsizetype middle = (fits + fails) / 2;
        (linesNeeded(shortened(middle), metrics, width) <= maxLines ? fits : fails) = middle;
    }
    return shortened(fits);
}
