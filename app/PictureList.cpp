#include "app/PictureList.h"

#include "app/PictureRowText.h"
#include "base/Language.h"
#include "disk/FileNameBytes.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <algorithm>
#include <cmath>
#include <numeric>

// ---------------------------------------------------------------- model

namespace {
// The columns sized to their contents (the aperture stays 50 wide, the
// last fills the rest).
constexpr int kFittedColumns[] = {0, 1, 2, 3, 4};
const char *const kHeaders[TPictureListModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("TPictureListModel", "画像名"),   QT_TRANSLATE_NOOP("TPictureListModel", "ﾌｧｲﾙ名"),
    QT_TRANSLATE_NOOP("TPictureListModel", "撮影日時"), QT_TRANSLATE_NOOP("TPictureListModel", "画質"),
    QT_TRANSLATE_NOOP("TPictureListModel", "ｼｬｯﾀｰ速度"), QT_TRANSLATE_NOOP("TPictureListModel", "絞り"),
    QT_TRANSLATE_NOOP("TPictureListModel", "ﾌﾗｯｼｭ"),
};
} // namespace

TPictureListModel::TPictureListModel(const TImageList &images, QObject *parent)
    : QAbstractTableModel(parent), images_(images)
{
}

int TPictureListModel::AddRow(PictureRow row)
{
    if (holding_) {
        heldRows_.push_back(std::move(row));
        return -1;
    }
    const auto at = std::upper_bound(rows_.begin(), rows_.end(), row, less_);
    const int position = int(at - rows_.begin());
    beginInsertRows({}, position, position);
    rows_.insert(at, std::move(row));
    endInsertRows();
    return position;
}

void TPictureListModel::HoldRows(bool hold)
{
    holding_ = hold;
    if (!hold) insertHeldRows();
}

void TPictureListModel::insertHeldRows()
{
    if (heldRows_.empty()) return;
    std::vector<PictureRow> held = std::move(heldRows_);
    heldRows_.clear();
    // In arrival order among equals, each after the rows already shown equal
    // to it: where AddRow would have put them one by one.
    std::stable_sort(held.begin(), held.end(), less_);
    struct Run {
        int at;
        size_t first, end;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < held.size(); ++i) {
        const int at = int(std::upper_bound(rows_.begin(), rows_.end(), held[i], less_) - rows_.begin());
        if (!runs.empty() && runs.back().at == at) runs.back().end = i + 1;
        else runs.push_back({at, i, i + 1});
    }
    // Runs inserted from the first on: each lands after the ones before it.
    int shift = 0;
    for (const Run &run : runs) {
        const int at = run.at + shift;
        const int count = int(run.end - run.first);
        beginInsertRows({}, at, at + count - 1);
        rows_.insert(rows_.begin() + at, std::make_move_iterator(held.begin() + std::ptrdiff_t(run.first)),
                     std::make_move_iterator(held.begin() + std::ptrdiff_t(run.end)));
        endInsertRows();
        shift += count;
    }
}

void TPictureListModel::SetOrder(PictureOrder order)
{
    if (order.column < 0 || order.column >= ColumnCount) return;
    insertHeldRows(); // every row takes the new order
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    less_ = PictureRowLess(order);
    std::vector<int> from(rows_.size());
    std::iota(from.begin(), from.end(), 0);
    std::stable_sort(from.begin(), from.end(), [this](int a, int b) { return less_(rows_[size_t(a)], rows_[size_t(b)]); });
    std::vector<int> to(rows_.size());
    std::vector<PictureRow> sorted;
    sorted.reserve(rows_.size());
    for (int position = 0; position < int(from.size()); ++position) {
        to[size_t(from[size_t(position)])] = position;
        sorted.push_back(std::move(rows_[size_t(from[size_t(position)])]));
    }
    rows_ = std::move(sorted);
    // The selection and the current row are persistent indexes: they move with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before) after << this->index(to[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TPictureListModel::Clear()
{
    beginResetModel();
    rows_.clear();
    heldRows_.clear();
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
        if (index.column() == 1) return FileNameShown(RowFileName(row)); // the full path stays in the row
        if (index.column() == 3) return QualityShown(row.subItems[2]);
        return index.column() == 0 ? row.caption : row.subItems[size_t(index.column() - 1)];
    }
    // Rows with equal picture names told apart by their files.
    if (role == Qt::ToolTipRole) return FileNameShown(row.subItems[0]);
    if (role == Qt::DecorationRole && index.column() == 0) return images_.Pixmap(row.imageIndex);
    return {};
}

QVariant TPictureListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return tr(kHeaders[section]);
    // A click on another column's header starts with its ascending order.
    if (orientation == Qt::Horizontal && role == Qt::InitialSortOrderRole) return int(Qt::AscendingOrder);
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
    // The header sorts through headerSortRequested, which asks the gate first;
    // the view's own sorting would sort whatever runs.
    reportView_->setSortingEnabled(false);
    QHeaderView *header = reportView_->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    for (int column : {1, 2, 3, 4, 6}) header->resizeSection(column, header->sectionSizeHint(column));
    // The aperture column is 50 wide; the English header needs room for its
    // longer name and the sort mark.
    header->resizeSection(5, CurrentLanguage() == UiLanguage::English ? std::max(50, header->sectionSizeHint(5)) : 50);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &TListViewAll::headerSortRequested);

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(iconView_),
                                    static_cast<QAbstractItemView *>(reportView_)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint &pos) { showPopup(view, pos); });
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
            if (index.isValid()) emit OpenRequested();
        });
        view->installEventFilter(this);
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

void TListViewAll::showPopupFromKeyboard(QAbstractItemView *view)
{
    // Beside the current row when it shows, else at the list's top left corner.
    const QRect rect = view->visualRect(selection_->currentIndex());
    const QPoint at = rect.isValid() && view->viewport()->rect().intersects(rect) ? rect.center() : QPoint(4, 4);
    showPopup(view, at);
}

bool TListViewAll::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    if (view && (view == iconView_ || view == reportView_)) {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
                if (selection_->hasSelection()) emit OpenRequested();
                return true;
            }
            if (key->key() == Qt::Key_F10 && mods == Qt::ShiftModifier) {
                showPopupFromKeyboard(view);
                return true;
            }
        }
        // The Menu key: the platform places its menu at the pointer or the
        // view's middle; this one opens where Shift+F10 does.
        if (event->type() == QEvent::ContextMenu &&
            static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Keyboard) {
            showPopupFromKeyboard(view);
            return true;
        }
    }
    return QStackedWidget::eventFilter(watched, event);
}

void TListViewAll::headerSortRequested(int column, Qt::SortOrder order)
{
    if (sortGate_ && !sortGate_()) {
        SetOrder(model_->Order()); // the mark goes back to the order shown
        return;
    }
    SetOrder({column, order});
}

void TListViewAll::SetOrder(PictureOrder order)
{
    if (order.column < 0 || order.column >= TPictureListModel::ColumnCount) return;
    if (!(order == model_->Order())) model_->SetOrder(order);
    QHeaderView *header = reportView_->header();
    const QSignalBlocker quiet(header);
    header->setSortIndicator(order.column, order.direction);
    header->viewport()->update();
    const QModelIndex current = selection_->currentIndex();
    if (current.isValid()) static_cast<QAbstractItemView *>(currentWidget())->scrollTo(current);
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

namespace {
// Text widths rounded up, as the view lays its texts out: rounded to the
// nearest pixel, the widest text could lack one and be shown elided.
int TextWidth(const QFontMetricsF &metrics, const QString &text)
{
    return int(std::ceil(metrics.horizontalAdvance(text)));
}
} // namespace

void TListViewAll::measureRows(int first, int last)
{
    const QFontMetricsF metrics(reportView_->font());
    for (int row = first; row <= last; ++row)
        for (int column : kFittedColumns) {
            const QString text = model_->index(row, column).data().toString();
            widestText_[size_t(column)] = std::max(widestText_[size_t(column)], TextWidth(metrics, text));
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
        const int firstText = TextWidth(QFontMetricsF(reportView_->font()), first.data().toString());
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
    // The held rows are inserted while the thumbnail view still holds its
    // layout, so it lays them out once.
    model_->HoldRows(hold);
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
