// windowsystem_other.cpp: window systems other than X11 and Windows, where Qt's own window flags say all there is to say.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

namespace tk {

Qt::WindowFlags fixedSizeWindowFlags()
{
    return {};
}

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
