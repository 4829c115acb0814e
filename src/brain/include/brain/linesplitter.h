// linesplitter.h: cuts the bytes of standard input into protocol lines, whatever their ending, and caps their length.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brain {

struct InputLine {
    std::string text;
    // The line ran past kMaxLineBytes; text holds its start only.
    bool tooLong = false;
};

class LineSplitter {
public:
    static constexpr std::size_t kMaxLineBytes = 1024;

    // Appends the lines completed by bytes; CR LF, LF and a lone CR all end a line.
    void feed(std::string_view bytes, std::vector<InputLine> &lines);
    // The unterminated last line at the end of input, if any.
    std::optional<InputLine> finish();

private:
    void endLine(std::vector<InputLine> &lines);

    InputLine current_;
    bool afterCarriageReturn_ = false;
    bool pending_ = false;
};

} // namespace brain
