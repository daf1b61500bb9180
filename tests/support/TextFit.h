// For window tests: texts a window shows cut short at its designed size.
#pragma once

#include <QStringList>

class QWidget;

// Every text of window and the widgets in it (those shown with it) that does
// not fit the space its widget gives it: labels, buttons, check and radio
// boxes, group box titles, tabs, combo box items, column headers and menu
// bar entries. One line each: "<class> <name>: "<text>" needs N px, has M".
// Lay the window out (show it, or size it as shown) before asking.
QStringList CutTexts(QWidget *window);
