// screenfitting.h: the main window's side of the screen fit, private to the toolkit.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screenfit.h"
#include "toolkit/window.h"

namespace tk {

// Lowers the program's scale until a main window of this client area, with its menu bar,
// in the frame the window manager puts round a window of these flags and buttons, fits the
// primary screen's work area; answers what it did. Call only while the program has no
// window: Qt takes a new scale only then. Does nothing at a scale of 1 or less.
ScaleFit fitScaleToScreen(QSize clientSize, Qt::WindowFlags flags, TitleButtons buttons);

} // namespace tk
