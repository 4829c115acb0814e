// fuzz_brain.cpp: libFuzzer target feeding any bytes to the brain-protocol reader, queue and session; every answer must be a well-formed line.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"
#include "brain/linesplitter.h"
#include "brain/session.h"
#include "engine/engine.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// "x,y": each a number without a sign or leading zero, on the largest board played.
bool isMove(std::string_view line)
{
    const auto comma = line.find(',');
    if (comma == std::string_view::npos)
        return false;
    const auto coordinate = [](std::string_view text) {
        if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] == '0'))
            return false;
        int value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        return value < engine::kMaxBoardSize;
    };
    return coordinate(line.substr(0, comma)) && coordinate(line.substr(comma + 1));
}

bool wellFormed(const std::string &line)
{
    if (line.empty())
        return false;
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return false;
    return isMove(line) || line == "OK" || line.starts_with("ERROR ") || line.starts_with("UNKNOWN ") || line.starts_with("name=\"");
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
    // Queued as the reader queues it, a few lines a read, with the session behind as far
    // as the queue's room lets it fall: a line that finds no room waits for one answer. The
    // queue's bound, END among the lines of a read and the stop it brings are all in play.
    // A room of a few lines, so that short inputs fill it too.
    brain::LineQueue queue(4 * (brain::LineQueue::kLineOverhead + 16));
    constexpr std::size_t kLinesPerRead = 8;
    bool sawEnd = false;
    for (std::size_t first = 0; first < lines.size() && !sawEnd; first += kLinesPerRead) {
        std::vector<brain::InputLine> read(lines.begin() + first, lines.begin() + std::min(first + kLinesPerRead, lines.size()));
        if (std::any_of(read.begin(), read.end(), [](const brain::InputLine &line) { return brain::isEnd(line); })) {
            sawEnd = queue.pushRead(read);
            break;
        }
        for (const auto &line : read)
            while (!queue.tryPush(line)) {
                auto entry = queue.next();
                check(session.handle(entry->line, entry->stop));
                if (session.ended())
                    return 0;
            }
    }
    if (!sawEnd)
        queue.finish();
    while (auto entry = queue.next()) {
        check(session.handle(entry->line, entry->stop));
        if (session.ended())
            return 0;
    }
    check(session.endOfInput());
    return 0;
}
