// The folder tree: children read again on every expansion and on refresh,
// expand marks only on folders that hold folders, sideways scrolling only as
// far as a name needs, and key-up only for keys pressed in the tree.
#include "widgets/FolderTreeViewEx.h"

#include "disk/FileNameBytes.h"

#include <QDir>
#include <QIcon>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// Slots share no members. Each one builds its own tree, and each slot that needs folders makes its
// own temporary directory.
class FolderTreeTest : public QObject {
    Q_OBJECT

private slots:
    void expandingReadsTheChildrenAgain();
    void refreshReadsExpandedNodesKeepingBranchesAndSelection();
    void expandMarkOnlyOnFoldersHoldingFolders();
    void folderNamedWithBytesThatAreNotUtf8();
    void sidewaysScrollOnlyAsFarAsTheNameNeeds_data();
    void sidewaysScrollOnlyAsFarAsTheNameNeeds();
    void keyUpOnlyForKeysPressedInTheTree_data();
    void keyUpOnlyForKeysPressedInTheTree();
};

namespace {

// Returns the node whose Qt::UserRole + 1 data equals the path exactly, searching recursively from
// the first top-level row. With no match, value(0) of the empty list gives an invalid index.
QModelIndex NodeOf(const TFolderTreeViewEx &tree, const QString &path)
{
    const QModelIndexList found = tree.model()->match(tree.model()->index(0, 0), Qt::UserRole + 1, path, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// Lists the display names of the node's loaded children in model order. For a path with no node,
// the invalid index makes it list the top-level rows instead.
QStringList ChildNames(const TFolderTreeViewEx &tree, const QString &path)
{
    const QModelIndex node = NodeOf(tree, path);
    QStringList names;
    for (int row = 0; row < tree.model()->rowCount(node); ++row) names << tree.model()->index(row, 0, node).data().toString();
    return names;
}

// Creates each relative path under root along with any missing parents. It returns false at the
// first failure, and an empty list succeeds.
bool MakeFolders(const QString &root, const QStringList &relative)
{
    for (const QString &folder : relative)
        if (!QDir().mkpath(root + QLatin1Char('/') + folder)) return false;
    return true;
}

} // namespace

void FolderTreeTest::expandingReadsTheChildrenAgain()
{
    QTemporaryDir root;
    QVERIFY(MakeFolders(root.path(), {"a/inner"}));
    TFolderTreeViewEx tree;
    // Selecting the inner folder reads the root's children here, before b exists.
    QVERIFY(tree.SelectPath(root.path() + QStringLiteral("/a")));
    QCOMPARE(ChildNames(tree, root.path()), QStringList{"a"});

    // Made and removed while the program runs: the next expansion shows it.
    QVERIFY(MakeFolders(root.path(), {"b"}));
    const QModelIndex node = NodeOf(tree, root.path());
    // Only a collapse followed by a fresh expansion is expected to re-read the folder. If the tree
    // kept its old children, b would stay missing.
    tree.collapse(node);
    tree.expand(node);
    QCOMPARE(ChildNames(tree, root.path()), (QStringList{"a", "b"}));
    QVERIFY(QDir(root.path() + QStringLiteral("/b")).removeRecursively());
    tree.collapse(node);
    tree.expand(node);
    QCOMPARE(ChildNames(tree, root.path()), QStringList{"a"});

    // Every node carries its folder icon.
    const QModelIndex a = NodeOf(tree, root.path() + QStringLiteral("/a"));
    // The walk climbs from a through every ancestor until the index becomes invalid, so the
    // top-level node is checked as well.
    for (QModelIndex index = a; index.isValid(); index = index.parent())
        QVERIFY2(!index.data(Qt::DecorationRole).value<QIcon>().isNull(), qPrintable(index.data().toString()));
}

void FolderTreeTest::refreshReadsExpandedNodesKeepingBranchesAndSelection()
{
    QTemporaryDir root;
    QVERIFY(MakeFolders(root.path(), {"deep/x", "gone"}));
    TFolderTreeViewEx tree;
    const QString selected = root.path() + QStringLiteral("/deep/x");
    QVERIFY(tree.SelectPath(selected));
    // The spy starts after the selection, so it counts only Change signals raised by the refresh.
    QSignalSpy changes(&tree, &TFolderTreeViewEx::Change);

    QVERIFY(MakeFolders(root.path(), {"new", "deep/y"}));
    QVERIFY(QDir(root.path() + QStringLiteral("/gone")).removeRecursively());
    tree.RefreshExpanded();

    // The removed folder is gone and the new one listed, while deep keeps its expansion and gains
    // y.
    QCOMPARE(ChildNames(tree, root.path()), (QStringList{"deep", "new"}));
    QCOMPARE(ChildNames(tree, root.path() + QStringLiteral("/deep")), (QStringList{"x", "y"}));
    QVERIFY(tree.isExpanded(NodeOf(tree, root.path() + QStringLiteral("/deep"))));
    QCOMPARE(tree.currentIndex(), NodeOf(tree, selected));
    // Keeping the same selection through a refresh must emit no Change.
    QCOMPARE(changes.count(), 0);
    QCOMPARE(tree.SelectedPath(), selected);
}

void FolderTreeTest::expandMarkOnlyOnFoldersHoldingFolders()
{
    QTemporaryDir root;
    // empty holds nothing, files holds only a file, nested holds a folder, and nested-hidden holds
    // only a hidden folder, which still earns a mark.
    QVERIFY(MakeFolders(root.path(), {"empty", "files", "nested/inner", "nested-hidden/.hidden"}));
    QFile file(root.path() + QStringLiteral("/files/picture.kdc"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    TFolderTreeViewEx tree;
    QVERIFY(tree.SelectPath(root.path()));
    // The root is expanded so that its children's marks are worked out.
    tree.expand(NodeOf(tree, root.path()));
    // hasChildren on a node is what the view draws as the expand mark.
    const auto marked = [&](const char *name) {
        return tree.model()->hasChildren(NodeOf(tree, root.path() + QLatin1Char('/') + QLatin1String(name)));
    };
    QVERIFY(!marked("empty"));
    QVERIFY(!marked("files"));
    QVERIFY(marked("nested"));
    QVERIFY(marked("nested-hidden"));

    // A folder made inside a collapsed one gives it its mark on refresh.
    QVERIFY(MakeFolders(root.path(), {"empty/now"}));
    // empty is never expanded, so only the refresh can give it its mark.
    tree.RefreshExpanded();
    QVERIFY(marked("empty"));
}

// "bad\xff" cannot be named by Qt's own file-name encoding: the tree reads it
// as bytes, shows the odd byte as U+FFFD and hands out a path that opens it.
void FolderTreeTest::folderNamedWithBytesThatAreNotUtf8()
{
    QTemporaryDir root;
    const QByteArray rootBytes = FileNameBytes(root.path());
    // These paths are built as raw bytes so that mkdir, rmdir and symlink see the 0xFF byte
    // untranslated.
    const QByteArray badBytes = rootBytes + "/bad\xff", innerBytes = badBytes + "/inner", linkBytes = rootBytes + "/link";
    QVERIFY(::mkdir(badBytes.constData(), 0700) == 0);
    QVERIFY(::mkdir(innerBytes.constData(), 0700) == 0);
    // The relative link target resolves inside root, so the link names the same folder.
    QVERIFY(::symlink("bad\xff", linkBytes.constData()) == 0);
    // QTemporaryDir could not remove what Qt cannot name.
    const auto cleanUp = qScopeGuard([&] {
        ::unlink(linkBytes.constData());
        ::rmdir(innerBytes.constData());
        ::rmdir(badBytes.constData());
    });
    // This is the QString form of the odd name built through FileNameFromBytes, so NodeOf matches
    // the path the node stores.
    const QString bad = root.path() + QLatin1Char('/') + FileNameFromBytes("bad\xff");

    TFolderTreeViewEx tree;
    QVERIFY(tree.SelectPath(root.path()));
    tree.expand(NodeOf(tree, root.path()));
    // The link is listed beside the folder it points to.
    QCOMPARE(ChildNames(tree, root.path()), (QStringList{QStringLiteral("bad\uFFFD"), QStringLiteral("link")}));
    // The odd folder gets its mark from inner.
    QVERIFY(tree.model()->hasChildren(NodeOf(tree, bad)));

    QSignalSpy changes(&tree, &TFolderTreeViewEx::Change);
    QVERIFY(tree.SelectPath(bad + QStringLiteral("/inner")));
    // Selecting the inner folder emits Change exactly once. Its path must convert back to the very
    // bytes made on disk.
    QCOMPARE(changes.count(), 1);
    const QString delivered = changes.at(0).at(0).toString();
    QCOMPARE(FileNameBytes(delivered), innerBytes);
    struct stat info {};
    // stat on the delivered bytes must find a directory, not merely some existing file.
    QVERIFY(::stat(FileNameBytes(delivered).constData(), &info) == 0 && S_ISDIR(info.st_mode));
}

void FolderTreeTest::sidewaysScrollOnlyAsFarAsTheNameNeeds_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("scrolls");
    // A short path in a 220 px pane must not scroll. A long last name in a 145 px pane must
    // scroll.
    QTest::newRow("short name: parents stay whole") << QStringLiteral("a/b") << 220 << false;
    QTest::newRow("long name past the edge") << QStringLiteral("a/b/c/a-folder-name-far-too-long-for-the-pane") << 145
                                             << true;
}

void FolderTreeTest::sidewaysScrollOnlyAsFarAsTheNameNeeds()
{
    QFETCH(QString, relative);
    QFETCH(int, width);
    QFETCH(bool, scrolls);
    QTemporaryDir root;
    QVERIFY(MakeFolders(root.path(), {relative}));
    TFolderTreeViewEx tree;
    tree.resize(width, 300);
    tree.show();
    // Waiting for exposure gives real geometry, and the 50 ms wait lets pending events run before
    // positions are read.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    const QString target = root.path() + QLatin1Char('/') + relative;
    QVERIFY(tree.SelectPath(target));
    QTest::qWait(50);

    const QModelIndex node = NodeOf(tree, target);
    QScrollBar *bar = tree.horizontalScrollBar();
    if (!scrolls) {
        // The selected name shows without scrolling (the old way scrolled it
        // to the left edge and cut the names above it).
        QVERIFY(tree.visualRect(node).left() + tree.sizeHintForIndex(node).width() <= tree.viewport()->width());
        QCOMPARE(bar->value(), 0);
    } else {
        QVERIFY(bar->value() > 0);
        // Never so far that the parent's icon leaves the pane.
        QVERIFY(tree.visualRect(node.parent()).left() >= 0);
    }
}

void FolderTreeTest::keyUpOnlyForKeysPressedInTheTree_data()
{
    QTest::addColumn<bool>("pressedHere");
    QTest::addColumn<int>("keyUps");
    // In the second row the release arrives with no press seen by the tree.
    QTest::newRow("pressed and released in the tree") << true << 1;
    QTest::newRow("released only (pressed in a box now closed)") << false << 0;
}

void FolderTreeTest::keyUpOnlyForKeysPressedInTheTree()
{
    QFETCH(bool, pressedHere);
    QFETCH(int, keyUps);
    TFolderTreeViewEx tree;
    QSignalSpy spy(&tree, &TFolderTreeViewEx::KeyUp);
    if (pressedHere) QTest::keyPress(&tree, Qt::Key_Return);
    QTest::keyRelease(&tree, Qt::Key_Return);
    // A key-up is counted only when its press reached the tree.
    QCOMPARE(spy.count(), keyUps);
    // A second release without a press is never a key-up.
    QTest::keyRelease(&tree, Qt::Key_Return);
    QCOMPARE(spy.count(), keyUps);
}

QTEST_MAIN(FolderTreeTest)
#include "FolderTreeTest.moc"
