// startup_probe.cpp: starts a program on an X display and reports how long until its first window maps, and its peak memory.
// SPDX-License-Identifier: MIT
//
// Usage: startup_probe PROGRAM [ARGS...]   (DISPLAY names the X server)
// Prints one line: "<milliseconds to map> <peak RSS in KiB>".
// It listens for the map event itself, so polling costs nothing in the figure.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kTimeoutSeconds = 30;

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "cannot reach the X server named by DISPLAY\n");
        return 2;
    }
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t cookie =
        xcb_change_window_attributes_checked(connection.get(), screen->root, XCB_CW_EVENT_MASK, &mask);
    if (std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
            xcb_request_check(connection.get(), cookie), &std::free);
        error) {
        std::fprintf(stderr, "cannot watch the root window\n");
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    if (child < 0)
        return 2;

    double mappedAfter = -1;
    const int fd = xcb_get_file_descriptor(connection.get());
    while (mappedAfter < 0) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        timeval wait{kTimeoutSeconds, 0};
        if (select(fd + 1, &readable, nullptr, nullptr, &wait) <= 0)
            break;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection.get())) {
            // A top-level window of the program (no window manager, so straight on the root).
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
                if (!map->override_redirect && mappedAfter < 0)
                    mappedAfter = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection.get()))
            break;
    }

    // Let it settle a moment so the peak memory covers the first paint, then end it.
    timespec settle{0, 300'000'000};
    nanosleep(&settle, nullptr);
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (mappedAfter < 0) {
        std::fprintf(stderr, "no window mapped within %d s\n", kTimeoutSeconds);
        return 1;
    }
    std::printf("%.1f %ld\n", mappedAfter, usage.ru_maxrss);
    return 0;
}
