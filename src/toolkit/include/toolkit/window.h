// window.h: what the main window and the side windows share: the title-bar buttons, the client area and the placement on the screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

class QScreen;

namespace tk {

// The buttons a window's title bar offers; the window manager is offered exactly these.
enum class TitleButtons {
    None,             // caption only: the window closes through its own controls
    Close,            // system menu and close box
    MinimiseAndClose, // system menu, minimise and close; never maximise
};

// The area of fixed size a window's controls are placed in, in its coordinates; the menu
// bar, if any, sits above it.
class ClientArea : public QWidget
{
    Q_OBJECT

public:
    ClientArea(QWidget *window, QSize size);

    void setSurfaceColour(const QColor &colour);

signals:
    // The mouse moved over the part of the area that no control covers.
    void surfaceMouseMoved();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

// Moves a top-level window so that it stands in the middle of a screen's work area: the
// given screen's, or else the window's own. Where Qt knows no usable area (no output on,
// an absurd scale), the whole X screen stands in for it.
void centreOnScreen(QWidget *window, QScreen *screen = nullptr);

// Where the client of a window of the given size goes, in a frame of the given margins,
// for the frame to stand in the middle of area; an unusable area (empty, or beyond what a
// window system addresses) gives way to fallback, and with neither usable the frame goes
// to the origin. A frame bigger than the area keeps its top-left corner, and so the title
// bar, on the area.
QPoint clientPosition(const QRect &area, const QRect &fallback, const QSize &client, const QMargins &frame = {});

// From now on, whenever screens appear, disappear or change, every shown window that is
// no longer wholly on the screens moves to the middle of the primary screen's work area.
// A window started while no screen was on, or left where a screen was, comes back.
void keepWindowsOnScreen();

} // namespace tk
