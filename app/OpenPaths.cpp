/*
 * Turns paths from outside into an OpenRequest and applies it to the main window. ResolveOpenPaths
 * classifies each path by calling stat on its bytes. It keeps the first folder, or else the KDC
 * files that share the first file's folder, and writes a message for every other path. At
 * start-up, EnterStartFolder enters that folder before the first listing and FinishStartOpen
 * selects the pictures afterwards; later, OpenInMainWindow lists and selects in one call. Both
 * select through SelectListedPictures, whose leftover names become the error text.
 */
#include "app/OpenPaths.h"

#include "app/MainSrc.h"
#include "disk/FileNameBytes.h"
#include "widgets/FolderTreeViewEx.h"
#include "base/MessageBox.h"

#include <QCoreApplication>
#include <QListView>
#include <QTreeView>
#include <QDir>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a path names, asked of the system by its bytes (QFileInfo would lose
// a name's bytes that are not valid UTF-8).
struct PathKind {
    bool exists = false;
    bool folder = false;
    bool file = false;
};

PathKind KindOf(const QString &path)
{
    struct stat info {};
    // When stat fails, the kind stays all false, so ProblemText reports the path as not found.
    if (::stat(FileNameBytes(path).constData(), &info) != 0) return {};
    return {true, S_ISDIR(info.st_mode), S_ISREG(info.st_mode)};
}

QString AbsolutePath(const QString &path)
{
    // A relative path is joined to the current folder and then cleaned: "a/../b.kdc" in "/home/x"
    // becomes "/home/x/b.kdc".
    return QDir::cleanPath(QDir::isAbsolutePath(path) ? path : CurrentFolderPath() + QLatin1Char('/') + path);
}

QString FolderOf(const QString &absolutePath)
{
    // Both "/b.kdc" (slash at 0) and a name without a slash (-1) give "/".
    const qsizetype slash = absolutePath.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : absolutePath.left(slash);
}

QString ProblemText(const QString &path, const PathKind &kind)
{
    const QString shown = QDir::toNativeSeparators(FileNameShown(path));
    if (!kind.exists) return QCoreApplication::translate("OpenPaths", "「%1」が見つかりません。").arg(shown);
    return QCoreApplication::translate("OpenPaths", "「%1」はフォルダでも KDC ファイルでもありません。").arg(shown);
}

} // namespace

OpenRequest ResolveOpenPaths(const QStringList &paths)
{
    OpenRequest request;
    QStringList problems;
    QString folder;
    QStringList files; // absolute paths of KDC files
    for (const QString &path : paths) {
        const PathKind kind = KindOf(path);
        if (kind.folder) {
            // Every folder after the first is ignored without a message.
            if (folder.isEmpty()) folder = AbsolutePath(path);
        } else if (kind.file && path.endsWith(QLatin1String(".kdc"), Qt::CaseInsensitive)) {
            files << AbsolutePath(path);
        } else {
            problems << ProblemText(path, kind);
        }
    }
    if (!folder.isEmpty()) {
        request.folder = folder;
    } else if (!files.isEmpty()) {
        // KDC files in folders other than the first file's are dropped without a message.
        request.folder = FolderOf(files.first());
        for (const QString &file : files)
            if (FolderOf(file) == request.folder) request.pictures << file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
    }
    if (!problems.isEmpty()) {
        request.problem = problems.join(QLatin1Char('\n'));
        // The note that the current folder is shown is added only when nothing resolved to a
        // folder.
        if (request.folder.isEmpty()) request.problem += QCoreApplication::translate("OpenPaths", "\n現在のフォルダを表示します。");
    }
    return request;
}

bool EnterStartFolder(OpenRequest &request)
{
    // An empty folder means there is nothing to enter and counts as success.
    if (request.folder.isEmpty() || ::chdir(FileNameBytes(request.folder).constData()) == 0) return true;
    const QString shown = QDir::toNativeSeparators(FileNameShown(request.folder));
    request.problem = QCoreApplication::translate("OpenPaths", "「%1」を開けません。\n現在のフォルダを表示します。").arg(shown);
    // With the folder and pictures cleared, FinishStartOpen shows only this problem.
    request.folder.clear();
    request.pictures.clear();
    return false;
}

void FinishStartOpen(TFormMain &form, const OpenRequest &request)
{
    QStringList problems;
    if (!request.problem.isEmpty()) problems << request.problem;
    const QString unlisted = UnlistedPicturesText(SelectListedPictures(form, request.pictures));
    if (!unlisted.isEmpty()) problems << unlisted;
    if (!problems.isEmpty()) MessageDlg(problems.join(QLatin1Char('\n')), MsgType::Error, mbOK);
}

void OpenInMainWindow(TFormMain &form, const OpenRequest &request)
{
    // While a command runs, the request is dropped without any message.
    if (request.folder.isEmpty() || !form.CanChangeFolder()) return;
    form.FolderTreeViewEx1->SelectPath(request.folder);
    form.SelectedFolder = request.folder;
    form.ListedFolder = request.folder;
    form.DirectoryInChange(&form);
    const QString unlisted = UnlistedPicturesText(SelectListedPictures(form, request.pictures));
    if (!unlisted.isEmpty()) MessageDlg(unlisted, MsgType::Error, mbOK);
}

QString UnlistedPicturesText(const QStringList &names)
{
    QStringList lines;
    for (const QString &name : names)
        lines << QCoreApplication::translate("OpenPaths", "「%1」は DC120 の画像として読めないため、一覧にありません。")
                     .arg(FileNameShown(name));
    return lines.join(QLatin1Char('\n'));
}

QStringList SelectListedPictures(TFormMain &form, const QStringList &names)
{
    QStringList unlisted = names;
    if (names.isEmpty()) return unlisted;
    bool first = true;
    for (int row = 0; row < form.RowCount(); ++row) {
        // Sub-item 0 is the full path the listing read.
        const QString name = QFileInfo(form.RowSubItem(row, 0)).fileName();
        // Names are matched by file name only and case-sensitively, against the path that the
        // listing stored.
        if (!names.contains(name)) continue;
        // When the same name appears twice in names, one pass removes both; a name on several rows
        // selects each of those rows.
        unlisted.removeAll(name);
        const QModelIndex index = form.ListViewAll->Model()->index(row, 0);
        // Only the first match clears the old selection and sets the current row, without
        // selecting it; SelectRow below then selects it. If nothing matches, the old selection
        // stays.
        if (first) {
            form.ListViewAll->Selection()->clearSelection();
            form.ListViewAll->Selection()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            form.ListViewAll->IconView()->scrollTo(index);
            form.ListViewAll->ReportView()->scrollTo(index);
            first = false;
        }
        form.ListViewAll->SelectRow(row);
    }
    return unlisted;
}
