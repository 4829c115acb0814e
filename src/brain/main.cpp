// main.cpp: pbrain-zenkolky: the engine behind the brain protocol on standard input and output.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"
#include "brain/linesplitter.h"
#include "brain/session.h"
#include "version/version.h"
#include "endprocess.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The strengths come from the engine's table, as every other place that names them.
std::string usage()
{
    return "Usage: pbrain-zenkolky [--strength NAME] [--nodes N] [--seed N]\n"
           "Plays five in a row through the brain protocol on standard input and output, on any square\n"
           "board from 5 to 22 (START 15, START 20), five or more in a row (INFO rule 0) or exactly five (INFO rule 1).\n"
           "  -s, --strength NAME  "
        + brain::strengthChoices()
        + " (the default: mistr)\n"
          "  -n, --nodes N        stop each search after N nodes and not on time, so every answer is repeatable\n"
          "      --seed N         the seed of the beginner's chosen randomness\n"
          "  -h, --help           print this help and exit\n"
          "  -v, --version        print the version and exit\n";
}

// Digits only, anything from 0 to 18446744073709551615.
bool parseCount(std::string_view text, std::uint64_t &value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Lines read by a thread of their own, so that an END that comes while the engine thinks,
// or while an answer waits for the manager to read, still ends the program at once.
class Input {
public:
    Input()
        : reader_([this] { read(); })
    {
    }
    // The session is done (END, or the end of input): the reader has nothing left to wait for.
    ~Input()
    {
        {
            std::lock_guard lock(doneMutex_);
            done_ = true;
        }
        doneChanged_.notify_one();
        reader_.join();
    }

    std::optional<brain::LineQueue::Entry> next() { return queue_.next(); }

    // After END the lines read before it are answered, every search cut short, and then
    // the program ends. It ends sooner where that would keep it: once an answer has waited
    // kStuckWrite to be written (the manager reads no more), or kEndDeadline after END
    // (a flood of lines read before it).
    static constexpr std::chrono::milliseconds kStuckWrite{20};
    static constexpr std::chrono::milliseconds kEndDeadline{1000};

    // Brackets the main thread's writing of answers, which waits while the pipe is full.
    void writing(bool now)
    {
        writeStarted_.store(now ? Clock::now().time_since_epoch().count() : kNotWriting);
    }

private:
    void read()
    {
        brain::LineSplitter splitter;
        std::vector<brain::InputLine> lines;
        char buffer[4096];
        bool sawEnd = false;
        while (!sawEnd) {
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break;
            splitter.feed(std::string_view(buffer, static_cast<std::size_t>(count)), lines);
            // A full queue makes this wait, and the input waits in its pipe, but a search
            // is stopped first: what was read is never dropped.
            sawEnd = queue_.pushRead(lines);
            lines.clear();
        }
        if (!sawEnd) {
            if (auto last = splitter.finish()) {
                lines.push_back(std::move(*last));
                sawEnd = queue_.pushRead(lines);
            }
        }
        // The end of input stops nothing: the lines read before it are answered as if the
        // input were still open, then the program ends.
        if (!sawEnd) {
            queue_.finish();
            return;
        }
        const auto deadline = Clock::now() + kEndDeadline;
        std::unique_lock lock(doneMutex_);
        while (!doneChanged_.wait_for(lock, kStuckWrite / 4, [this] { return done_; })) {
            const auto now = Clock::now();
            const auto started = writeStarted_.load();
            const bool stuck = started != kNotWriting && now - Clock::time_point(Clock::duration(started)) >= kStuckWrite;
            if (stuck || now >= deadline)
                endProcess(0);
        }
    }

    using Clock = std::chrono::steady_clock;
    static constexpr Clock::rep kNotWriting = std::numeric_limits<Clock::rep>::min();

    brain::LineQueue queue_;
    std::mutex doneMutex_;
    std::condition_variable doneChanged_;
    bool done_ = false;
    std::atomic<Clock::rep> writeStarted_{kNotWriting};
    // Last, so that all it uses is there before it starts.
    std::thread reader_;
};

// An answer that cannot be written has no one to read it: the manager has gone, so the
// program ends at once, without waiting for the reader thread or the lines still queued.
void write(Input &input, const std::vector<std::string> &lines)
{
    if (lines.empty())
        return;
    input.writing(true);
    for (const auto &line : lines)
        std::cout << line << "\r\n";
    std::cout.flush();
    input.writing(false);
    if (!std::cout)
        std::_Exit(1);
}

} // namespace

int main(int argc, char **argv)
{
#if defined(SIGPIPE)
    // A manager that has gone shows as a failed write, which ends the program (see write()).
    std::signal(SIGPIPE, SIG_IGN);
#endif
    brain::SessionSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "-h" || option == "--help") {
            std::cout << usage();
            return 0;
        }
        if (option == "-v" || option == "--version") {
            std::cout << "pbrain-zenkolky " ZENKOLKY_VERSION_TEXT "\n";
            return 0;
        }
        if ((option == "-s" || option == "--strength") && hasValue) {
            const auto strength = brain::parseStrength(argv[++i]);
            if (!strength) {
                std::cerr << "pbrain-zenkolky: unknown strength '" << argv[i] << "'\n" << usage();
                return 2;
            }
            settings.strength = *strength;
        } else if ((option == "-n" || option == "--nodes") && hasValue) {
            if (!parseCount(argv[++i], settings.maxNodes)) {
                std::cerr << "pbrain-zenkolky: --nodes needs a whole number from 0 to 18446744073709551615\n";
                return 2;
            }
        } else if (option == "--seed" && hasValue) {
            if (!parseCount(argv[++i], settings.seed)) {
                std::cerr << "pbrain-zenkolky: --seed needs a whole number from 0 to 18446744073709551615\n";
                return 2;
            }
        } else {
            std::cerr << "pbrain-zenkolky: unknown option or missing value: " << option << "\n" << usage();
            return 2;
        }
    }

    brain::Session session(settings);
    Input input;
    while (auto entry = input.next()) {
        write(input, session.handle(entry->line, entry->stop));
        if (session.ended())
            return 0;
    }
    write(input, session.endOfInput());
    return 0;
}
