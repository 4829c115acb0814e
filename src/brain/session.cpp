// session.cpp: the brain protocol's commands, checked strictly and answered with ERROR instead of failing.
// SPDX-License-Identifier: MIT
#include "brain/session.h"

#include "version/version.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <new>


namespace brain {

namespace {

constexpr std::int64_t kMiB = 1 << 20;
// What the program itself needs beside the table, counted as address space as ulimit -v
// counts it: code and libraries, the reader thread's stack, the solver, the table's
// alignment to a large page and the search's position, which keeps the shapes before every
// mark (about 3 MiB on 22 x 22).
constexpr std::int64_t kOwnMemory = 20 * kMiB;
// The most a manager's figures are taken for: the protocol's own "no limit" time, about
// 24 days, and a terabyte; anything larger means the same and would only overflow sums.
constexpr std::chrono::milliseconds kMostTime{2'147'483'647};
constexpr std::int64_t kMostMemory = std::int64_t{1} << 40;

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The first word of a trimmed line, and what follows it, trimmed.
std::string_view firstWord(std::string_view line)
{
    return line.substr(0, line.find_first_of(" \t"));
}

std::string_view afterFirstWord(std::string_view line)
{
    const auto blank = line.find_first_of(" \t");
    return blank == std::string_view::npos ? std::string_view{} : trim(line.substr(blank));
}

std::string upper(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Input shown back in a reason: printable ASCII only, and not much of it.
std::string quoted(std::string_view text)
{
    std::string shown;
    for (char c : text.substr(0, 32))
        shown.push_back(c >= 0x20 && c < 0x7F ? c : '?');
    if (text.size() > 32)
        shown += "...";
    return shown;
}

bool validUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are not UTF-8.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

std::optional<std::int64_t> parseNumber(std::string_view text)
{
    text = trim(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number of any size: digits past the range of int64 give its end, as a figure
// that large means "no limit" whatever its exact value.
std::optional<std::int64_t> parseFigure(std::string_view text)
{
    text = trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char digit : text) {
        const int d = digit - '0';
        if (value > (kLargest - d) / 10) {
            value = kLargest;
            break;
        }
        value = value * 10 + d;
    }
    return negative ? -value : value;
}

// Splits "a,b" or "a,b,c" into numbers; nullopt when the shape or a number is wrong.
std::optional<std::vector<std::int64_t>> parseNumbers(std::string_view text, std::size_t count)
{
    std::vector<std::int64_t> numbers;
    while (true) {
        const auto comma = text.find(',');
        const auto number = parseNumber(text.substr(0, comma));
        if (!number)
            return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (numbers.size() != count)
        return std::nullopt;
    return numbers;
}

// A cell from "x,y" on a board size cells a side, or the reason it is not one.
std::optional<int> parseCell(std::string_view text, int size, std::string &problem)
{
    const auto numbers = parseNumbers(text, 2);
    if (!numbers) {
        problem = "malformed coordinates '" + quoted(trim(text)) + "', expected x,y";
        return std::nullopt;
    }
    const auto x = (*numbers)[0];
    const auto y = (*numbers)[1];
    if (x < 0 || x >= size || y < 0 || y >= size) {
        problem = "coordinates " + quoted(trim(text)) + " are off the " + std::to_string(size) + " x " + std::to_string(size) + " board";
        return std::nullopt;
    }
    return static_cast<int>(y) * size + static_cast<int>(x);
}

std::string cellText(int cell, int size)
{
    return std::to_string(cell % size) + "," + std::to_string(cell / size);
}

std::string sizesText()
{
    return std::to_string(engine::kMinBoardSize) + " to " + std::to_string(engine::kMaxBoardSize);
}

bool isCommandWord(std::string_view word)
{
    static constexpr std::string_view kCommands[] = {"START", "RECTSTART", "BEGIN", "TURN", "BOARD", "INFO",
                                                     "RESTART", "TAKEBACK", "ABOUT"};
    return std::find(std::begin(kCommands), std::end(kCommands), word) != std::end(kCommands);
}

} // namespace

std::optional<engine::Strength> parseStrength(std::string_view text)
{
    const std::string name = upper(trim(text));
    for (std::size_t i = 0; i < std::size(engine::kStrengths); ++i) {
        const engine::StrengthFacts &facts = engine::kStrengths[i];
        // std::toupper leaves letters past ASCII alone: the Czech names count as written.
        if (name == std::to_string(i + 1) || name == upper(facts.option) || trim(text) == facts.name)
            return facts.strength;
    }
    return std::nullopt;
}

std::string strengthChoices()
{
    std::string choices;
    for (std::size_t i = 0; i < std::size(engine::kStrengths); ++i) {
        if (i > 0)
            choices += i + 1 == std::size(engine::kStrengths) ? " or " : ", ";
        choices += engine::kStrengths[i].option;
    }
    return choices;
}

bool isEnd(const InputLine &line)
{
    return !line.tooLong && validUtf8(line.text) && upper(firstWord(trim(line.text))) == "END";
}

Session::Session(SessionSettings settings)
    : settings_(settings)
{
}

Session::~Session() = default;

std::vector<std::string> Session::handle(const InputLine &line, std::stop_token stop)
{
    std::vector<std::string> out;
    if (ended_)
        return out;
    if (isEnd(line)) {
        // Nothing more is written, not even about a BOARD left without DONE.
        ended_ = true;
        inBoard_ = false;
        return out;
    }
    std::string problem;
    if (line.tooLong)
        problem = "line longer than " + std::to_string(LineSplitter::kMaxLineBytes) + " bytes";
    else if (!validUtf8(line.text))
        problem = "line is not valid UTF-8";
    if (inBoard_) {
        if (!problem.empty()) {
            if (boardProblem_.empty())
                boardProblem_ = problem;
            return out;
        }
        boardLine(line.text, out, stop);
        return out;
    }
    // An INFO is never answered, whatever its bytes: what its key and value say decides, as
    // for any INFO. Only a folder runs that long or comes in a Windows code page, and no
    // folder is used here.
    if (!problem.empty() && upper(firstWord(trim(line.text))) != "INFO") {
        out.push_back("ERROR " + problem);
        return out;
    }
    command(line.text, out, stop);
    return out;
}

std::vector<std::string> Session::endOfInput()
{
    std::vector<std::string> out;
    if (inBoard_ && !ended_)
        out.push_back("ERROR input ended inside BOARD, before DONE");
    inBoard_ = false;
    return out;
}

bool Session::requireGame(std::vector<std::string> &out) const
{
    if (!started_)
        out.push_back("ERROR no game started: START comes first");
    return started_;
}

// The protocol's way with an INFO that cannot be met: nothing at the INFO, which has no
// answer, and the refusal at the next command that asks for a move, in place of the move.
bool Session::refuseMove(std::vector<std::string> &out)
{
    if (!infoProblem_.empty()) {
        out.push_back("ERROR " + infoProblem_);
        infoProblem_.clear();
        return true;
    }
    // Every move is refused while the rule stands, so none is played by the wrong rule.
    if (rule_ != 0 && rule_ != 1) {
        out.push_back("ERROR rule " + std::to_string(rule_)
                      + " is not played: only rule 0, free-style (five or more in a row wins), and rule 1 (exactly five wins)");
        return true;
    }
    return false;
}

// The first problem is told: later ones are often its echo.
void Session::holdProblem(std::string problem)
{
    if (infoProblem_.empty())
        infoProblem_ = std::move(problem);
}

void Session::place(int cell, Cell mark)
{
    cells_[cell] = mark;
    played_.push_back(cell);
}

void Session::clearBoard()
{
    cells_.fill(Cell::Empty);
    played_.clear();
}

// What belonged to the game before: its clock. The time left is told for each game, and
// a figure of an earlier one would turn this one into a one-ply player. The table waits:
// a manager tells max_memory after START, and a table made now could be more than it
// allows; the first move brings it in, step by step within its own time.
void Session::newGame()
{
    timeLeft_ = -1;
}

engine::Rule Session::rule() const
{
    return rule_ == 1 ? engine::Rule::ExactlyFive : engine::Rule::FreeStyle;
}

engine::Engine &Session::engine()
{
    if (!engine_ || engineTableAsked_ != tableBytes()) {
        // The old table goes before the new one is made, so the two are never held at once.
        engine_.reset();
        engineTableAsked_ = tableBytes();
        engine_ = std::make_unique<engine::Engine>(engineTableAsked_, boardSize_, rule());
    }
    return *engine_;
}

void Session::boardLine(std::string_view line, std::vector<std::string> &out, std::stop_token stop)
{
    const std::string word = upper(firstWord(trim(line)));
    if (word == "DONE") {
        inBoard_ = false;
        if (!boardProblem_.empty()) {
            out.push_back("ERROR BOARD rejected: " + boardProblem_);
            clearBoard();
            boardProblem_.clear();
            return;
        }
        if (refuseMove(out)) {
            clearBoard();
            return;
        }
        move(out, stop);
        return;
    }
    if (isCommandWord(word)) {
        // The manager moved on without DONE: drop the half-given Board and take the command.
        inBoard_ = false;
        boardProblem_.clear();
        clearBoard();
        out.push_back("ERROR BOARD ended without DONE");
        command(line, out, stop);
        return;
    }
    if (!boardProblem_.empty())
        return;
    const auto numbers = parseNumbers(line, 3);
    std::string problem;
    if (!numbers) {
        boardProblem_ = "malformed line '" + quoted(trim(line)) + "', expected x,y,1 or x,y,2";
        return;
    }
    const auto comma = line.rfind(',');
    const auto cell = parseCell(line.substr(0, comma), boardSize_, problem);
    const auto owner = (*numbers)[2];
    if (!cell)
        boardProblem_ = problem;
    else if (owner != 1 && owner != 2)
        boardProblem_ = "unknown owner " + std::to_string(owner) + " in '" + quoted(trim(line)) + "', expected 1 or 2";
    else if (cells_[*cell] != Cell::Empty)
        boardProblem_ = "cell " + cellText(*cell, boardSize_) + " is given twice";
    else
        place(*cell, owner == 1 ? Cell::Own : Cell::Opponent);
}

void Session::command(std::string_view line, std::vector<std::string> &out, std::stop_token stop)
{
    line = trim(line);
    if (line.empty()) {
        out.push_back("ERROR empty line");
        return;
    }
    const std::string word = upper(firstWord(line));
    const std::string_view arguments = afterFirstWord(line);
    std::string problem;

    if (word == "START" || word == "RECTSTART") {
        const auto numbers = parseNumbers(arguments, word == "START" ? 1 : 2);
        const bool square = numbers && std::all_of(numbers->begin(), numbers->end(), [&](auto n) { return n == numbers->front(); });
        if (!square) {
            out.push_back(word == "START" ? "ERROR START needs one board size from " + sizesText() + ", not '" + quoted(arguments) + "'"
                                          : "ERROR only square boards are played, from " + sizesText() + " cells a side, not '"
                                                + quoted(arguments) + "'");
            return;
        }
        const std::int64_t size = numbers->front();
        if (size < engine::kMinBoardSize || size > engine::kMaxBoardSize) {
            out.push_back("ERROR unsupported board size " + std::to_string(size) + ": boards from " + sizesText() + " cells a side are played");
            return;
        }
        boardSize_ = static_cast<int>(size);
        clearBoard();
        started_ = true;
        newGame();
        out.push_back("OK");
    } else if (word == "RESTART") {
        if (!requireGame(out))
            return;
        clearBoard();
        newGame();
        out.push_back("OK");
    } else if (word == "BEGIN") {
        if (requireGame(out) && !refuseMove(out))
            move(out, stop);
    } else if (word == "TURN") {
        if (!requireGame(out) || refuseMove(out))
            return;
        const auto cell = parseCell(arguments, boardSize_, problem);
        if (!cell) {
            out.push_back("ERROR " + problem);
        } else if (cells_[*cell] != Cell::Empty) {
            out.push_back("ERROR cell " + cellText(*cell, boardSize_) + " is taken");
        } else {
            place(*cell, Cell::Opponent);
            move(out, stop);
        }
    } else if (word == "BOARD") {
        if (!requireGame(out))
            return;
        clearBoard();
        inBoard_ = true;
        boardProblem_.clear();
    } else if (word == "TAKEBACK") {
        if (!requireGame(out))
            return;
        const auto cell = parseCell(arguments, boardSize_, problem);
        if (!cell) {
            out.push_back("ERROR " + problem);
        } else if (cells_[*cell] == Cell::Empty) {
            out.push_back("ERROR cell " + cellText(*cell, boardSize_) + " is empty, nothing to take back");
        } else if (played_.back() != *cell) {
            out.push_back("ERROR cell " + cellText(*cell, boardSize_) + " is not the last move, " + cellText(played_.back(), boardSize_) + " is");
        } else {
            cells_[*cell] = Cell::Empty;
            played_.pop_back();
            out.push_back("OK");
        }
    } else if (word == "INFO") {
        info(arguments);
    } else if (word == "ABOUT") {
        out.push_back("name=\"Zenkolky\", version=\"" ZENKOLKY_VERSION_TEXT "\", author=\"Orv Software CZ\", country=\"CZ\"");
    } else if (word == "DONE") {
        out.push_back("ERROR DONE without BOARD");
    } else {
        // The protocol's answer to a command this brain does not know; ERROR would say
        // that a known command failed.
        out.push_back("UNKNOWN command '" + quoted(word) + "'");
    }
}

void Session::info(std::string_view arguments)
{
    const std::string key = upper(firstWord(arguments));
    const std::string_view value = afterFirstWord(arguments);
    if (key == "STRENGTH") {
        if (const auto strength = parseStrength(value))
            settings_.strength = *strength;
        else
            holdProblem("unknown strength '" + quoted(value) + "', expected " + strengthChoices());
        return;
    }
    std::int64_t *target = key == "TIMEOUT_TURN" ? &turnTimeout_
        : key == "TIMEOUT_MATCH"                 ? &matchTimeout_
        : key == "TIME_LEFT"                     ? &timeLeft_
        : key == "MAX_MEMORY"                    ? &maxMemory_
        : key == "RULE"                          ? &rule_
        : nullptr;
    if (target == nullptr)
        return; // game_type, evaluate, folder and keys of later protocol versions change nothing here
    auto number = parseFigure(value);
    // A match clock can run out: a negative time left is the manager's way of saying so.
    if (number && *number < 0 && target == &timeLeft_)
        number = 0;
    if (!number || *number < 0) {
        holdProblem("INFO " + quoted(key) + " needs a whole number that is not negative, not '" + quoted(value) + "'");
        return;
    }
    // Clamped here, before any sum or product is made of them.
    const std::int64_t most = target == &maxMemory_ ? kMostMemory
        : target == &rule_                          ? std::numeric_limits<std::int64_t>::max()
                                                    : kMostTime.count();
    *target = std::min(*number, most);
}

std::size_t Session::tableBytes() const
{
    if (maxMemory_ <= 0)
        return settings_.tableBytes;
    // Most of what the manager allows, the program's own needs and the table's alignment
    // taken off first: the peak stays under the limit.
    const std::int64_t room = std::max<std::int64_t>(maxMemory_ - kOwnMemory, 0);
    return std::min(static_cast<std::size_t>(room), settings_.largestTableBytes);
}

engine::Request Session::request() const
{
    engine::Request request;
    request.boardSize = boardSize_;
    request.rule = rule();
    for (int cell = 0; cell < boardSize_ * boardSize_; ++cell)
        request.cells[cell] = cells_[cell] == Cell::Own ? engine::Mark::O
            : cells_[cell] == Cell::Opponent           ? engine::Mark::X
                                                       : engine::Mark::Empty;
    // In free-style the two sides differ only in who moves: ours is always O here.
    request.toMove = engine::Mark::O;
    request.strength = settings_.strength;
    request.maxNodes = settings_.maxNodes;
    // Drawn by the position alone, so a take-back rewinds it with the move and a game
    // after RESTART answers as a fresh process does.
    request.seed = settings_.seed + static_cast<std::uint64_t>(std::count(cells_.begin(), cells_.begin() + boardSize_ * boardSize_, Cell::Own));
    // A node limit is there for repeatable answers: it alone decides, whatever the clocks say.
    if (settings_.maxNodes != 0)
        return request;

    const auto empty = std::count(cells_.begin(), cells_.begin() + boardSize_ * boardSize_, Cell::Empty);
    std::int64_t budget = moveBudget(turnTimeout_, matchTimeout_, timeLeft_, static_cast<int>(empty)).count();
    // Zero asks for a move as fast as possible: a look one ply deep, as the protocol
    // suggests, and the least time; so does a budget the margin has used up.
    if (turnTimeout_ == 0 || budget <= 0) {
        request.maxDepth = 1;
        budget = 1;
    }
    request.moveTime = std::chrono::milliseconds(budget);
    return request;
}

std::chrono::milliseconds Session::moveBudget(std::int64_t turnTimeout, std::int64_t matchTimeout, std::int64_t timeLeft, int emptyCells)
{
    std::int64_t budget = turnTimeout >= 0 ? turnTimeout : engine::kDefaultMoveTime.count();
    // In a match with a clock, keep some for the moves still to come. Before the first
    // time_left the whole match is left; the protocol's 2147483647 means no clock, and so
    // does timeout_match 0, whatever time_left says.
    const std::int64_t left = matchTimeout == 0 ? kMostTime.count()
        : timeLeft >= 0                         ? timeLeft
        : matchTimeout > 0                      ? matchTimeout
                                                : kMostTime.count();
    // Each move of ours to come keeps back what an answer may take past its time; what is
    // left beyond that is shared among a tenth of the empty cells, at least 8 and at most
    // 30 moves. Each move takes its share, so the share shrinks with the clock and the
    // clock never runs out however long the game: 200 marks on 20 x 20 in 180 s give the
    // first moves 5.6 s and the hundredth 0.2 s.
    const std::int64_t movesToCome = std::clamp<std::int64_t>(emptyCells / 10, 8, 30);
    const std::int64_t kept = (emptyCells + 1) / 2 * kLateAnswer.count();
    if (left < kMostTime.count())
        budget = std::min(budget, (left - kept) / movesToCome);
    return std::chrono::milliseconds(budget - kAnswerMargin.count());
}

void Session::move(std::vector<std::string> &out, std::stop_token stop)
{
    const auto start = std::chrono::steady_clock::now();
    engine::Request next = request();
    engine::Answer answer;
    try {
        // A new memory limit takes effect with a new table; the time that takes, letting
        // the old one go and making the new, is the move's.
        engine::Engine &player = engine();
        if (next.moveTime.count() > 0) {
            const auto spent = std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            next.moveTime = std::max(next.moveTime - spent, std::chrono::milliseconds(1));
        }
        answer = player.play(next, stop);
    } catch (const std::bad_alloc &) {
        // Not even a search without a table fits (a large board under a tight ulimit): the
        // manager hears why, and a later move, with memory back, tries again.
        engine_.reset();
        out.push_back("ERROR not enough memory to search a " + std::to_string(boardSize_) + " x " + std::to_string(boardSize_) + " board");
        return;
    }
    if (answer.cell < 0) {
        out.push_back("ERROR no move to make: the board is full or has five in a row");
        return;
    }
    place(answer.cell, Cell::Own);
    out.push_back(cellText(answer.cell, boardSize_));
}

} // namespace brain
