// "ｻﾑﾈｲﾙの大きさ(&Z)" in the view menu: the thumbnail view shows the camera's
// 80 x 60 thumbnails or larger ones 128 or 256 pixels wide, made from the
// pictures. The choice is kept in the options (ThumbSize).
#pragma once

#include <QMenu>

class QAction;
class TFormMain;

class TThumbnailSizeMenu : public QMenu {
    Q_OBJECT

public:
    // Inserted into the view menu before `before`.
    TThumbnailSizeMenu(TFormMain &form, QMenu *viewMenu, QAction *before);

    // Shows the thumbnails at width (80, 128, 256; anything else as 80) and
    // checks its item. Stores nothing.
    void Apply(int width);
    int Width() const;
    QAction *ItemFor(int width) const;

private:
    void choose(int width);

    TFormMain &form_;
};
