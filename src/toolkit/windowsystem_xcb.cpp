// windowsystem_xcb.cpp: title-bar hints and destroyed windows on an X11 window system, through Qt's own connection.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <thread>
#include <vector>

namespace tk {

namespace {

// The Motif window-manager hints, as every X11 window manager still reads them.
constexpr std::uint32_t kHintFunctions = 1U << 0;
constexpr std::uint32_t kHintDecorations = 1U << 1;
constexpr std::uint32_t kFunctionMove = 1U << 2;
constexpr std::uint32_t kFunctionMinimise = 1U << 3;
constexpr std::uint32_t kFunctionClose = 1U << 5;
constexpr std::uint32_t kDecorationBorder = 1U << 1;
constexpr std::uint32_t kDecorationTitle = 1U << 3;
constexpr std::uint32_t kDecorationMenu = 1U << 4;
constexpr std::uint32_t kDecorationMinimise = 1U << 5;
constexpr int kMotifHintWords = 5;
constexpr std::uint8_t kBitsPerWord = 32;
constexpr std::uint8_t kEventTypeMask = 0x7f; // the top bit only says the event was sent by a client

xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atomNamed(xcb_connection_t *xcb, std::string_view name)
{
    xcb_atom_t atom = XCB_ATOM_NONE;
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(xcb, 0, static_cast<std::uint16_t>(name.size()), name.data());
    if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(xcb, cookie, nullptr)) {
        atom = reply->atom;
        std::free(reply);
    }
    return atom;
}

xcb_atom_t motifHintsAtom(xcb_connection_t *xcb)
{
    static const xcb_atom_t atom = atomNamed(xcb, "_MOTIF_WM_HINTS");
    return atom;
}

// The 32-bit values of a window's property, empty when it has none.
std::vector<std::uint32_t> cardinals(xcb_connection_t *xcb, xcb_window_t window, xcb_atom_t property)
{
    constexpr std::uint32_t kMostValues = 4096;
    const xcb_get_property_cookie_t cookie = xcb_get_property(xcb, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, kMostValues);
    std::vector<std::uint32_t> values;
    if (xcb_get_property_reply_t *reply = xcb_get_property_reply(xcb, cookie, nullptr)) {
        if (reply->format == kBitsPerWord) {
            const auto *data = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
            values.assign(data, data + xcb_get_property_value_length(reply) / sizeof(std::uint32_t));
        }
        std::free(reply);
    }
    return values;
}

// Device pixels per pixel of the window, whatever an absurd scale made of it.
qreal pixelRatio(const QWidget *window)
{
    const qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

xcb_window_t rootOf(xcb_connection_t *xcb)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb));
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

std::array<std::uint32_t, kMotifHintWords> motifHints(TitleButtons buttons)
{
    std::uint32_t functions = kFunctionMove;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle;
    if (buttons != TitleButtons::None) {
        functions |= kFunctionClose;
        decorations |= kDecorationMenu;
    }
    if (buttons == TitleButtons::MinimiseAndClose) {
        functions |= kFunctionMinimise;
        decorations |= kDecorationMinimise;
    }
    return {kHintFunctions | kHintDecorations, functions, decorations, 0, 0};
}

class DestroyWatch : public QAbstractNativeEventFilter
{
public:
    std::function<void(QWidget *)> handler;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & kEventTypeMask) != XCB_DESTROY_NOTIFY)
            return false;
        const xcb_window_t destroyed = reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window;
        // Qt's own windows it has let go of are no longer among the top-level widgets.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->internalWinId() != destroyed)
                continue;
            QTimer::singleShot(0, window, [this, guarded = QPointer<QWidget>(window)] {
                if (guarded && handler)
                    handler(guarded);
            });
            break;
        }
        return false;
    }
};

} // namespace

Qt::WindowFlags fixedSizeWindowFlags()
{
    return {};
}

QString systemFace(const QString &face)
{
    return face;
}

void addProgramFonts()
{
    // The Debian package depends on fonts-liberation2; the substitutes find it.
}

void announceTitleButtons(QWidget *window, TitleButtons buttons)
{
    xcb_connection_t *xcb = connection();
    if (!xcb || !window->isWindow() || !window->internalWinId())
        return;
    const xcb_atom_t atom = motifHintsAtom(xcb);
    if (atom == XCB_ATOM_NONE)
        return;
    const std::array<std::uint32_t, kMotifHintWords> hints = motifHints(buttons);
    xcb_change_property(xcb, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->internalWinId()), atom, atom,
                        kBitsPerWord, kMotifHintWords, hints.data());
    xcb_flush(xcb);
}

QRect screenArea(const QWidget *window)
{
    xcb_connection_t *xcb = connection();
    if (!xcb)
        return {};
    // The root the window stands on, or the first screen's while it has no X window yet.
    xcb_window_t root = rootOf(xcb);
    if (window && window->internalWinId()) {
        const xcb_get_geometry_cookie_t cookie = xcb_get_geometry(xcb, static_cast<xcb_window_t>(window->internalWinId()));
        if (xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(xcb, cookie, nullptr)) {
            root = reply->root;
            std::free(reply);
        }
    }
    if (root == XCB_WINDOW_NONE)
        return {};
    xcb_get_geometry_reply_t *reply = xcb_get_geometry_reply(xcb, xcb_get_geometry(xcb, root), nullptr);
    if (!reply)
        return {};
    const int width = reply->width;
    const int height = reply->height;
    std::free(reply);
    const qreal ratio = pixelRatio(window);
    return {0, 0, static_cast<int>(width / ratio), static_cast<int>(height / ratio)};
}

QMargins expectedFrame(const QWidget *window)
{
    xcb_connection_t *xcb = connection();
    const xcb_window_t root = xcb ? rootOf(xcb) : xcb_window_t{XCB_WINDOW_NONE};
    if (root == XCB_WINDOW_NONE || !window->internalWinId())
        return {};
    const auto id = static_cast<xcb_window_t>(window->internalWinId());
    const xcb_atom_t extents = atomNamed(xcb, "_NET_FRAME_EXTENTS");
    const xcb_atom_t request = atomNamed(xcb, "_NET_REQUEST_FRAME_EXTENTS");
    // Only a manager that says it answers is asked: any other would leave us waiting.
    const std::vector<std::uint32_t> supported = cardinals(xcb, root, atomNamed(xcb, "_NET_SUPPORTED"));
    if (request == XCB_ATOM_NONE || std::find(supported.begin(), supported.end(), request) == supported.end())
        return {};
    std::vector<std::uint32_t> frame = cardinals(xcb, id, extents);
    if (frame.size() < 4) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = kBitsPerWord;
        message.window = id;
        message.type = request;
        xcb_send_event(xcb, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(xcb);
        // The manager answers in its own time, by setting the property; a manager that
        // never does costs a quarter of a second once, and the window goes unframed.
        constexpr auto kPatience = std::chrono::milliseconds(250);
        const auto giveUp = std::chrono::steady_clock::now() + kPatience;
        while ((frame = cardinals(xcb, id, extents)).size() < 4 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (frame.size() < 4)
            return {};
    }
    // Device pixels to the window's own, rounded up: the title bar must fit wholly.
    const qreal ratio = pixelRatio(window);
    const auto logical = [ratio](std::uint32_t pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    // _NET_FRAME_EXTENTS reads left, right, top, bottom.
    return {logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3])};
}

QRect readerRect(const QWidget *control, const QRect &rect)
{
    // Qt's AT-SPI bridge answers a reader's GetExtents with QAccessibleInterface::rect() as
    // it is, in the program's pixels: at QT_SCALE_FACTOR 1.5 the Board's first cell, on the
    // screen at about (203, 234) and 62 x 62, was told at (135, 156) and 41 x 41. So it is
    // in Qt 6.4.2, 6.8.2 and 6.11.2 (read in Debian's sources of each; their UI Automation
    // bridge on Windows does scale). A Qt after those is trusted to scale it itself, so that
    // a fixed bridge never scales it twice: at worst a reader then gets Qt's own answer.
    static const bool bridgeLeavesItUnscaled = QLibraryInfo::version() < QVersionNumber(6, 12);
    if (!bridgeLeavesItUnscaled || !connection() || rect.isEmpty())
        return rect;
    const QWidget *window = control->window();
    const QWindow *handle = window->windowHandle();
    const qreal scale = window->devicePixelRatioF();
    if (!handle || !handle->handle() || qFuzzyCompare(scale, qreal(1)))
        return rect;
    // The window's corner where the X server has it; the window draws each control scale
    // times its distance from that corner away from it.
    const QPoint windowCorner = window->mapToGlobal(QPoint(0, 0));
    const QPointF topLeft = QPointF(handle->handle()->mapToGlobal(QPoint(0, 0))) + QPointF(rect.topLeft() - windowCorner) * scale;
    return QRectF(topLeft, QSizeF(rect.size()) * scale).toAlignedRect();
}

void watchForDestroyedWindows(std::function<void(QWidget *)> handler)
{
    static std::unique_ptr<DestroyWatch> watch;
    if (!connection())
        return;
    if (!watch) {
        watch = std::make_unique<DestroyWatch>();
        QCoreApplication::instance()->installNativeEventFilter(watch.get());
    }
    watch->handler = std::move(handler);
}

} // namespace tk
