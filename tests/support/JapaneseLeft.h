// For window tests in English: the texts a window still shows in Japanese.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>
#include <QTabBar>
#include <QTableWidget>
#include <QWidget>

namespace testsupport {

// Kana, CJK ideographs and the full- and half-width forms.
inline bool HasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30ff) || (u >= 0x3400 && u <= 0x9fff) || (u >= 0xff00 && u <= 0xffef)) return true;
    }
    return false;
}

// The window title and every label, button, group title, tab, combo item and
// table header or cell of window shown with it that holds Japanese, one line
// each: "<class> <name>: "<text>"".
inline QStringList JapaneseLeft(QWidget *window)
{
    QStringList left;
    const auto check = [&left](const QWidget *widget, const QString &text) {
        if (HasJapanese(text))
            left << QStringLiteral("%1 %2: \"%3\"")
                        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), text);
    };
    check(window, window->windowTitle());
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (auto *label = qobject_cast<QLabel *>(widget)) check(label, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget)) check(button, button->text());
        else if (auto *box = qobject_cast<QGroupBox *>(widget)) check(box, box->title());
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int i = 0; i < tabs->count(); ++i) check(tabs, tabs->tabText(i));
        else if (auto *combo = qobject_cast<QComboBox *>(widget))
            for (int i = 0; i < combo->count(); ++i) check(combo, combo->itemText(i));
        else if (auto *table = qobject_cast<QTableWidget *>(widget)) {
            for (int c = 0; c < table->columnCount(); ++c) {
                if (const QTableWidgetItem *header = table->horizontalHeaderItem(c)) check(table, header->text());
                for (int r = 0; r < table->rowCount(); ++r)
                    if (const QTableWidgetItem *item = table->item(r, c)) check(table, item->text());
            }
        }
    }
    return left;
}

} // namespace testsupport
