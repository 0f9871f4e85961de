#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace korindala::pdf {

// The last few entries made, most recent first, shared between threads: for what is costly to
// make and soon asked for again (the images of a paper, page after page). Lookups scan, so it
// stays small.
template <typename Entry, std::size_t Capacity>
class RecentCache {
 public:
  // A copy of the most recent entry `match` accepts.
  template <typename Match>
  std::optional<Entry> find(Match match) const {
    std::lock_guard lock(mutex_);
    for (const Entry& e : entries_)
      if (match(e)) return e;
    return std::nullopt;
  }
  // The oldest entry leaves once there are more than Capacity.
  void add(Entry entry) {
    std::lock_guard lock(mutex_);
    entries_.push_front(std::move(entry));
    if (entries_.size() > Capacity) entries_.pop_back();
  }

 private:
  mutable std::mutex mutex_;
  std::deque<Entry> entries_;
};

}  // namespace korindala::pdf
