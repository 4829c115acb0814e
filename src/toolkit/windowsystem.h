// windowsystem.h: what the game's windows tell the window manager, and what they learn from the window system behind Qt's back.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/window.h"

#include <QMargins>
#include <QRect>

#include <functional>

class QWidget;

namespace tk {

// The flags a window of fixed size needs beyond Qt's portable ones, given to it when it is
// made: on Windows the thin frame that cannot be dragged (no sizing border, no maximise);
// none elsewhere.
Qt::WindowFlags fixedSizeWindowFlags();

// The face to ask for where the windows name one, once setUpApplication has made the
// program's own faces known. Windows has "MS Sans Serif" only as a bitmap font in fixed
// sizes, and Qt takes its 13-pixel face for the windows' 11 pixels, a fifth bigger; there the
// program carries Liberation Sans, the face the Linux build draws "MS Sans Serif" with, and
// asks for it by name. Elsewhere the system's own fonts and the substitutes stand in, and the
// face is returned as it is.
QString systemFace(const QString &face);

// Makes the fonts the program carries known to Qt; nothing where it carries none.
void addProgramFonts();

// Tells the window manager which title-bar buttons and moves to offer on a top-level
// window: exactly the buttons given, never maximise, never resizing. Qt's own hints
// cannot say "no buttons at all" and always allow resizing. Call while the window is
// created but before it is mapped, so the window manager reads them as it takes the
// window on; without an X11 window system there is nothing to tell.
void announceTitleButtons(QWidget *window, TitleButtons buttons);

// The whole X screen the window stands on, in the window's own pixels: what is left when
// Qt knows no screen (its stand-in while no output is on is 0 x 0). Empty where there is
// no X11 window system, or the X server does not answer.
QRect screenArea(const QWidget *window);

// The frame the window manager will put round a window that is created but not mapped
// yet, title bar included, in the window's own pixels, as the manager estimates it when
// asked (_NET_REQUEST_FRAME_EXTENTS). Empty without a window manager that answers.
QMargins expectedFrame(const QWidget *window);

// The rectangle a screen reader is to be told a control covers, from the one Qt's own
// accessible interfaces give (QAccessibleWidget::rect(), in the program's pixels). On X11
// Qt's AT-SPI bridge passes that on as it is, though a reader, like the X server, counts
// device pixels; there it is scaled to where the control stands on the screen. Elsewhere
// Qt's bridge scales it itself (Windows' UI Automation) or there are no device pixels to
// count in, and it is returned as it is.
QRect readerRect(const QWidget *control, const QRect &rect);

// Calls handler (queued, once per window) when another program destroys one of the
// program's top-level windows. Qt reports nothing of it: the window only stops being
// exposed, as a minimised one does. Installs the watch once; later calls replace the handler.
void watchForDestroyedWindows(std::function<void(QWidget *)> handler);

} // namespace tk
