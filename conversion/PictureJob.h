// What a run works on, fixed when its command began: the selected rows in
// list order, with the texts and thumbnail of each. Clicks in the list
// during the run change nothing in it.
#pragma once

#include "conversion/PictureRows.h"

#include <QPixmap>
#include <QString>
#include <vector>

struct JobPicture {
    int row = 0;          // position in the list when the run began
    QString caption;      // the picture name
    QString path;         // sub-item 0
    QString shotDateTime; // sub-item 1
    QString quality;      // sub-item 2
    QPixmap thumbnail;
};

std::vector<JobPicture> SelectedPictures(const PictureRows &rows);
