// linequeue.h: the lines read ahead of the session, handed from the reader thread to the session's: none dropped, their memory bounded.
// SPDX-License-Identifier: MIT
#pragma once

#include "brain/linesplitter.h"
#include "engine/geometry.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>
#include <vector>

namespace brain {

// The largest board a manager sends here, 22 x 22: its BOARD block is one line a cell, sent
// whole, and has to fit while a search runs.
inline constexpr std::size_t kLargestBoardSide = engine::kMaxBoardSize;
inline constexpr std::size_t kLargestBoardCells = kLargestBoardSide * kLargestBoardSide;

class LineQueue {
public:
    // What a waiting line is counted for beside its bytes: the string and the queue's slot.
    static constexpr std::size_t kLineOverhead = 64;
    // The most the waiting lines are counted for: a whole BOARD block of the largest board
    // in lines of the longest, BOARD and DONE with it, twice over (about 1 MiB). Past it the
    // reader stops reading until there is room again.
    static constexpr std::size_t kCapacity = 2 * (kLargestBoardCells + 2) * (LineSplitter::kMaxLineBytes + kLineOverhead);

    static constexpr std::size_t cost(const InputLine &line) { return line.text.size() + kLineOverhead; }

    struct Entry {
        InputLine line;
        // Asked to stop when END has been read, or when the reader has a line with no room
        // for it: either way the manager wants its answers now, not a better move later.
        std::stop_token stop;
    };

    // A smaller room than kCapacity is for the tests and the fuzz target, to fill it soon.
    explicit LineQueue(std::size_t capacity = kCapacity)
        : capacity_(capacity)
    {
    }

    // Queues a line, waiting while there is no room for it. Before it waits it stops the
    // line in hand, so a search cannot keep the reader from the lines behind it for long.
    void push(InputLine line);
    // Queues a line where there is room for it, without waiting; says whether it did.
    bool tryPush(InputLine line);
    // The lines of one read, in order. Where an END is among them (isEnd), the lines before
    // it go in whatever the room (one read is a few kilobytes), then the END; the line in
    // hand and every later one are stopped, and no more lines come. Says whether it saw END.
    bool pushRead(std::vector<InputLine> &lines);
    // The input ended: next() gives what is left, then nothing.
    void finish();
    // The oldest line, waiting for one; nothing once the input has ended and all is taken.
    std::optional<Entry> next();

    // What waits, and what it is counted for.
    std::size_t size() const;
    std::size_t bytes() const;

private:
    bool hasRoom(const InputLine &line) const;
    void add(InputLine line);

    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<InputLine> lines_;
    std::size_t bytes_ = 0;
    bool finished_ = false;
    bool ended_ = false;
    // The stop of the line last taken: a fresh one for each, one for all after END.
    std::stop_source inHand_;
};

} // namespace brain
