// Picture rows for the runs without a main window: captions, paths, quality
// texts and selection, and the status texts the run set, in order, with its note.
#pragma once

#include "conversion/PictureRows.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <vector>

struct TestPictureRow {
    QString caption;
    QString path;
    QString quality;
    bool selected = true;
};

class TestPictureRows : public PictureRows {
public:
    explicit TestPictureRows(std::vector<TestPictureRow> rows) : rows_(std::move(rows)) {}
    int RowCount() const override { return int(rows_.size()); }
    bool RowSelected(int row) const override { return rows_[size_t(row)].selected; }
    QString RowCaption(int row) const override { return rows_[size_t(row)].caption; }
    QString RowSubItem(int row, int index) const override
    {
        if (index == 0) return rows_[size_t(row)].path;
        if (index == 2) return rows_[size_t(row)].quality;
        return {};
    }
    QImage RowThumbnail(int row) const override
    {
        QImage thumbnail(80, 60, QImage::Format_RGB32);
        thumbnail.fill(QColor::fromHsv(row * 40 % 360, 200, 200));
        return thumbnail;
    }
    void SetStatusText(const QString &text) override
    {
        status = text;
        statusHistory << text;
    }
    void SetStatusNote(const QString &text) override { note = text; }
    void SetCurrentRow(int row) override { currentRows.push_back(row); }
    QWidget *Owner() const override { return nullptr; }

    QString status;
    QString note;
    QStringList statusHistory;
    std::vector<int> currentRows; // each current row set, in order

private:
    std::vector<TestPictureRow> rows_;
};
