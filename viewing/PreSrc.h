// The preview window: a developed picture fitted to the window, at its actual
// size or zoomed in steps with scroll bars; a double-click switches between
// fit and actual size. Given the list's pictures it steps through them
// (Space, Backspace; the arrows while the whole picture is in view) and
// names the one shown in its title.
#pragma once

#include "widgets/ModalExec.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;
class QStatusBar;
class PreviewPictures;
struct PreviewEntry;
struct PreviewPicture;

class TPreForm : public QDialog, public ModalExec<TPreForm> {
    Q_OBJECT

public:
    // Created for one run of pictures, owned by the main window.
    explicit TPreForm(QWidget *owner = nullptr);

    QScrollArea *ScrollBox1 = nullptr;
    QLabel *Image1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    // Instead of the picture: what is developing, or why there is no picture.
    QLabel *LabelMessage = nullptr;

    // Shows picture in Image1, in the display mode in force.
    void SetPicture(const QImage &picture);
    // Shows text instead of a picture.
    void ShowMessage(const QString &text);
    // The pictures to step through; the window shows what they tell it.
    void SetPictures(PreviewPictures &pictures);

    // True unless in fit mode (Image1 sizes itself to the picture).
    bool AutoSize() const { return zoom_ != 0; }
    // 0 fit, otherwise the shown size in percent of the picture's.
    int ZoomPercent() const { return zoom_; }
    // Fit (0) or a zoom in percent; a value the window does not take is
    // actual size.
    void SetZoom(int percent);
    void ZoomStep(int direction);
    void ToggleFullScreen();
    // Full screen, the window was maximised before it.
    bool MaximisedUnderFullScreen() const { return maximisedBefore_; }

    // Sets the status line to Image1's size, "%d × %d"; also on every resize.
    void FormShow();
    // Switches between actual size (or a zoom) and fit.
    void Image1DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showEntry(const PreviewEntry &entry, const PreviewPicture *picture);
    void applyZoom();
    void fitToScrollBox();
    bool pictureInView() const;
    void step(int direction);

    QImage picture_;
    int zoom_ = 100;
    bool maximisedBefore_ = false;
    PreviewPictures *pictures_ = nullptr;
};
