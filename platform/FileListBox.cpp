#include "platform/FileListBox.h"

#include "platform/Errors.h"
#include "platform/FileNameBytes.h"

#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

// Rows 12 pixels high, as in a classic file list box, unless the font needs
// more: a clipped row would hide underscores and descenders of file names.
class CompactRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(12, option.fontMetrics.height()));
        return size;
    }
};

QStringList nameFiltersFor(const QString &mask)
{
    // Windows masks: "*.*" matches names without a dot as well.
    if (mask.isEmpty() || mask == QLatin1String("*.*")) return {QStringLiteral("*")};
    return mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

} // namespace

TFileListBox::TFileListBox(QWidget *parent) : QListView(parent), model_(new QFileSystemModel(this))
{
    model_->setFilter(QDir::Files | QDir::Hidden | QDir::System);
    model_->setNameFilterDisables(false);
    model_->setNameFilters(nameFiltersFor(mask_));
    model_->setReadOnly(true);
    // The model is attached when the list is first pointed at a folder;
    // until then the list is empty.
    setItemDelegate(new CompactRowDelegate(this));
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
}

void TFileListBox::SetMask(const QString &mask)
{
    mask_ = mask;
    model_->setNameFilters(nameFiltersFor(mask));
}

void TFileListBox::SetDirectory(const QString &folder)
{
    // Open it as the platform would, to report a folder that cannot be listed.
    const QByteArray encoded = FileNameBytes(folder);
    DIR *stream = ::opendir(encoded.constData());
    if (!stream) throw InOutError(QString::fromLocal8Bit(std::strerror(errno)), folder);
    ::closedir(stream);
    directory_ = folder;
    if (!model()) setModel(model_);
    model_->setRootPath(folder);
    setRootIndex(model_->index(folder));
}

QStringList TFileListBox::FileNames() const
{
    QStringList names;
    const QModelIndex root = rootIndex();
    if (!model() || !root.isValid()) return names;
    for (int row = 0; row < model_->rowCount(root); ++row) names << model_->fileName(model_->index(row, 0, root));
    return names;
}
