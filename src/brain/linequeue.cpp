// linequeue.cpp: a deque under a mutex, bounded by what its lines are counted for; a full queue makes the reader wait, never forget.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"

#include "brain/session.h"

#include <algorithm>

namespace brain {

static_assert(kLargestBoardCells >= std::size_t{engine::kMaxCellCount}, "a BOARD block of the engine's largest board must fit in the queue");
static_assert(LineQueue::kCapacity >= (kLargestBoardCells + 2) * (LineSplitter::kMaxLineBytes + LineQueue::kLineOverhead));

// An empty queue always has room, whatever the line: nothing else could make room for it.
bool LineQueue::hasRoom(const InputLine &line) const
{
    return lines_.empty() || bytes_ + cost(line) <= capacity_;
}

void LineQueue::add(InputLine line)
{
    // A line grown byte by byte holds up to twice its length: it waits with its length only,
    // as it is counted.
    line.text.shrink_to_fit();
    bytes_ += cost(line);
    lines_.push_back(std::move(line));
    ready_.notify_one();
}

void LineQueue::push(InputLine line)
{
    std::unique_lock lock(mutex_);
    if (!hasRoom(line)) {
        inHand_.request_stop();
        room_.wait(lock, [&] { return hasRoom(line); });
    }
    add(std::move(line));
}

bool LineQueue::tryPush(InputLine line)
{
    std::lock_guard lock(mutex_);
    if (!hasRoom(line))
        return false;
    add(std::move(line));
    return true;
}

bool LineQueue::pushRead(std::vector<InputLine> &lines)
{
    // Looked for before any line goes in: the reader may have to wait for room for the
    // first of them, and END must not wait behind it.
    const auto end = std::find_if(lines.begin(), lines.end(), [](const InputLine &line) { return isEnd(line); });
    if (end == lines.end()) {
        for (auto &line : lines)
            push(std::move(line));
        return false;
    }
    std::lock_guard lock(mutex_);
    for (auto line = lines.begin(); line <= end; ++line)
        add(std::move(*line));
    ended_ = true;
    finished_ = true;
    inHand_.request_stop();
    ready_.notify_one();
    return true;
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
    ready_.wait(lock, [this] { return !lines_.empty() || finished_; });
    if (lines_.empty())
        return std::nullopt;
    InputLine line = std::move(lines_.front());
    lines_.pop_front();
    bytes_ -= cost(line);
    room_.notify_one();
    if (!ended_)
        inHand_ = std::stop_source();
    return Entry{std::move(line), inHand_.get_token()};
}

std::size_t LineQueue::size() const
{
    std::lock_guard lock(mutex_);
    return lines_.size();
}

std::size_t LineQueue::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

} // namespace brain
