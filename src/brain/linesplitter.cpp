// linesplitter.cpp: a small state machine over bytes, so a line split across reads is joined again.
// SPDX-License-Identifier: MIT
#include "brain/linesplitter.h"

namespace brain {

void LineSplitter::endLine(std::vector<InputLine> &lines)
{
    lines.push_back(std::move(current_));
    current_ = {};
    pending_ = false;
}

void LineSplitter::feed(std::string_view bytes, std::vector<InputLine> &lines)
{
    for (char byte : bytes) {
        if (byte == '\n' && afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            continue;
        }
        afterCarriageReturn_ = byte == '\r';
        if (byte == '\r' || byte == '\n') {
            endLine(lines);
            continue;
        }
        pending_ = true;
        if (current_.text.size() < kMaxLineBytes)
            current_.text.push_back(byte);
        else
            current_.tooLong = true;
    }
}

std::optional<InputLine> LineSplitter::finish()
{
    if (!pending_)
        return std::nullopt;
    InputLine last = std::move(current_);
    current_ = {};
    pending_ = false;
    return last;
}

} // namespace brain
