#include "widgets/FolderTreeViewEx.h"

#include "disk/FileNameBytes.h"
#include "disk/SubfolderScan.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>
#include <sys/stat.h>

namespace {
constexpr int PathRole = Qt::UserRole + 1;
// The folder's own name; the text shown may differ (see FileNameShown).
constexpr int NameRole = Qt::UserRole + 2;

const QFileIconProvider &iconProvider()
{
    static const QFileIconProvider provider;
    return provider;
}

struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

bool IsFolder(const QString &path)
{
    struct stat info {};
    return ::stat(FileNameBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A node's children are placeholders until it is first read: one empty item
// gives it its expand mark.
bool IsPlaceholder(const QStandardItem *item)
{
    return item->data(PathRole).toString().isEmpty();
}

void SetUnreadChildren(QStandardItem *item)
{
    item->removeRows(0, item->rowCount());
    if (HasSubfolders(item->data(PathRole).toString())) item->appendRow(new QStandardItem());
}

} // namespace

TFolderTreeViewEx::TFolderTreeViewEx(QWidget *parent) : QTreeView(parent), model_(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("FolderTreeViewEx1"));
    setModel(model_);
    setHeaderHidden(true);
    setIndentation(19);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    setExpandsOnDoubleClick(true);

    model_->appendRow(newFolderItem(QStringLiteral("/"), QStringLiteral("/")));
    const QString home = QDir::homePath();
    if (home != QStringLiteral("/")) model_->appendRow(newFolderItem(home, QDir(home).dirName()));
    // Long names scroll sideways instead of being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        if (!expandingReadNode_) readChildren(model_->itemFromIndex(index));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { currentNodeChanged(current); });
}

QStandardItem *TFolderTreeViewEx::newFolderItem(const QString &path, const QString &name) const
{
    auto *item = new QStandardItem(iconProvider().icon(QFileIconProvider::Folder), FileNameShown(name));
    item->setData(path, PathRole);
    item->setData(name, NameRole);
    item->setEditable(false);
    SetUnreadChildren(item);
    return item;
}

// Brings the node's children in line with the folder on disk. Children that
// still exist are kept as they are (their own branches, expansion and
// selection with them); new folders are inserted in order, gone ones removed.
void TFolderTreeViewEx::readChildren(QStandardItem *item)
{
    if (!item) return;
    const QString path = item->data(PathRole).toString();
    const QStringList names = SubfolderNames(path);
    const QSet<QString> wanted(names.begin(), names.end());
    for (int row = item->rowCount() - 1; row >= 0; --row) {
        const QStandardItem *child = item->child(row);
        if (IsPlaceholder(child) || !wanted.contains(child->data(NameRole).toString())) item->removeRow(row);
    }
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (int row = 0; row < names.size(); ++row) {
        if (row < item->rowCount() && item->child(row)->data(NameRole).toString() == names[row]) continue;
        item->insertRow(row, newFolderItem(prefix + names[row], names[row]));
    }
}

// Expands a node whose children were just read, without reading them twice.
void TFolderTreeViewEx::expandReadNode(QStandardItem *item)
{
    expandingReadNode_ = true;
    expand(item->index());
    expandingReadNode_ = false;
}

void TFolderTreeViewEx::RefreshExpanded()
{
    WaitCursor wait;
    for (int row = 0; row < model_->rowCount(); ++row) refreshBranch(model_->item(row));
}

void TFolderTreeViewEx::refreshBranch(QStandardItem *item)
{
    if (!isExpanded(item->index())) {
        // Read again when it is next expanded; its mark follows the disk now.
        SetUnreadChildren(item);
        return;
    }
    readChildren(item);
    for (int row = 0; row < item->rowCount(); ++row) refreshBranch(item->child(row));
}

bool TFolderTreeViewEx::SelectPath(const QString &path)
{
    WaitCursor wait;
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    if (!IsFolder(target)) return false;

    // Start from the home node when the folder lies inside the home folder.
    QStandardItem *node = model_->item(0);
    QString nodePath = QStringLiteral("/");
    if (QStandardItem *home = model_->item(1)) {
        const QString homePath = home->data(PathRole).toString();
        if (target == homePath || target.startsWith(homePath + QLatin1Char('/'))) {
            node = home;
            nodePath = homePath;
        }
    }
    const QString rest = target.mid(nodePath.length());
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        readChildren(node);
        QStandardItem *next = nullptr;
        for (int i = 0; i < node->rowCount() && !next; ++i)
            if (node->child(i)->data(NameRole).toString() == part) next = node->child(i);
        if (!next) return false;
        expandReadNode(node);
        node = next;
    }
    setCurrentIndex(node->index());
    scrollTo(node->index());
    revealName(node->index());
    keepRevealed_ = true;
    return true;
}

// A deep folder's name may lie right of a narrow pane: scroll sideways just
// enough to show it, but never past its parent's icon, so the branch it
// belongs to stays recognisable.
void TFolderTreeViewEx::revealName(const QModelIndex &index)
{
    const QPersistentModelIndex target(index);
    QTimer::singleShot(0, this, [this, target] {
        if (!target.isValid()) return;
        QScrollBar *bar = horizontalScrollBar();
        // The cell spans the whole column; the name ends where its own size does.
        const int left = visualRect(target).left() + bar->value(); // in content coordinates
        const int hiddenRight = left + sizeHintForIndex(target).width() - viewport()->width();
        const int parentIcon = std::max(0, left - indentation());
        bar->setValue(std::clamp(hiddenRight, 0, parentIcon));
    });
}

void TFolderTreeViewEx::currentNodeChanged(const QModelIndex &current)
{
    const QString path = current.data(PathRole).toString();
    if (!path.isEmpty()) lastPath_ = path;
    emit Change(lastPath_);
}

void TFolderTreeViewEx::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    if (keepRevealed_ && currentIndex().isValid()) {
        scrollTo(currentIndex());
        revealName(currentIndex());
    }
}

void TFolderTreeViewEx::mousePressEvent(QMouseEvent *event)
{
    keepRevealed_ = false;
    QTreeView::mousePressEvent(event);
}

void TFolderTreeViewEx::wheelEvent(QWheelEvent *event)
{
    keepRevealed_ = false;
    QTreeView::wheelEvent(event);
}

void TFolderTreeViewEx::keyPressEvent(QKeyEvent *event)
{
    keepRevealed_ = false;
    pressedKeys_.insert(event->key());
    const QString text = event->text();
    int key = text.isEmpty() ? 0 : text.at(0).unicode();
    if (key != 0) {
        emit KeyPress(key);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTreeView::keyPressEvent(event);
}

void TFolderTreeViewEx::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && pressedKeys_.remove(event->key())) emit KeyUp(event->key(), event->modifiers());
    QTreeView::keyReleaseEvent(event);
}

void TFolderTreeViewEx::focusOutEvent(QFocusEvent *event)
{
    pressedKeys_.clear();
    QTreeView::focusOutEvent(event);
}

void TFolderTreeViewEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) emit DblClick(lastPath_);
}
