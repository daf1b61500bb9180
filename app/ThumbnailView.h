// The thumbnail (icon) view of the picture list. While a listing adds rows it
// can hold its layout: the standard view throws its whole layout away at
// every inserted row and lays it out again on the next pass of the event
// loop, which for thousands of rows costs more than reading the files, and
// paints an empty view whenever it paints before laying out.
#pragma once

#include <QListView>

class TThumbnailView : public QListView {
    Q_OBJECT

public:
    using QListView::QListView;

    // Held: inserted rows are laid out when the hold ends, at once.
    void HoldLayout(bool hold);

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;

private:
    bool held_ = false;
    bool pending_ = false;
};
