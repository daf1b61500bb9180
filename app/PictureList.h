// The picture list ListViewAll: one model of picture rows kept in the order
// the user chose (picture-name order unless a column header was clicked),
// shown by an icon view (thumbnails) and a report view that share one
// selection. The model's row positions are the order the user sees, so the
// commands that walk the rows by position act in that order.
#pragma once

#include "app/ImageList.h"
#include "app/PictureOrder.h"
#include "app/PictureRow.h"
#include "app/ThumbnailView.h"

#include <QAbstractTableModel>
#include <QStackedWidget>
#include <functional>
#include <vector>

class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QMenu;
class QTreeView;
class ReportRowDelegate;

class TPictureListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;

    explicit TPictureListModel(const TImageList &images, QObject *parent = nullptr);

    // Inserts the row after every row that is not shown after it in the
    // current order (so equal captions stay side by side) and returns its
    // position; while rows are held, keeps it aside and returns -1.
    int AddRow(PictureRow row);
    void Clear();
    // While held, added rows wait aside and the views see none of them: each
    // insert would make the report view lay out every row again. Releasing
    // inserts them all in order, a run of neighbours at a time, so selection
    // and current row stay on their rows.
    void HoldRows(bool hold);
    const PictureRow &Row(int row) const { return rows_[size_t(row)]; }
    // Caption order: the user's locale-aware comparison.
    bool CaptionLess(const QString &a, const QString &b) const { return less_.TextLess(a, b); }

    // Puts the rows into this order (stable); selection and current row follow their rows.
    void SetOrder(PictureOrder order);
    const PictureOrder &Order() const { return less_.Order(); }
    void sort(int column, Qt::SortOrder order) override { SetOrder({column, order}); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void insertHeldRows();

    const TImageList &images_;
    std::vector<PictureRow> rows_;
    std::vector<PictureRow> heldRows_;
    bool holding_ = false;
    PictureRowLess less_;
};

enum class ListViewStyle { Icon, Report };

class TListViewAll : public QStackedWidget {
    Q_OBJECT

public:
    TListViewAll(const TImageList &images, QWidget *parent = nullptr);

    TPictureListModel *Model() const { return model_; }
    QItemSelectionModel *Selection() const { return selection_; }
    QListView *IconView() const { return iconView_; }
    QTreeView *ReportView() const { return reportView_; }

    ListViewStyle ViewStyle() const { return style_; }
    void SetViewStyle(ListViewStyle style);
    // The report view's small-image list: ImageListThumb (true) or none.
    void SetSmallImages(bool thumbnails);
    bool SmallImages() const { return smallImages_; }
    // Column 0 sized to its header and contents.
    void AutoSizeCaptionColumn();
    // The data columns sized to their header and contents (aperture stays
    // 50 wide, the last column fills the rest).
    void FitDataColumns();

    // While held, added rows wait aside in the model and nothing is laid out
    // or painted (a listing adds rows faster than painting them all pays off);
    // releasing inserts and lays them out, sizes the data columns and paints.
    void HoldPainting(bool hold);

    void SetPopupMenu(QMenu *menu) { popup_ = menu; }
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool selected = true);

    // A click on a column header sorts by it (again: the other way) when the
    // gate allows it now; otherwise the header keeps showing the list's order.
    void SetSortGate(std::function<bool()> allowed) { sortGate_ = std::move(allowed); }
    // Sorts the rows and shows the order's mark in the header.
    void SetOrder(PictureOrder order);

signals:
    // Double-click on a row, or Enter in the list: open the selected rows.
    void OpenRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPopup(QWidget *view, const QPoint &pos);
    // Shift+F10 or the Menu key: the pop-up menu at the current row.
    void showPopupFromKeyboard(QAbstractItemView *view);
    void headerSortRequested(int column, Qt::SortOrder order);
    // Column widths come from the widest text of each column, measured once
    // per row as it is added, not from every row at each fitting.
    void measureRows(int first, int last);
    void fitColumn(int column);

    TPictureListModel *model_;
    QItemSelectionModel *selection_;
    TThumbnailView *iconView_;
    QTreeView *reportView_;
    ReportRowDelegate *reportDelegate_;
    QMenu *popup_ = nullptr;
    std::function<bool()> sortGate_;
    ListViewStyle style_ = ListViewStyle::Report;
    bool smallImages_ = false;
    std::array<int, TPictureListModel::ColumnCount> widestText_{};
};
