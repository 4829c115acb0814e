// manpage.cpp: writes the console program's manual page, its strengths taken from the engine's own table.
// SPDX-License-Identifier: MIT
// Usage: zenkolky-manpage SOURCE PAGE. Copies SOURCE to PAGE and puts the strengths where
// SOURCE has the line kMarker.
#include "engine/engine.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kMarker = ".\\\" The strengths, written here from the engine's table by the build.";

// UTF-8 to roff: each letter past ASCII as its Unicode escape, which groff draws.
std::string roff(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += byte == '-' ? "\\-" : std::string(1, static_cast<char>(byte));
            ++i;
            continue;
        }
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        char32_t code = byte & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(code));
        out += escape;
        i += length;
    }
    return out;
}

std::string strengths()
{
    std::ostringstream out;
    for (const engine::StrengthFacts &facts : engine::kStrengths) {
        const auto tenths = facts.moveTime.count() / 100;
        out << ".TP\n.BR \"" << roff(facts.name) << " \" ( " << roff(facts.option) << " )\n"
            << roff(facts.play) << "\nIn the game it thinks at most " << tenths / 10;
        if (tenths % 10 != 0)
            out << '.' << tenths % 10;
        out << " s over a move.\n";
    }
    return out.str();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: zenkolky-manpage SOURCE PAGE\n";
        return 2;
    }
    std::ifstream source(argv[1]);
    if (!source) {
        std::cerr << "zenkolky-manpage: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream page;
    bool marked = false;
    for (std::string line; std::getline(source, line);) {
        if (line == kMarker) {
            page << strengths();
            marked = true;
        } else {
            page << line << '\n';
        }
    }
    if (!marked) {
        std::cerr << "zenkolky-manpage: no line for the strengths in " << argv[1] << '\n';
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << page.str();
    return out.good() ? 0 : 1;
}
