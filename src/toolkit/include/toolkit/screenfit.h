// screenfit.h: the program's scale, lowered before its main window is made until that window fits its screen.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QSize>

namespace tk {

// What fitting the main window to its screen did to the program's scale (device pixels per
// pixel of a window: QT_SCALE_FACTOR times the desktop's own).
struct ScaleFit {
    qreal asked = 1;  // the scale the windows would have been drawn at
    qreal shown = 1;  // the scale they are drawn at
    QSize area;       // the screen's work area, in device pixels; empty when not looked at
    bool fits = true; // whether the main window, frame and all, fits the area at the scale shown

    bool lowered() const { return shown < asked; }
};

// The scales the program lowers to are quarters, the steps desktops offer: from the scale
// asked for down, never below 1, the design's own size, under which its letters would be
// too small to read. Below that the window keeps its title bar on the screen (window.h).
inline constexpr qreal kScaleStep = 0.25;

// Whether a window of size pixels, at scale, inside a frame of frame device pixels,
// fits area device pixels.
bool fitsAt(qreal scale, QSize size, QMargins frame, QSize area);

// The largest scale, from scale down in quarters to 1, at which such a window fits the
// area; 1 when none does. A scale of 1 or less is never lowered.
qreal fittingScale(qreal scale, QSize size, QMargins frame, QSize area);

} // namespace tk
