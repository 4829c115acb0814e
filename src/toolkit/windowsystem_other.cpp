// windowsystem_other.cpp: window systems other than X11 and Windows, where Qt's own window flags say all there is to say.
// SPDX-License-Identifier: MIT
#include "windowsystem.h"

namespace tk {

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

QRect readerRect(const QWidget *, const QRect &rect)
{
    return rect;
}

void watchForDestroyedWindows(std::function<void(QWidget *)>)
{
}

} // namespace tk
