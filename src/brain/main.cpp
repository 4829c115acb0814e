// main.cpp: pbrain-zenkolky: the engine behind the brain protocol on standard input and output.
// SPDX-License-Identifier: MIT
#include "brain/linequeue.h"
#include "brain/linesplitter.h"
#include "brain/session.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace {

constexpr char kUsage[] =
    "Usage: pbrain-zenkolky [--strength NAME] [--nodes N] [--seed N]\n"
    "Plays five in a row through the brain protocol on standard input and output, on any square\n"
    "board from 5 to 22 (START 15, START 20), five or more in a row (INFO rule 0) or exactly five (INFO rule 1).\n"
    "  -s, --strength NAME  zacatecnik, pokrocily or mistr (the default)\n"
    "  -n, --nodes N        stop each search after N nodes and not on time, so every answer is repeatable\n"
    "      --seed N         the seed of the beginner's chosen randomness\n"
    "  -h, --help           print this help and exit\n"
    "  -v, --version        print the version and exit\n";

// Digits only, anything from 0 to 18446744073709551615.
bool parseCount(std::string_view text, std::uint64_t &value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Lines read by a thread of their own, so that an END that comes while the engine thinks
// stops the search at once.
class Input {
public:
    explicit Input(std::stop_source &searchStop)
        : searchStop_(searchStop)
        , reader_([this] { read(); })
    {
    }
    ~Input() { reader_.join(); }

    std::optional<brain::LineQueue::Entry> next() { return queue_.next(); }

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
            for (auto &line : lines)
                if ((sawEnd = queue_.push(std::move(line))))
                    break;
            lines.clear();
        }
        if (!sawEnd)
            if (auto last = splitter.finish())
                queue_.push(std::move(*last));
        // After END no one waits for a move: the search under way and any still queued
        // answer at once. The end of input stops nothing: the lines read before it are
        // answered as if the input were still open, then the program ends.
        if (sawEnd)
            searchStop_.request_stop();
        queue_.finish();
    }

    std::stop_source &searchStop_;
    brain::LineQueue queue_;
    std::thread reader_;
};

// An answer that cannot be written has no one to read it: the manager has gone, so the
// program ends at once, without waiting for the reader thread or the lines still queued.
void write(const std::vector<std::string> &lines)
{
    for (const auto &line : lines)
        std::cout << line << "\r\n";
    std::cout.flush();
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
            std::cout << kUsage;
            return 0;
        }
        if (option == "-v" || option == "--version") {
            std::cout << "pbrain-zenkolky " ZENKOLKY_BRAIN_VERSION "\n";
            return 0;
        }
        if ((option == "-s" || option == "--strength") && hasValue) {
            const auto strength = brain::parseStrength(argv[++i]);
            if (!strength) {
                std::cerr << "pbrain-zenkolky: unknown strength '" << argv[i] << "'\n" << kUsage;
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
            std::cerr << "pbrain-zenkolky: unknown option or missing value: " << option << "\n" << kUsage;
            return 2;
        }
    }

    std::stop_source searchStop;
    brain::Session session(settings);
    Input input(searchStop);
    while (auto entry = input.next()) {
        write(session.handle(entry->line, searchStop.get_token()));
        if (session.ended())
            return 0;
        write(std::vector<std::string>(entry->droppedAfter, std::string(brain::kDroppedLineAnswer)));
    }
    write(session.endOfInput());
    return 0;
}
