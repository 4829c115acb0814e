// fuzz_brain.cpp: libFuzzer target feeding any bytes to the brain-protocol reader, queue and session; every answer must be a well-formed line.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"
#include "brain/linesplitter.h"
#include "brain/session.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool wellFormed(const std::string &line)
{
    if (line.empty())
        return false;
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    const bool move = line.size() == 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ',' && line[2] >= '0' && line[2] <= '9';
    return move || line == "OK" || line.starts_with("ERROR ") || line.starts_with("UNKNOWN ") || line.starts_with("name=\"");
}

void check(const std::vector<std::string> &answers)
{
    for (const std::string &line : answers)
        if (!wellFormed(line)) {
            std::fprintf(stderr, "malformed answer: '%s'\n", line.c_str());
            std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // A small node limit and table keep each input to a fraction of a millisecond.
    brain::SessionSettings settings;
    settings.maxNodes = 300;
    settings.tableBytes = 1 << 16;
    brain::Session session(settings);
    brain::LineSplitter splitter;
    std::vector<brain::InputLine> lines;
    splitter.feed(std::string_view(reinterpret_cast<const char *>(data), size), lines);
    if (auto last = splitter.finish())
        lines.push_back(std::move(*last));
    // All of it queued before any is answered, as when a search is slow: the queue's
    // bound and its END are in play.
    brain::LineQueue queue;
    for (auto &line : lines)
        if (queue.push(std::move(line)))
            break;
    queue.finish();
    while (auto entry = queue.next()) {
        check(session.handle(entry->line));
        if (session.ended())
            return 0;
        check(std::vector<std::string>(entry->droppedAfter, std::string(brain::kDroppedLineAnswer)));
    }
    check(session.endOfInput());
    return 0;
}
