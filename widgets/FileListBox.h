// TFileListBox: the files of one folder that match a mask (folders never),
// read when the folder or the mask is set.
#pragma once

#include <QListView>
#include <QString>

class QStringListModel;

class TFileListBox : public QListView {
    Q_OBJECT

public:
    explicit TFileListBox(QWidget *parent = nullptr);

    // A mask in the Windows sense: "*.*" is every file. Changing it re-reads.
    void SetMask(const QString &mask);
    QString Mask() const { return mask_; }

    // Points the list at a folder. Throws InOutError when the folder cannot
    // be listed (absent, not a folder, not readable); the list stays as it was.
    void SetDirectory(const QString &folder);
    QString Directory() const { return directory_; }

    // The file names shown now.
    QStringList FileNames() const;

private:
    QStringList readNames(const QString &folder) const;

    QStringListModel *model_;
    QString mask_ = QStringLiteral("*.*");
    QString directory_;
};
