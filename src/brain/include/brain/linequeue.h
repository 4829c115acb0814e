// linequeue.h: the lines read ahead of the session, handed from the reader thread to the session's, a bounded number of them.
// SPDX-License-Identifier: MIT
#pragma once

#include "brain/linesplitter.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>

namespace brain {

// The answer to each line that did not fit.
inline constexpr std::string_view kDroppedLineAnswer = "ERROR line dropped: too many lines sent ahead of the answers";

class LineQueue {
public:
    // A manager sends a few lines ahead at most, a whole BOARD at the very most; a sender
    // that goes on past this while a search runs cannot be holding the memory hostage.
    static constexpr std::size_t kMaxLines = 256;

    struct Entry {
        InputLine line;
        // Lines that came right after this one and were dropped, to be answered in order.
        std::uint64_t droppedAfter = 0;
    };

    // Takes a line from the reader, or drops it where the queue is full; END is never
    // dropped, and the reader reads nothing after it. Says whether the line was END.
    bool push(InputLine line);
    // The input ended: next() gives what is left, then nothing.
    void finish();
    // The oldest line, waiting for one; nothing once the input has ended and all is taken.
    std::optional<Entry> next();

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Entry> entries_;
    bool finished_ = false;
};

} // namespace brain
