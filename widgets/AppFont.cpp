/*
 * Builds the program's 12-pixel Japanese Gothic font and sets it application-wide.
 */
#include "widgets/AppFont.h"

#include <QApplication>
#include <QStringList>

QFont PictarnFont()
{
    QFont font;
    // Qt tries the families in order and uses the first one installed.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), // untranslated: font family
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
    font.setPixelSize(12);
    return font;
}

void ApplyApplicationFont()
{
    QApplication::setFont(PictarnFont());
}
