// The help window: the help file in a browser with back/forward and contents.
#pragma once

#include <QWidget>

class QTextBrowser;

// The help file in the interface language: in English, the ".en" file beside
// file (PICTARN.en.html beside PICTARN.html) when there is one; else file.
QString HelpFileInLanguage(const QString &file);

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget *parent = nullptr);
    // Loads the file (HelpFileInLanguage) and scrolls to the anchor; raises the window.
    void ShowTopic(const QString &file, const QString &anchor);

private:
    // Centred on the screen and no larger than it: the window manager's own
    // placement put part of it off the screen.
    void placeOnScreen();

    QTextBrowser *browser_;
    QString loadedFile_;
};
