// windowsystem_xcb.cpp: title-bar hints and destroyed windows on an X11 window system, through Qt's own connection.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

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

xcb_atom_t motifHintsAtom(xcb_connection_t *xcb)
{
    static xcb_atom_t atom = XCB_ATOM_NONE;
    if (atom == XCB_ATOM_NONE) {
        constexpr char name[] = "_MOTIF_WM_HINTS";
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(xcb, 0, sizeof(name) - 1, name);
        if (xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(xcb, cookie, nullptr)) {
            atom = reply->atom;
            std::free(reply);
        }
    }
    return atom;
}

std::array<std::uint32_t, kMotifHintWords> motifHints(Form::TitleButtons buttons)
{
    std::uint32_t functions = kFunctionMove;
    std::uint32_t decorations = kDecorationBorder | kDecorationTitle;
    if (buttons != Form::TitleButtons::None) {
        functions |= kFunctionClose;
        decorations |= kDecorationMenu;
    }
    if (buttons == Form::TitleButtons::MinimiseAndClose) {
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

void announceTitleButtons(QWidget *window, Form::TitleButtons buttons)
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
    xcb_window_t root = XCB_WINDOW_NONE;
    if (const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(xcb)); screens.rem > 0)
        root = screens.data->root;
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
    qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    if (!std::isfinite(ratio) || ratio <= 0)
        ratio = 1.0;
    return {0, 0, static_cast<int>(width / ratio), static_cast<int>(height / ratio)};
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
