/*
 * Copies every selected row's texts and thumbnail, in list order, into a job that does not follow
 * later list changes.
 */
#include "conversion/PictureJob.h"

std::vector<JobPicture> SelectedPictures(const PictureRows &rows)
{
    std::vector<JobPicture> job;
    const int count = rows.RowCount();
    for (int row = 0; row < count; ++row) {
        if (!rows.RowSelected(row)) continue;
        job.push_back({row, rows.RowCaption(row), rows.RowSubItem(row, 0), rows.RowSubItem(row, 1),
                       rows.RowSubItem(row, 2), rows.RowThumbnailPixmap(row)});
    }
    return job;
}
