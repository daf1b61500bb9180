// The preview window: one developed picture, at its actual size with scroll
// bars or stretched to fill the window; a double-click switches between them.
#pragma once

#include "widgets/ModalExec.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;
class QStatusBar;

class TPreForm : public QDialog, public ModalExec<TPreForm> {
    Q_OBJECT

public:
    // Created for one picture, owned by the main window.
    explicit TPreForm(QWidget *owner = nullptr);

    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;

    // Shows picture in Image1 (actual size).
    void SetPicture(const QImage &picture);
    // True in actual-size mode (Image1 sizes itself to the picture).
    bool AutoSize() const { return autoSize_; }

    // Sets the status line to Image1's size, "%d × %d"; also on every resize.
    void FormShow();
    // Switches between actual size and fit.
    void Image1DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitToScrollBox();

    QImage picture_;
    bool autoSize_ = true;
};
