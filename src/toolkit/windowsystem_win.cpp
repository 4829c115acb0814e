// windowsystem_win.cpp: the window's frame and its screen on Windows, read from the window's own styles and monitor.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

#include <QFontDatabase>
#include <QString>
#include <QWidget>

#include <cmath>

#include <windows.h>

namespace tk {

namespace {

HWND handleOf(const QWidget *window)
{
    return window && window->internalWinId() ? reinterpret_cast<HWND>(window->internalWinId()) : nullptr;
}

// Device pixels per pixel of the window, whatever an absurd scale made of it.
qreal pixelRatio(const QWidget *window)
{
    const qreal ratio = window ? window->devicePixelRatioF() : 1.0;
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1.0;
}

} // namespace

QString systemFace(const QString &face)
{
    // Asked for by name, since Windows' own bitmap "MS Sans Serif" would win over any substitute.
    if (face == QLatin1String("MS Sans Serif"))
        return QStringLiteral("Liberation Sans");
    return face;
}

void addProgramFonts()
{
    // The Linux build's stand-in for "MS Sans Serif", built into the program (the resource
    // "fonts" of src/toolkit/CMakeLists.txt): the same outlines give the same text extents
    // as there. "Microsoft Sans Serif", its outline twin on Windows, has widths of its own
    // that the windows were not laid out with.
    for (const char *file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QLatin1String(file));
}

Qt::WindowFlags fixedSizeWindowFlags()
{
    // Made with this flag, the window has a dialog frame instead of a sizing border, and no
    // maximise box: Windows then offers neither dragging its edges nor Maximise in the system
    // menu. Styles changed after the window is made would leave Qt's idea of the frame behind.
    return Qt::MSWindowsFixedSizeDialogHint;
}

void announceTitleButtons(QWidget *, TitleButtons)
{
    // The window's flags became its styles when it was made: the system menu and close box,
    // the minimise box, and no maximise box (fixedSizeWindowFlags).
}

QRect screenArea(const QWidget *window)
{
    // The monitor the window stands on, or the primary one while it has no window yet.
    const HWND handle = handleOf(window);
    const HMONITOR monitor = handle ? MonitorFromWindow(handle, MONITOR_DEFAULTTOPRIMARY)
                                    : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!monitor || !GetMonitorInfoW(monitor, &info))
        return {};
    const RECT &area = info.rcMonitor;
    const qreal ratio = pixelRatio(window);
    return {static_cast<int>(area.left / ratio), static_cast<int>(area.top / ratio),
            static_cast<int>((area.right - area.left) / ratio), static_cast<int>((area.bottom - area.top) / ratio)};
}

QMargins expectedFrame(const QWidget *window)
{
    // What Windows puts round a client area of the window's styles; the menu bar is the
    // game's own, inside the client area.
    const HWND handle = handleOf(window);
    if (!handle)
        return {};
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE));
    const auto extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_EXSTYLE));
    RECT frame{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&frame, style, FALSE, extendedStyle))
        return {};
    // Device pixels to the window's own, rounded up: the title bar must fit wholly.
    const qreal ratio = pixelRatio(window);
    const auto logical = [ratio](LONG pixels) { return static_cast<int>(std::ceil(pixels / ratio)); };
    return {logical(-frame.left), logical(-frame.top), logical(frame.right), logical(frame.bottom)};
}

QRect readerRect(const QWidget *, const QRect &rect)
{
    // Qt's UI Automation bridge turns the rectangle into device pixels itself.
    return rect;
}

void watchForDestroyedWindows(std::function<void(QWidget *)>)
{
    // Only the thread that made a window can destroy it on Windows: no other program can.
}

} // namespace tk
