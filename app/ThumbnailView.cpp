#include "app/ThumbnailView.h"

#include "app/ImageList.h"
#include "app/PictureList.h"
#include "app/ThumbnailLoader.h"

#include <QStyledItemDelegate>

// Swaps the row's camera thumbnail for the larger one when a larger width
// is chosen.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    const TImageList *images = nullptr;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!images || images->LargeWidth() == TImageList::Width) return;
        const auto *model = qobject_cast<const TPictureListModel *>(index.model());
        if (!model) return;
        const QPixmap large = images->LargePixmap(model->Row(index.row()).imageIndex);
        option->icon = QIcon(large);
        option->decorationSize = QSize(images->LargeWidth(), TThumbnailLoader::HeightFor(images->LargeWidth()));
    }
};

TThumbnailView::TThumbnailView(QWidget *parent) : QListView(parent), delegate_(new ThumbnailDelegate(this))
{
    setItemDelegate(delegate_);
}

void TThumbnailView::ShowThumbnailsOf(const TImageList *images)
{
    images_ = images;
    delegate_->images = images;
    // The view repaints when a thumbnail it waits for arrives (at most once
    // per pass of the event loop, as update() gathers them).
    connect(images, &TImageList::LargeArrived, viewport(), qOverload<>(&QWidget::update));
    ThumbnailWidthChanged();
}

void TThumbnailView::ThumbnailWidthChanged()
{
    const int width = images_ ? images_->LargeWidth() : TImageList::Width;
    const int height = width == TImageList::Width ? TImageList::Height : TThumbnailLoader::HeightFor(width);
    setIconSize(QSize(width, height));
    setGridSize(QSize(width + 24, height + 30));
    doItemsLayout();
    viewport()->update();
}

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
