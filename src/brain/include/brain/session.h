// session.h: one brain-protocol conversation: protocol lines in, answer lines out, the engine behind it.
// SPDX-License-Identifier: MIT
#pragma once

#include "brain/linesplitter.h"
#include "engine/engine.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace brain {

// Reads a strength by its Czech name, with or without accents, in any case, or 1..3.
std::optional<engine::Strength> parseStrength(std::string_view text);
// The strengths as the options name them: "zacatecnik, pokrocily or mistr".
std::string strengthChoices();

// Whether the line is END to the session: its first word, in any case, with anything
// around it. The reader thread asks the same, so both stop at the same line.
bool isEnd(const InputLine &line);

struct SessionSettings {
    engine::Strength strength = engine::Strength::Master;
    // A node limit per move makes every answer repeatable, so it turns the clocks off,
    // whatever INFO says of them; 0 leaves only the clocks.
    std::uint64_t maxNodes = 0;
    std::uint64_t seed = 0;
    // The transposition table where the manager says nothing of memory; under INFO
    // max_memory it takes most of what that allows, and no more than largestTableBytes:
    // the tournaments' 350 MB give 256 MiB, and a larger table would take a long while
    // to bring in.
    std::size_t tableBytes = engine::kDefaultTableBytes;
    std::size_t largestTableBytes = std::size_t{256} << 20;
};

class Session {
public:
    explicit Session(SessionSettings settings);
    ~Session();

    // The answer to one line (without its line ending); often nothing, sometimes two lines.
    std::vector<std::string> handle(const InputLine &line, std::stop_token stop = {});
    // What the end of input calls for: a word about an unfinished BOARD, nothing otherwise.
    std::vector<std::string> endOfInput();
    // END was read: the program stops.
    bool ended() const { return ended_; }

    // What the next move would ask of the engine, from the Board and what the manager said.
    engine::Request request() const;
    // The most the transposition table may take under INFO max_memory.
    std::size_t tableBytes() const;

    // Where no one said, the answer comes within this; the margin keeps the whole
    // round trip inside the manager's limit.
    static constexpr std::chrono::milliseconds kAnswerMargin{30};
    // The most an answer may come after its move time: a match clock keeps this back for
    // every move still to come.
    static constexpr std::chrono::milliseconds kLateAnswer{50};

    // The time a move may take by what INFO said (-1 where it said nothing) and how many
    // cells are empty, the margin taken off: zero or less leaves no time to think.
    static std::chrono::milliseconds moveBudget(std::int64_t turnTimeout, std::int64_t matchTimeout, std::int64_t timeLeft,
                                                int emptyCells);

private:
    enum class Cell : std::uint8_t { Empty, Own, Opponent };

    void command(std::string_view line, std::vector<std::string> &out, std::stop_token stop);
    void boardLine(std::string_view line, std::vector<std::string> &out, std::stop_token stop);
    void info(std::string_view arguments);
    void move(std::vector<std::string> &out, std::stop_token stop);
    bool requireGame(std::vector<std::string> &out) const;
    bool refuseMove(std::vector<std::string> &out);
    void holdProblem(std::string problem);
    void place(int cell, Cell mark);
    void clearBoard();
    void newGame();
    // The engine with the table INFO max_memory allows, made anew only when that changed.
    engine::Engine &engine();
    engine::Rule rule() const;

    SessionSettings settings_;
    std::unique_ptr<engine::Engine> engine_;
    // What engine_'s table was asked for: it may have got less.
    std::size_t engineTableAsked_ = 0;
    // The board START gave, y * boardSize_ + x.
    int boardSize_ = engine::kBoardSize;
    std::array<Cell, engine::kMaxCellCount> cells_{};
    // The marks in the order they came, for TAKEBACK; a BOARD's in the order it gave them.
    std::vector<int> played_;
    bool started_ = false;
    bool inBoard_ = false;
    std::string boardProblem_;
    bool ended_ = false;

    // What the manager said with INFO, each already within its sane range; -1 where it
    // said nothing.
    std::int64_t turnTimeout_ = -1;
    std::int64_t matchTimeout_ = -1;
    std::int64_t timeLeft_ = -1;
    std::int64_t maxMemory_ = 0;
    std::int64_t rule_ = 0;
    // An INFO has no answer: what was wrong with one waits for the next move asked for.
    std::string infoProblem_;
};

} // namespace brain
