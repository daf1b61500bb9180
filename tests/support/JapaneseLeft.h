// For window tests in English: the texts a window shows that are still
// Japanese (kana, kanji, full-width forms, half-width katakana).
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

namespace testsupport {

inline bool HasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F))
            return true;
    }
    return false;
}

// One line per Japanese text of window and its shown widgets: its title,
// labels, buttons, group titles, table headers and cells.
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
        if (auto *button = qobject_cast<QAbstractButton *>(widget)) check(button, button->text());
        if (auto *box = qobject_cast<QGroupBox *>(widget)) check(box, box->title());
        if (auto *table = qobject_cast<QTableWidget *>(widget)) {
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
