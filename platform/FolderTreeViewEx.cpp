/*
 * A lazily loaded folder tree on a QStandardItemModel. Each folder item carries its path and a
 * loaded flag, plus a placeholder child so it shows an expand mark. Expanding a node, or walking
 * through it in SelectPath, replaces the placeholder with the folder's subfolders, each with its
 * own placeholder. SelectPath walks down from the root or home node one name at a time, then
 * selects and reveals the node. Each selection change records the node's path in lastPath_ and
 * emits Change; double-clicks report that same path.
 */
#include "platform/FolderTreeViewEx.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>

namespace {
// Item data roles: the folder's full path, and whether its children have been listed yet.
constexpr int PathRole = Qt::UserRole + 1;
constexpr int LoadedRole = Qt::UserRole + 2;

const QFileIconProvider &iconProvider()
{
    // A single icon provider shared by every item, created on first use.
    static const QFileIconProvider provider;
    return provider;
}

// Shows the wait cursor for its lifetime, restoring it on every return path of SelectPath.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};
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
    // Long names scroll sideways instead of being cut short.

    addFolderItem(model_->invisibleRootItem(), QStringLiteral("/"), QStringLiteral("/"));
    // The home node is added only when home is not "/" itself, so there are one or two top-level
    // rows; SelectPath expects row 0 to be "/" and row 1 to be home.
    const QString home = QDir::homePath();
    if (home != QStringLiteral("/")) addFolderItem(model_->invisibleRootItem(), home, QDir(home).dirName());
    // Long names scroll sideways instead of being cut short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    connect(this, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        loadChildren(model_->itemFromIndex(index));
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { currentNodeChanged(current); });
}

QStandardItem *TFolderTreeViewEx::addFolderItem(QStandardItem *parent, const QString &path, const QString &name)
{
    auto *item = new QStandardItem(iconProvider().icon(QFileIconProvider::Folder), name);
    item->setData(path, PathRole);
    item->setData(false, LoadedRole);
    item->setEditable(false);
    // A placeholder child gives the node its expand mark until it is loaded.
    item->appendRow(new QStandardItem());
    parent->appendRow(item);
    return item;
}

void TFolderTreeViewEx::loadChildren(QStandardItem *item)
{
    if (!item || item->data(LoadedRole).toBool()) return;
    // Marked as loaded before listing, so a second expand does nothing. A folder that lists
    // nothing loses its placeholder and is left with no children.
    item->setData(true, LoadedRole);
    item->removeRows(0, item->rowCount());
    const QString path = item->data(PathRole).toString();
    QDir dir(path);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                            QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    // Avoids a double slash under "/": a child "usr" gets "/usr" there, and "/home/a/usr" under
    // "/home/a".
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    for (const QString &name : names) addFolderItem(item, prefix + name, name);
}

bool TFolderTreeViewEx::SelectPath(const QString &path)
{
    WaitCursor wait;
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    if (!QFileInfo(target).isDir()) return false;

    // Start from the home node when the folder lies inside the home folder.
    QStandardItem *node = model_->item(0);
    QString nodePath = QStringLiteral("/");
    if (QStandardItem *home = model_->item(1)) {
        const QString homePath = home->data(PathRole).toString();
        // The appended '/' keeps a sibling such as /home/ab from matching a home of /home/a.
        if (target == homePath || target.startsWith(homePath + QLatin1Char('/'))) {
            node = home;
            nodePath = homePath;
        }
    }
    // With home /home/a and target /home/a/x/y, rest is "/x/y" and parts are x and y. Under "/", a
    // target /usr/bin leaves rest "usr/bin".
    const QString rest = target.mid(nodePath.length());
    const QStringList parts = rest.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        loadChildren(node);
        QStandardItem *next = nullptr;
        // Names compare exactly, so the case must match the folder name as listed.
        for (int i = 0; i < node->rowCount() && !next; ++i)
            if (node->child(i)->text() == part) next = node->child(i);
        // Returns false with the levels walked so far still expanded, but the selection unchanged.
        if (!next) return false;
        expand(node->index());
        node = next;
    }
    setCurrentIndex(node->index());
    scrollTo(node->index());
    revealName(node->index());
    return true;
}

// A deep folder's name lies right of a narrow pane; scroll sideways so the
// selected name shows, once the view has laid out its rows.
void TFolderTreeViewEx::revealName(const QModelIndex &index)
{
    const QPersistentModelIndex target(index);
    // Deferred through the event loop so visualRect reflects the rows laid out after expansion.
    // The persistent index becomes invalid if the row is removed in the meantime.
    QTimer::singleShot(0, this, [this, target] {
        if (!target.isValid()) return;
        const QRect rect = visualRect(target);
        QScrollBar *bar = horizontalScrollBar();
        // Scrolls so the item's left edge ends up one indentation from the view's left edge.
        bar->setValue(bar->value() + rect.left() - indentation());
    });
}

void TFolderTreeViewEx::currentNodeChanged(const QModelIndex &current)
{
    const QString path = current.data(PathRole).toString();
    // A node without a path, such as a placeholder, leaves lastPath_ unchanged, so Change repeats
    // the last path.
    if (!path.isEmpty()) lastPath_ = path;
    emit Change(lastPath_);
}

void TFolderTreeViewEx::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // The first character of the typed text, or 0 for keys that produce no text; those are not
    // reported.
    int key = text.isEmpty() ? 0 : text.at(0).unicode();
    if (key != 0) {
        // key is passed by reference; with a direct connection, a handler that sets it to 0 stops
        // the tree from handling the key.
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
    // Auto-repeat releases are skipped, so there is one KeyUp per physical release.
    if (!event->isAutoRepeat()) emit KeyUp(event->key(), event->modifiers());
    QTreeView::keyReleaseEvent(event);
}

void TFolderTreeViewEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTreeView::mouseDoubleClickEvent(event);
    // Only a double-click on a row is reported, and it carries the path of the current node.
    if (indexAt(event->position().toPoint()).isValid()) emit DblClick(lastPath_);
}
