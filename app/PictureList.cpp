#include "app/PictureList.h"

#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>

// ---------------------------------------------------------------- model

namespace {
// The columns sized to their contents (the aperture stays 50 wide, the
// last fills the rest).
constexpr int kFittedColumns[] = {0, 2, 3, 4};
const char *const kHeaders[TPictureListModel::ColumnCount] = {
    "画像名", "ﾌﾙﾊﾟｽ名", "撮影日時", "画質", "ｼｬｯﾀｰ速度", "絞り", "ﾌﾗｯｼｭ",
};
} // namespace

TPictureListModel::TPictureListModel(const TImageList &images, QObject *parent)
    : QAbstractTableModel(parent), images_(images)
{
    // Letters first compare without regard to case, as the platform's
    // comparison does in every locale; case only orders otherwise equal captions.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    caseCollator_.setCaseSensitivity(Qt::CaseSensitive);
}

bool TPictureListModel::CaptionLess(const QString &a, const QString &b) const
{
    const int order = collator_.compare(a, b);
    return order != 0 ? order < 0 : caseCollator_.compare(a, b) < 0;
}

int TPictureListModel::AddRow(PictureRow row)
{
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row.caption,
                                     [this](const QString &caption, const PictureRow &existing) {
                                         return CaptionLess(caption, existing.caption);
                                     });
    const int position = int(at - rows_.begin());
    beginInsertRows({}, position, position);
    rows_.insert(at, std::move(row));
    endInsertRows();
    return position;
}

void TPictureListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int TPictureListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TPictureListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TPictureListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size())) return {};
    const PictureRow &row = rows_[size_t(index.row())];
    if (role == Qt::DisplayRole) {
        return index.column() == 0 ? row.caption : row.subItems[size_t(index.column() - 1)];
    }
    if (role == Qt::DecorationRole && index.column() == 0) return images_.Pixmap(row.imageIndex);
    return {};
}

QVariant TPictureListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(kHeaders[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---------------------------------------------------------------- views

// The report view draws the row's thumbnail only while its small-image list
// is ImageListThumb; the icon view always does.
class ReportRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool showImages = false;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!showImages) {
            option->features &= ~QStyleOptionViewItem::HasDecoration;
            option->icon = QIcon();
            option->decorationSize = QSize();
        }
    }
};

TListViewAll::TListViewAll(const TImageList &images, QWidget *parent)
    : QStackedWidget(parent),
      model_(new TPictureListModel(images, this)),
      selection_(new QItemSelectionModel(model_, this)),
      iconView_(new TThumbnailView(this)),
      reportView_(new QTreeView(this)),
      reportDelegate_(new ReportRowDelegate(reportView_))
{
    setObjectName(QStringLiteral("ListViewAll"));

    iconView_->setObjectName(QStringLiteral("ListViewAllIcons"));
    iconView_->setModel(model_);
    iconView_->setSelectionModel(selection_);
    iconView_->setViewMode(QListView::IconMode);
    iconView_->setIconSize(QSize(TImageList::Width, TImageList::Height));
    iconView_->setGridSize(QSize(TImageList::Width + 24, TImageList::Height + 30));
    iconView_->setResizeMode(QListView::Adjust);
    iconView_->setMovement(QListView::Static);
    iconView_->setUniformItemSizes(true);
    iconView_->setWordWrap(false);
    iconView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    iconView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    iconView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Laid out in one pass: a listing holds the layout and lays out once per
    // paint, so batches would only leave the later rows without a place.
    iconView_->setLayoutMode(QListView::SinglePass);

    reportView_->setObjectName(QStringLiteral("ListViewAllReport"));
    reportView_->setModel(model_);
    reportView_->setSelectionModel(selection_);
    reportView_->setItemDelegate(reportDelegate_);
    reportView_->setRootIsDecorated(false);
    reportView_->setItemsExpandable(false);
    reportView_->setUniformRowHeights(true);
    reportView_->setAllColumnsShowFocus(true);
    reportView_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    reportView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    reportView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    reportView_->setSortingEnabled(false);
    reportView_->header()->setSectionsClickable(false);
    reportView_->header()->setStretchLastSection(true);
    reportView_->header()->setSectionResizeMode(QHeaderView::Interactive);
    reportView_->setColumnHidden(1, true); // the full path: present, never visible
    for (int column : {2, 3, 4, 6})
        reportView_->header()->resizeSection(column, reportView_->header()->sectionSizeHint(column));
    reportView_->header()->resizeSection(5, 50);

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(iconView_),
                                    static_cast<QAbstractItemView *>(reportView_)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { showPopup(view, pos); });
    }

    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex &, int first, int last) { measureRows(first, last); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { widestText_.fill(0); });

    addWidget(reportView_);
    addWidget(iconView_);
    setCurrentWidget(reportView_);
}

void TListViewAll::showPopup(QWidget *view, const QPoint &pos)
{
    if (!popup_) return;
    auto *itemView = static_cast<QAbstractItemView *>(view);
    popup_->popup(itemView->viewport()->mapToGlobal(pos));
}

void TListViewAll::SetViewStyle(ListViewStyle style)
{
    style_ = style;
    QAbstractItemView *from = static_cast<QAbstractItemView *>(currentWidget());
    QAbstractItemView *to = style == ListViewStyle::Icon ? static_cast<QAbstractItemView *>(iconView_)
                                                         : static_cast<QAbstractItemView *>(reportView_);
    const bool hadFocus = from && from->hasFocus();
    const QModelIndex current = selection_->currentIndex();
    setCurrentWidget(to);
    if (current.isValid()) to->scrollTo(current);
    if (hadFocus) to->setFocus();
}

void TListViewAll::SetSmallImages(bool thumbnails)
{
    smallImages_ = thumbnails;
    reportDelegate_->showImages = thumbnails;
    reportView_->setIconSize(thumbnails ? QSize(TImageList::Width, TImageList::Height) : QSize());
    // Row heights depend on the images; let the view measure again.
    reportView_->setUniformRowHeights(false);
    reportView_->setUniformRowHeights(true);
    reportView_->doItemsLayout();
}

void TListViewAll::measureRows(int first, int last)
{
    const QFontMetrics metrics = reportView_->fontMetrics();
    for (int row = first; row <= last; ++row)
        for (int column : kFittedColumns) {
            const QString text = model_->index(row, column).data().toString();
            widestText_[size_t(column)] = std::max(widestText_[size_t(column)], metrics.horizontalAdvance(text));
        }
}

// As resizeColumnToContents, which asks the delegate about up to a thousand
// rows (and their thumbnails) each time: the delegate's margins and image
// are measured on the first row, the widest text is known.
void TListViewAll::fitColumn(int column)
{
    int width = reportView_->header()->sectionSizeHint(column);
    if (model_->rowCount() > 0) {
        const QModelIndex first = model_->index(0, column);
        const int firstText = reportView_->fontMetrics().horizontalAdvance(first.data().toString());
        width = std::max(width, reportView_->sizeHintForIndex(first).width() - firstText + widestText_[size_t(column)]);
    }
    reportView_->header()->resizeSection(column, width);
}

void TListViewAll::AutoSizeCaptionColumn()
{
    fitColumn(0);
}

void TListViewAll::FitDataColumns()
{
    for (int column : kFittedColumns) fitColumn(column);
}

void TListViewAll::HoldPainting(bool hold)
{
    iconView_->HoldLayout(hold);
    if (!hold) FitDataColumns();
    iconView_->viewport()->setUpdatesEnabled(!hold);
    reportView_->viewport()->setUpdatesEnabled(!hold);
}

bool TListViewAll::IsRowSelected(int row) const
{
    return selection_->isSelected(model_->index(row, 0));
}

void TListViewAll::SelectRow(int row, bool selected)
{
    selection_->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                  QItemSelectionModel::Rows);
}
