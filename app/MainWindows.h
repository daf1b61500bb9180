// The long-lived windows created at start-up after the main window.
#pragma once

class QWidget;

// Creates them in start-up order, owned by the main window.
void CreateLongLivedWindows(QWidget *mainWindow);
