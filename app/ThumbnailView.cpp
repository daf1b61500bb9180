#include "app/ThumbnailView.h"

void TThumbnailView::HoldLayout(bool hold)
{
    held_ = hold;
    if (hold || !pending_) return;
    pending_ = false;
    // Drop the old layout as an insert does, and lay out now, before the
    // view paints.
    QListView::rowsInserted(rootIndex(), 0, 0);
    doItemsLayout();
}

void TThumbnailView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    if (held_) {
        pending_ = true;
        QAbstractItemView::rowsInserted(parent, start, end); // skips the list view's relayout
        return;
    }
    QListView::rowsInserted(parent, start, end);
}
