// linequeue.cpp: a deque under a mutex; a dropped line costs a count on the line before it, not memory.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"

#include "brain/session.h"

namespace brain {

bool LineQueue::push(InputLine line)
{
    const bool end = isEnd(line);
    std::lock_guard lock(mutex_);
    if (entries_.size() >= kMaxLines && !end) {
        ++entries_.back().droppedAfter;
        return false;
    }
    entries_.push_back({std::move(line), 0});
    ready_.notify_one();
    return end;
}

void LineQueue::finish()
{
    std::lock_guard lock(mutex_);
    finished_ = true;
    ready_.notify_one();
}

std::optional<LineQueue::Entry> LineQueue::next()
{
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [this] { return !entries_.empty() || finished_; });
    if (entries_.empty())
        return std::nullopt;
    Entry entry = std::move(entries_.front());
    entries_.pop_front();
    return entry;
}

} // namespace brain
