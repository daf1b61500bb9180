// The pictures a preview window steps through: the list's rows in list
// order, the one shown, and what is developed next. The picture asked for is
// developed first, then the next one in the direction of travel; results
// that come back for a picture no longer shown or beside it are dropped, and
// only the picture shown now is ever handed to the window.
#pragma once

#include "viewing/PreviewQueue.h"

#include <QImage>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// One picture the window can show: a row of the list as the run took it.
struct PreviewEntry {
    int row = -1;    // in the list
    QString caption; // the picture name
    QString path;
    UDefSub profile; // the one its development uses
};

class PreviewPictures {
public:
    // Starts at entries[current], already developed as picture.
    PreviewPictures(std::vector<PreviewEntry> entries, int current, const QImage &picture, PreviewDevelopQueue &queue);
    PreviewPictures(const PreviewPictures &) = delete;
    PreviewPictures &operator=(const PreviewPictures &) = delete;

    // The current entry and its picture; picture is null while it develops.
    std::function<void(const PreviewEntry &entry, const PreviewPicture *picture)> Shown;
    // The current entry moved to this list row.
    std::function<void(int row)> Moved;

    // Tells Shown of the current entry and develops the next one ahead.
    void Start();
    // Moves one entry forwards (direction > 0) or backwards; false, and
    // nothing changes, at either end.
    bool Step(int direction);

    int Current() const { return current_; }
    int Count() const { return int(entries_.size()); }
    const PreviewEntry &Entry(int index) const { return entries_[size_t(index)]; }

private:
    void received(const PreviewJob &job, const PreviewPicture &picture);
    // Sets the development that is wanted most going, unless it already is.
    void developNext();
    bool kept(int index) const;

    std::vector<PreviewEntry> entries_;
    int current_;
    int direction_ = 1;
    PreviewDevelopQueue &queue_;
    std::map<int, PreviewPicture> developed_; // by entry: the current one and its neighbours at most
    std::optional<PreviewJob> running_;       // the last job asked for, until its result comes
    uint64_t lastId_ = 0;
};
