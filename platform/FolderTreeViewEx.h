// The folder tree: the root folder "/" and the user's home folder as
// top-level nodes, folders only (hidden ones included), children loaded when
// a node is expanded. Loading is synchronous, so selecting by path expands
// and selects at once.
#pragma once

#include <QString>
#include <QTreeView>

class QStandardItem;
class QStandardItemModel;

class TFolderTreeViewEx : public QTreeView {
    Q_OBJECT

public:
    explicit TFolderTreeViewEx(QWidget *parent = nullptr);

    // Expands the tree down to the folder and selects its node (raising
    // Change). Shows the wait cursor meanwhile. False, selection untouched,
    // when the folder is not in the tree.
    bool SelectPath(const QString &path);
    // The path of the selected node, or the last one delivered.
    QString SelectedPath() const { return lastPath_; }

signals:
    void Change(const QString &folderName);
    void DblClick(const QString &folderName);
    // key: the character code of the key pressed (13 for Enter); a handler
    // that sets it to 0 keeps the tree from acting on the key.
    void KeyPress(int &key);
    void KeyUp(int key, Qt::KeyboardModifiers shift);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QStandardItem *addFolderItem(QStandardItem *parent, const QString &path, const QString &name);
    void loadChildren(QStandardItem *item);
    void revealName(const QModelIndex &index);
    void currentNodeChanged(const QModelIndex &current);

    QStandardItemModel *model_;
    QString lastPath_;
};
