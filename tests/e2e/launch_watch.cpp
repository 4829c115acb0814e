// launch_watch.cpp: starts a program as a desktop launcher does, with a startup notification id, and reports what the X server sees of it.
// SPDX-License-Identifier: MIT
//
// Usage: launch_watch ID PROGRAM [ARGS...]   (DISPLAY names the X server to watch)
// Starts PROGRAM with DESKTOP_STARTUP_ID=ID and prints, one per line, until both have been
// seen or 20 s have passed:
//   class INSTANCE CLASS   the WM_CLASS of the first top-level window that maps
//   startup TEXT           each complete startup notification message sent to the root window
// then stops the program. Exits 0 when both were seen, 1 otherwise.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr auto kTimeout = std::chrono::seconds(20);

struct Disconnect {
    void operator()(xcb_connection_t *connection) const { xcb_disconnect(connection); }
};
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// WM_CLASS holds two NUL-terminated strings: the instance, then the class.
std::string windowClass(xcb_connection_t *connection, xcb_window_t window)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256),
                               nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) <= 0)
        return {};
    const char *value = static_cast<const char *>(xcb_get_property_value(reply.get()));
    const std::string both(value, std::size_t(xcb_get_property_value_length(reply.get())));
    const std::size_t split = both.find('\0');
    if (split == std::string::npos)
        return {};
    std::string instance = both.substr(0, split);
    std::string klass = both.substr(split + 1);
    klass.erase(klass.find('\0') == std::string::npos ? klass.size() : klass.find('\0'));
    return instance + ' ' + klass;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ID PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const Connection connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "launch_watch: cannot reach the X server named by DISPLAY\n");
        return 2;
    }
    xcb_connection_t *c = connection.get();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(c, "_NET_STARTUP_INFO");
    // Launch feedback goes to the root window with the property-change mask; new top-level
    // windows show as map notifications on it.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const Reply<xcb_generic_error_t> error(
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask)), &std::free);
    if (error || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) {
        std::fprintf(stderr, "launch_watch: cannot watch the root window\n");
        return 2;
    }
    xcb_flush(c);

    const pid_t child = fork();
    if (child == 0) {
        setenv("DESKTOP_STARTUP_ID", argv[1], 1);
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    if (child < 0)
        return 2;

    // A message arrives in pieces of 20 bytes per sending window, the first marked BEGIN,
    // and ends at its first NUL.
    std::map<xcb_window_t, std::string> pieces;
    bool classSeen = false;
    bool removeSeen = false;
    const std::string removal = std::string("remove: ID=") + argv[1];
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    while (!(classSeen && removeSeen) && std::chrono::steady_clock::now() < deadline) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c), &std::free);
        if (!event) {
            if (xcb_connection_has_error(c))
                break;
            pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
            poll(&fd, 1, 100);
            continue;
        }
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_MAP_NOTIFY && !classSeen) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            if (map->event == root && !map->override_redirect) {
                const std::string klass = windowClass(c, map->window);
                if (!klass.empty()) {
                    std::printf("class %s\n", klass.c_str());
                    classSeen = true;
                }
            }
        } else if (type == XCB_CLIENT_MESSAGE) {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event.get());
            if (message->format != 8 || (message->type != begin && message->type != more))
                continue;
            std::string &text = pieces[message->window];
            if (message->type == begin)
                text.clear();
            const char *data = reinterpret_cast<const char *>(message->data.data8);
            const std::size_t length = strnlen(data, 20);
            text.append(data, length);
            if (length < 20) {
                std::printf("startup %s\n", text.c_str());
                removeSeen = removeSeen || text == removal;
                text.clear();
            }
        }
        std::fflush(stdout);
    }

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    return classSeen && removeSeen ? 0 : 1;
}
