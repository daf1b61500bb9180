// The thumbnail (icon) view of the picture list. While a listing adds rows it
// can hold its layout: the standard view throws its whole layout away at
// every inserted row and lays it out again on the next pass of the event
// loop, which for thousands of rows costs more than reading the files, and
// paints an empty view whenever it paints before laying out.
// It shows the thumbnails at the width chosen (80, 128 or 256), the larger
// ones as they are made.
#pragma once

#include <QListView>

class TImageList;
class ThumbnailDelegate;

class TThumbnailView : public QListView {
    Q_OBJECT

public:
    explicit TThumbnailView(QWidget *parent = nullptr);

    // Held: inserted rows are laid out when the hold ends, at once.
    void HoldLayout(bool hold);

    // Shows the images' thumbnails at their LargeWidth(), laid out on a grid
    // that fits it; repaints as larger ones arrive.
    void ShowThumbnailsOf(const TImageList *images);
    void ThumbnailWidthChanged();

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    bool held_ = false;
    bool pending_ = false;
    const TImageList *images_ = nullptr;
    ThumbnailDelegate *delegate_;
};
