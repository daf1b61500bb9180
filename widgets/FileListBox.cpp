#include "widgets/FileListBox.h"

#include "base/Errors.h"
#include "disk/FileNameBytes.h"

#include <QDir>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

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

TFileListBox::TFileListBox(QWidget *parent) : QListView(parent), model_(new QStringListModel(this))
{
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
    if (!model()) return;
    try {
        model_->setStringList(readNames(directory_));
    } catch (const InOutError &) {
        model_->setStringList({}); // the folder is gone: pointing the list anywhere reports that
    }
}

void TFileListBox::SetDirectory(const QString &folder)
{
    const QStringList names = readNames(folder);
    directory_ = folder;
    model_->setStringList(names);
    if (!model()) setModel(model_);
}

QStringList TFileListBox::FileNames() const
{
    return model() ? model_->stringList() : QStringList();
}

// Read from the system as bytes: a name that is not valid UTF-8 is shown (its
// odd bytes as U+FFFD) rather than left out. Every entry but folders, hidden
// ones, links and special files included, sorted by name without case.
QStringList TFileListBox::readNames(const QString &folder) const
{
    const QByteArray encoded = FileNameBytes(folder);
    DIR *stream = ::opendir(encoded.constData());
    if (!stream) throw InOutError(errno, folder);
    const QStringList filters = nameFiltersFor(mask_);
    QStringList names;
    while (const dirent *entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..") continue;
        struct stat info {};
        if (::stat((encoded + '/' + name).constData(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        const QString shown = QString::fromUtf8(name);
        if (QDir::match(filters, shown)) names << shown;
    }
    ::closedir(stream);
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}
