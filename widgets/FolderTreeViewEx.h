// The folder tree: the root folder "/" and the user's home folder as
// top-level nodes, folders only (hidden ones included), children read each
// time a node is expanded, an expand mark only on folders that hold folders.
// Reading is synchronous, so selecting by path expands and selects at once.
#pragma once

#include <QSet>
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
    // Reads the children of every expanded node again: folders made or
    // removed since appear or go; expanded branches and the selection stay.
    void RefreshExpanded();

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
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QStandardItem *newFolderItem(const QString &path, const QString &name) const;
    void readChildren(QStandardItem *item);
    void refreshBranch(QStandardItem *item);
    void expandReadNode(QStandardItem *item);
    void revealName(const QModelIndex &index);
    void currentNodeChanged(const QModelIndex &current);

    QStandardItemModel *model_;
    QString lastPath_;
    bool expandingReadNode_ = false;
    // A folder selected by path stays in sight while the pane is still being
    // sized (the window manager decorates the window after start-up), until
    // the user takes over.
    bool keepRevealed_ = false;
    // Keys pressed while the tree had the focus: only their release is a
    // key-up of the tree (a release left over from a closed box is not).
    QSet<int> pressedKeys_;
};
