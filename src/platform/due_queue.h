#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/time.h"

namespace vantor {

// Work waiting for a time, taken out in order of (due time, sequence number). A binary heap in one
// vector: pushing and taking cost no allocation once it has grown. Cancelled entries stay where
// they are and are skipped when they come up, or swept out when they pile up.
template <class T>
class DueQueue {
public:
    struct Entry {
        Micros due;
        std::uint64_t seq;
        T item;
    };

    void push(Micros due, std::uint64_t seq, T item) {
        heap_.push_back({due, seq, std::move(item)});
        std::push_heap(heap_.begin(), heap_.end(), later);
    }

    // Marks an entry as gone, whether it still waits here or was taken out and not yet run.
    void cancel(std::uint64_t seq) {
        cancelled_.insert(seq);
        if (cancelled_.size() > 64 && cancelled_.size() > heap_.size() / 2) sweep();
        dropCancelledFront();
    }
    // True (once) for an entry cancelled after it was taken out.
    bool takeCancelled(std::uint64_t seq) { return !cancelled_.empty() && cancelled_.erase(seq) > 0; }

    // Moves every live entry due at or before `now` that `ready` accepts into `out`, in order;
    // due entries that `ready` refuses stay for later.
    template <class Ready>
    void takeDue(Micros now, Ready ready, std::vector<Entry>& out) {
        out.clear();
        held_.clear();
        while (!heap_.empty() && heap_.front().due <= now) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            Entry e = std::move(heap_.back());
            heap_.pop_back();
            if (takeCancelled(e.seq)) continue;
            (ready(e.item) ? out : held_).push_back(std::move(e));
        }
        for (auto& e : held_) push(e.due, e.seq, std::move(e.item));
        held_.clear();
        dropCancelledFront();
    }

    // The due time of the first live entry still waiting here, or kNever.
    Micros nextDue() const { return heap_.empty() ? kNever : heap_.front().due; }

    // Live entries, counting those taken out and not yet run as gone.
    std::size_t size() const { return heap_.size() - std::min(heap_.size(), cancelled_.size()); }
    void clear() {
        heap_.clear();
        cancelled_.clear();
    }

private:
    // A type, not a function pointer, so the heap's comparisons inline.
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    };
    static constexpr Later later{};

    // Keeps the front live, so nextDue() tells a time something is due.
    void dropCancelledFront() {
        while (!heap_.empty() && cancelled_.count(heap_.front().seq)) {
            cancelled_.erase(heap_.front().seq);
            std::pop_heap(heap_.begin(), heap_.end(), later);
            heap_.pop_back();
        }
    }

    // Drops the cancelled entries that are still in the heap; cancellations of entries already
    // taken out stay marked.
    void sweep() {
        std::erase_if(heap_, [&](const Entry& e) { return cancelled_.erase(e.seq) > 0; });
        std::make_heap(heap_.begin(), heap_.end(), later);
    }

    std::vector<Entry> heap_;
    std::vector<Entry> held_;
    std::unordered_set<std::uint64_t> cancelled_;
};

}  // namespace vantor
