#include "app/OpenPaths.h"

#include "app/MainSrc.h"
#include "platform/FolderTreeViewEx.h"
#include "platform/MessageBox.h"

#include <QListView>
#include <QTreeView>
#include <QDir>
#include <QFileInfo>

namespace {

bool IsKdcFile(const QFileInfo &info)
{
    return info.isFile() && info.fileName().endsWith(QLatin1String(".kdc"), Qt::CaseInsensitive);
}

QString ProblemText(const QString &path, const QFileInfo &info)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists()) return QStringLiteral("「%1」が見つかりません。").arg(shown);
    return QStringLiteral("「%1」はフォルダでも KDC ファイルでもありません。").arg(shown);
}

} // namespace

OpenRequest ResolveOpenPaths(const QStringList &paths)
{
    OpenRequest request;
    QStringList problems;
    QString folder;
    QStringList files; // absolute paths of KDC files
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            if (folder.isEmpty()) folder = QDir::cleanPath(info.absoluteFilePath());
        } else if (IsKdcFile(info)) {
            files << QDir::cleanPath(info.absoluteFilePath());
        } else {
            problems << ProblemText(path, info);
        }
    }
    if (!folder.isEmpty()) {
        request.folder = folder;
    } else if (!files.isEmpty()) {
        request.folder = QFileInfo(files.first()).path();
        for (const QString &file : files)
            if (QFileInfo(file).path() == request.folder) request.pictures << QFileInfo(file).fileName();
    }
    if (!problems.isEmpty()) {
        request.problem = problems.join(QLatin1Char('\n'));
        if (request.folder.isEmpty()) request.problem += QStringLiteral("\n現在のフォルダを表示します。");
    }
    return request;
}

bool EnterStartFolder(OpenRequest &request)
{
    if (request.folder.isEmpty() || QDir::setCurrent(request.folder)) return true;
    const QString shown = QDir::toNativeSeparators(request.folder);
    request.problem = QStringLiteral("「%1」を開けません。\n現在のフォルダを表示します。").arg(shown);
    request.folder.clear();
    request.pictures.clear();
    return false;
}

void FinishStartOpen(TFormMain &form, const OpenRequest &request)
{
    SelectListedPictures(form, request.pictures);
    if (!request.problem.isEmpty()) MessageDlg(request.problem, MsgType::Error, mbOK);
}

void OpenInMainWindow(TFormMain &form, const OpenRequest &request)
{
    if (request.folder.isEmpty() || form.IsBusy()) return;
    form.FolderTreeViewEx1->SelectPath(request.folder);
    form.SelectedFolder = request.folder;
    form.ListedFolder = request.folder;
    form.DirectoryInChange(&form);
    SelectListedPictures(form, request.pictures);
}

void SelectListedPictures(TFormMain &form, const QStringList &names)
{
    if (names.isEmpty()) return;
    bool first = true;
    for (int row = 0; row < form.RowCount(); ++row) {
        // Sub-item 0 is the full path the listing read.
        if (!names.contains(QFileInfo(form.RowSubItem(row, 0)).fileName())) continue;
        const QModelIndex index = form.ListViewAll->Model()->index(row, 0);
        if (first) {
            form.ListViewAll->Selection()->clearSelection();
            form.ListViewAll->Selection()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            form.ListViewAll->IconView()->scrollTo(index);
            form.ListViewAll->ReportView()->scrollTo(index);
            first = false;
        }
        form.ListViewAll->SelectRow(row);
    }
}
