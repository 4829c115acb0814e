// main.cpp: pbrain-zenkolky: the engine behind the brain protocol on standard input and output.
// SPDX-License-Identifier: MIT
#include "brain/linesplitter.h"
#include "brain/session.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <unistd.h>

namespace {

constexpr char kUsage[] =
    "Usage: pbrain-zenkolky [--strength NAME] [--nodes N] [--seed N]\n"
    "Plays five in a row on a 10 x 10 board through the brain protocol on standard input and output.\n"
    "  -s, --strength NAME  zacatecnik, pokrocily or mistr (the default)\n"
    "  -n, --nodes N        stop each search after N nodes, so every answer is repeatable\n"
    "      --seed N         the seed of the beginner's chosen randomness\n"
    "  -h, --help           print this help and exit\n"
    "  -v, --version        print the version and exit\n";

bool parseCount(std::string_view text, std::uint64_t &value)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    value = std::stoull(std::string(text));
    return true;
}

// Lines read by a thread of their own, so an END that comes while the engine thinks
// still stops the search at once.
class Input {
public:
    explicit Input(std::stop_source &searchStop)
        : searchStop_(searchStop)
        , reader_([this] { read(); })
    {
    }
    ~Input() { reader_.join(); }

    // The next line, or nothing at the end of input.
    std::optional<brain::InputLine> next()
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return !lines_.empty() || finished_; });
        if (lines_.empty())
            return std::nullopt;
        brain::InputLine line = std::move(lines_.front());
        lines_.pop_front();
        return line;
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
            sawEnd = deliver(lines);
        }
        if (!sawEnd)
            if (auto last = splitter.finish()) {
                lines.push_back(std::move(*last));
                deliver(lines);
            }
        std::lock_guard lock(mutex_);
        finished_ = true;
        ready_.notify_one();
    }

    // Hands lines over; says whether one of them was END, after which nothing is read.
    bool deliver(std::vector<brain::InputLine> &lines)
    {
        bool sawEnd = false;
        std::lock_guard lock(mutex_);
        for (auto &line : lines) {
            std::string word = line.text;
            while (!word.empty() && (word.back() == ' ' || word.back() == '\t'))
                word.pop_back();
            for (char &c : word)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            lines_.push_back(std::move(line));
            if (word == "END") {
                sawEnd = true;
                searchStop_.request_stop();
                break;
            }
        }
        lines.clear();
        ready_.notify_one();
        return sawEnd;
    }

    std::stop_source &searchStop_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<brain::InputLine> lines_;
    bool finished_ = false;
    std::thread reader_;
};

void write(const std::vector<std::string> &lines)
{
    for (const auto &line : lines)
        std::cout << line << "\r\n";
    std::cout.flush();
}

} // namespace

int main(int argc, char **argv)
{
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
                std::cerr << "pbrain-zenkolky: --nodes needs a whole number\n";
                return 2;
            }
        } else if (option == "--seed" && hasValue) {
            if (!parseCount(argv[++i], settings.seed)) {
                std::cerr << "pbrain-zenkolky: --seed needs a whole number\n";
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
    while (auto line = input.next()) {
        write(session.handle(*line, searchStop.get_token()));
        if (session.ended())
            return 0;
    }
    write(session.endOfInput());
    return 0;
}
