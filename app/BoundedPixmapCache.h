// Decoded thumbnails kept for the rows last shown, within a byte budget:
// the least recently used go first, so a folder of any size holds only
// about a screenful or two of pixels.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

class BoundedPixmapCache {
public:
    explicit BoundedPixmapCache(int64_t budgetBytes) : budget_(budgetBytes) {}

    // Null when not held; a hit becomes the most recent.
    QPixmap Find(int64_t key)
    {
        const auto at = index_.find(key);
        if (at == index_.end()) return {};
        order_.splice(order_.begin(), order_, at->second);
        return at->second->second;
    }
    void Insert(int64_t key, const QPixmap &pixmap)
    {
        Remove(key);
        order_.emplace_front(key, pixmap);
        index_[key] = order_.begin();
        bytes_ += Bytes(pixmap);
        // The newest always stays, however large.
        while (bytes_ > budget_ && order_.size() > 1) {
            bytes_ -= Bytes(order_.back().second);
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }
    void Remove(int64_t key)
    {
        const auto at = index_.find(key);
        if (at == index_.end()) return;
        bytes_ -= Bytes(at->second->second);
        order_.erase(at->second);
        index_.erase(at);
    }
    void Clear()
    {
        order_.clear();
        index_.clear();
        bytes_ = 0;
    }
    void SetBudget(int64_t budgetBytes)
    {
        budget_ = budgetBytes;
        Clear();
    }
    int Count() const { return int(order_.size()); }
    int64_t BytesHeld() const { return bytes_; }

private:
    static int64_t Bytes(const QPixmap &pixmap) { return int64_t(pixmap.width()) * pixmap.height() * 4; }

    using Entry = std::pair<int64_t, QPixmap>;
    int64_t budget_;
    int64_t bytes_ = 0;
    std::list<Entry> order_;
    std::unordered_map<int64_t, std::list<Entry>::iterator> index_;
};
