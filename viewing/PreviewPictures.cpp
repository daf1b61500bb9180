/*
 * Keeps the window's place among the entries and a small store of developed pictures, and asks the
 * queue for one development at a time. The constructor stores the picture already developed for
 * the current entry and routes the queue's results to received. Start and Step report the current
 * entry through Shown, and they end, as each result does, by calling developNext, so the queue
 * works on the most wanted picture.
 */
#include "viewing/PreviewPictures.h"

#include <cstdlib>
#include <utility>

PreviewPictures::PreviewPictures(std::vector<PreviewEntry> entries, int current, const QImage &picture,
                                 PreviewDevelopQueue &queue)
    : entries_(std::move(entries)), current_(current), queue_(queue)
{
    developed_[current_].image = picture;
    queue_.Done = [this](const PreviewJob &job, const PreviewPicture &result) { received(job, result); };
}

void PreviewPictures::Start()
{
    if (Shown) Shown(entries_[size_t(current_)], &developed_[current_]);
    developNext();
}

bool PreviewPictures::Step(int direction)
{
    const int to = current_ + (direction > 0 ? 1 : -1);
    if (to < 0 || to >= Count()) return false;
    direction_ = direction > 0 ? 1 : -1;
    current_ = to;
    // Only the current entry and its neighbours stay stored: stepping from 5 to 6 drops 4 and
    // keeps 5, 6 and 7.
    std::erase_if(developed_, [this](const auto &item) { return !kept(item.first); });
    const auto found = developed_.find(current_);
    if (Shown) Shown(entries_[size_t(current_)], found == developed_.end() ? nullptr : &found->second);
    if (Moved) Moved(entries_[size_t(current_)].row);
    developNext();
    return true;
}

bool PreviewPictures::kept(int index) const { return std::abs(index - current_) <= 1; }

void PreviewPictures::developNext()
{
    int wanted = current_;
    // When the current picture is developed, the neighbour ahead is wanted; at either end, or with
    // that one developed too, nothing is asked.
    if (developed_.count(wanted)) {
        wanted = current_ + direction_;
        if (wanted < 0 || wanted >= Count() || developed_.count(wanted)) return;
    }
    // A picture already developing is not asked for again.
    if (running_ && running_->index == wanted) return;
    const PreviewEntry &entry = entries_[size_t(wanted)];
    running_ = PreviewJob{++lastId_, wanted, entry.path, entry.profile};
    queue_.Develop(*running_);
}

void PreviewPictures::received(const PreviewJob &job, const PreviewPicture &picture)
{
    if (running_ && running_->id == job.id) running_.reset();
    // A stopped job was replaced; one finished for a picture left behind is stale.
    if (!picture.stopped && kept(job.index) && !developed_.count(job.index)) {
        developed_[job.index] = picture;
        if (job.index == current_ && Shown) Shown(entries_[size_t(current_)], &developed_[current_]);
    }
    developNext();
}
