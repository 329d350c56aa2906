#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/time.h"

namespace vantor {

// Work waiting for a time, taken out in order of (due time, sequence number). Entries with the
// same due time share a bucket, and sequence numbers only grow, so a bucket is in order by
// pushing at its end: most waits begun in one frame share their due time, so pushing and taking
// cost no search and, once the queue has grown, no allocation (buckets and their map nodes are
// kept for reuse). Cancelled entries are marked where they stand and skipped.
template <class T>
class DueQueue {
public:
    struct Entry {
        Micros due;
        std::uint64_t seq;
        T item;
    };

    // `seq` must be greater than that of any entry pushed before with the same due time.
    void push(Micros due, std::uint64_t seq, T item) {
        Bucket& b = bucketFor(due);
        b.entries.push_back({due, seq, std::move(item)});
        ++b.live;
        ++size_;
    }

    // Marks an entry as gone, whether it still waits here or was taken out and not yet run.
    void cancel(Micros due, std::uint64_t seq) {
        auto it = buckets_.find(due);
        if (it != buckets_.end()) {
            auto& entries = it->second.entries;
            auto at = std::lower_bound(entries.begin(), entries.end(), seq,
                                       [](const Entry& e, std::uint64_t s) { return e.seq < s; });
            if (at != entries.end() && at->seq == seq && at->due != kCancelled) {
                at->due = kCancelled;
                --size_;
                if (--it->second.live == 0) recycle(it);
                return;
            }
        }
        cancelledTaken_.push_back(seq);
    }
    // True (once) for an entry cancelled after it was taken out.
    bool takeCancelled(std::uint64_t seq) {
        if (cancelledTaken_.empty()) return false;
        auto at = std::find(cancelledTaken_.begin(), cancelledTaken_.end(), seq);
        if (at == cancelledTaken_.end()) return false;
        cancelledTaken_.erase(at);
        return true;
    }

    // Moves every live entry due at or before `now` that `ready` accepts into `out`, in order;
    // due entries that `ready` refuses stay for later, where they were.
    template <class Ready>
    void takeDue(Micros now, Ready ready, std::vector<Entry>& out) {
        out.clear();
        cancelledTaken_.clear();  // what was taken before has run or been skipped by now
        for (auto it = buckets_.begin(); it != buckets_.end() && it->first <= now;) {
            auto& entries = it->second.entries;
            auto kept = entries.begin();
            for (auto& e : entries) {
                if (e.due == kCancelled) continue;
                if (ready(e.item)) {
                    out.push_back(std::move(e));
                    --size_;
                } else {
                    if (&*kept != &e) *kept = std::move(e);
                    ++kept;
                }
            }
            entries.erase(kept, entries.end());
            it->second.live = entries.size();
            auto next = std::next(it);
            if (entries.empty()) recycle(it);
            it = next;
        }
    }

    // The due time of the first live entry still waiting here, or kNever.
    Micros nextDue() const { return buckets_.empty() ? kNever : buckets_.begin()->first; }

    // Live entries still waiting here.
    std::size_t size() const { return size_; }
    void clear() {
        buckets_.clear();
        spare_.clear();
        cancelledTaken_.clear();
        size_ = 0;
        lastValid_ = false;
    }

private:
    static constexpr Micros kCancelled = INT64_MIN;  // stands for the due time of a cancelled entry
    struct Bucket {
        std::vector<Entry> entries;
        std::size_t live = 0;
    };
    using Buckets = std::map<Micros, Bucket>;

    Bucket& bucketFor(Micros due) {
        if (lastValid_ && lastDue_ == due) return last_->second;
        auto it = buckets_.lower_bound(due);
        if (it == buckets_.end() || it->first != due) {
            if (spare_.empty()) {
                it = buckets_.emplace_hint(it, due, Bucket{});
            } else {
                auto node = std::move(spare_.back());
                spare_.pop_back();
                node.key() = due;
                it = buckets_.insert(it, std::move(node));
            }
        }
        last_ = it;
        lastDue_ = due;
        lastValid_ = true;
        return it->second;
    }

    // An emptied bucket leaves the map; its node and its vector's memory wait for the next due time.
    void recycle(typename Buckets::iterator it) {
        if (lastValid_ && last_ == it) lastValid_ = false;
        auto node = buckets_.extract(it);
        node.mapped().entries.clear();
        node.mapped().live = 0;
        if (spare_.size() < kSpareBuckets) spare_.push_back(std::move(node));
    }
    static constexpr std::size_t kSpareBuckets = 64;

    Buckets buckets_;
    std::vector<typename Buckets::node_type> spare_;
    std::vector<std::uint64_t> cancelledTaken_;
    std::size_t size_ = 0;
    typename Buckets::iterator last_{};
    Micros lastDue_ = 0;
    bool lastValid_ = false;
};

}  // namespace vantor
