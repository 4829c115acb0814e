// windowsystem_other.cpp: window systems other than X11, where Qt's own window flags say all there is to say.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

namespace tk {

void announceTitleButtons(QWidget *, TitleButtons)
{
}

QRect screenArea(const QWidget *)
{
    return {};
}

QMargins expectedFrame(const QWidget *)
{
    return {};
}

void watchForDestroyedWindows(std::function<void(QWidget *)>)
{
}

} // namespace tk
