/*
 * Finds the texts of a window that its widgets show cut short. CutTexts walks the window and each
 * child visible with it, and hands each widget to one checker by its kind. The checker compares
 * what the text needs in the widget's font with the room the widget or its style gives, and adds
 * one describe line for each text that does not fit.
 */
#include "support/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTextDocument>

namespace {

// The text as drawn: "&&" is an ampersand, a single "&" marks the mnemonic.
QString shownText(const QString &text)
{
    // Builds the drawn text one character at a time: "Save &As" gives "Save As", "R&&D" gives
    // "R&D", and a lone "&" at the end is dropped.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

// The width of the widest line after splitting at newlines, so "ab\ncdef" is measured as "cdef";
// an empty text gives 0.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

QString describe(const QWidget *widget, const QString &text, int needs, int has)
{
    return QStringLiteral("%1 %2: \"%3\" needs %4 px, has %5")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), text)
        .arg(needs)
        .arg(has);
}

void checkLabel(QLabel *label, QStringList &cut)
{
    if (label->text().isEmpty()) return;
    // The room is the contents rect less the label's margin on every side: a rect 100 px wide with
    // margin 4 leaves 92.
    const QRect space = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                       -label->margin());
    // mightBeRichText guesses from the text alone, so plain text that looks like markup is also
    // judged by height.
    if (label->wordWrap() || Qt::mightBeRichText(label->text())) {
        // Wrapped or rich text: cut when it needs more height than it has.
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height()) cut << describe(label, label->text(), needs, label->height()) + QStringLiteral(" (height)");
        return;
    }
    const int needs = widestLine(label->fontMetrics(), shownText(label->text()));
    if (needs > space.width()) cut << describe(label, label->text(), needs, space.width());
}

void checkButton(QAbstractButton *button, QStringList &cut)
{
    if (button->text().isEmpty()) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    int needs = widestLine(button->fontMetrics(), shownText(button->text()));
    // An icon adds its own width and 4 px: 60 px of text and a 16 px icon need 80.
    if (!button->icon().isNull()) needs += button->iconSize().width() + 4;
    // Only check boxes, radio buttons and push buttons are measured, each against its style's
    // contents rect; any other button returns before the style is asked.
    if (qobject_cast<QCheckBox *>(button)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton *>(button)) contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton *>(button)) return; // tool buttons size themselves
    const int has = button->style()->subElementRect(contents, &option, button).width();
    if (needs > has) cut << describe(button, button->text(), needs, has);
}

void checkGroupBox(QGroupBox *box, QStringList &cut)
{
    if (box->title().isEmpty()) return;
    // The title starts a few pixels in and must end before the frame's corner.
    const int needs = box->fontMetrics().horizontalAdvance(shownText(box->title())) + 12;
    if (needs > box->width()) cut << describe(box, box->title(), needs, box->width());
}

void checkTabs(QTabBar *bar, QStringList &cut)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i)) continue;
        const QRect shown = bar->tabRect(i);
        const int needs = bar->fontMetrics().horizontalAdvance(shownText(bar->tabText(i))) + 8;
        // Only the part of the tab inside the bar counts, so a tab partly scrolled out of the bar
        // has less room than tabRect gives.
        const int has = bar->rect().intersected(shown).width();
        if (needs > has) cut << describe(bar, bar->tabText(i), needs, has);
    }
}

void checkCombo(QComboBox *combo, QStringList &cut)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const int has =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    if (combo->isEditable()) return; // the user's own text scrolls
    for (int i = 0; i < combo->count(); ++i) {
        // Items are measured as written, ampersands included, against the width of the edit field.
        const int needs = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
        if (needs > has) cut << describe(combo, combo->itemText(i), needs, has);
    }
}

void checkHeader(QHeaderView *header, QStringList &cut)
{
    if (header->orientation() != Qt::Horizontal || !header->model()) return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0) continue;
        const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        // A section needs its text width plus the style's header margin on each side: 50 px of
        // text with a 4 px margin needs 58.
        const int needs = header->fontMetrics().horizontalAdvance(text) + 2 * margin;
        if (needs > header->sectionSize(section)) cut << describe(header, text, needs, header->sectionSize(section));
    }
}

void checkMenuBar(QMenuBar *bar, QStringList &cut)
{
    for (QAction *action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QRect place = bar->actionGeometry(action);
        // An entry counts as cut when its place is empty or reaches outside the bar; needs is its
        // own width and has is the part inside.
        if (place.isEmpty() || !bar->rect().contains(place))
            cut << describe(bar, action->text(), place.width(), bar->rect().intersected(place).width());
    }
}
} // namespace

QStringList CutTexts(QWidget *window)
{
    QStringList cut;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window is checked first, even when hidden; children count only when visible with it.
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        if (widget != window && !widget->isVisibleTo(window)) continue;
        // One branch per widget, tried in this order, so check and radio boxes reach checkButton
        // through QAbstractButton.
        if (auto *label = qobject_cast<QLabel *>(widget)) checkLabel(label, cut);
        else if (auto *button = qobject_cast<QAbstractButton *>(widget)) checkButton(button, cut);
        else if (auto *box = qobject_cast<QGroupBox *>(widget)) checkGroupBox(box, cut);
        else if (auto *tabs = qobject_cast<QTabBar *>(widget)) checkTabs(tabs, cut);
        else if (auto *combo = qobject_cast<QComboBox *>(widget)) checkCombo(combo, cut);
        else if (auto *header = qobject_cast<QHeaderView *>(widget)) checkHeader(header, cut);
        else if (auto *menuBar = qobject_cast<QMenuBar *>(widget)) checkMenuBar(menuBar, cut);
    }
    return cut;
}
