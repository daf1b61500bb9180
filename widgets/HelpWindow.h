// The help window: the help file in a browser with back/forward and contents.
#pragma once

#include <QWidget>

class QTextBrowser;

class THelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit THelpWindow(QWidget *parent = nullptr);
    // Loads the file (when it changed) and scrolls to the anchor; raises the window.
    void ShowTopic(const QString &file, const QString &anchor);

private:
    QTextBrowser *browser_;
    QString loadedFile_;
};
