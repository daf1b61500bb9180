// The picture list ListViewAll: one model of picture rows kept in caption
// order, shown by an icon view (thumbnails) and a report view that share one
// selection.
#pragma once

#include "app/ImageList.h"
#include "app/ThumbnailView.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QStackedWidget>
#include <array>
#include <vector>

class QItemSelectionModel;
class QListView;
class QMenu;
class QTreeView;
class ReportRowDelegate;

// One picture row: caption, sub-items 0..5, image index into ImageListThumb.
struct PictureRow {
    QString caption;
    std::array<QString, 6> subItems;
    int imageIndex = -1;
};

class TPictureListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int ColumnCount = 7;

    explicit TPictureListModel(const TImageList &images, QObject *parent = nullptr);

    // Inserts the row after every row whose caption is not greater (so equal
    // captions stay side by side) and returns its position.
    int AddRow(PictureRow row);
    void Clear();
    const PictureRow &Row(int row) const { return rows_[size_t(row)]; }
    // Caption order: the user's locale-aware comparison.
    bool CaptionLess(const QString &a, const QString &b) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TImageList &images_;
    std::vector<PictureRow> rows_;
    QCollator collator_;
    QCollator caseCollator_;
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

    // While held, the rows are neither laid out in the thumbnail view nor
    // painted (a listing adds rows faster than painting them all pays off);
    // releasing lays them out, sizes the data columns and paints.
    void HoldPainting(bool hold);

    void SetPopupMenu(QMenu *menu) { popup_ = menu; }
    bool IsRowSelected(int row) const;
    void SelectRow(int row, bool selected = true);

private:
    void showPopup(QWidget *view, const QPoint &pos);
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
    ListViewStyle style_ = ListViewStyle::Report;
    bool smallImages_ = false;
    std::array<int, TPictureListModel::ColumnCount> widestText_{};
};
