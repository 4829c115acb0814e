// screenfit.cpp: the program's scale, lowered before its main window is made until that window fits its screen.
// SPDX-License-Identifier: MIT
#include "toolkit/screenfit.h"

#include "screenfitting.h"
#include "windowsystem.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>

#include <private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <cmath>

namespace tk {

namespace {

// What the window manager will put round a window of these flags and title-bar buttons,
// in device pixels: asked of a window made for the question and gone before the answer is
// used, since the scale can change only while the program has no window.
QMargins deviceFrame(Qt::WindowFlags flags, TitleButtons buttons)
{
    QWidget probe(nullptr, flags);
    probe.winId();
    announceTitleButtons(&probe, buttons);
    return expectedFrame(&probe) * probe.devicePixelRatioF();
}

} // namespace

bool fitsAt(qreal scale, QSize size, QMargins frame, QSize area)
{
    const auto device = [scale](int pixels) { return static_cast<qint64>(std::ceil(pixels * scale)); };
    return device(size.width()) + frame.left() + frame.right() <= area.width()
        && device(size.height()) + frame.top() + frame.bottom() <= area.height();
}

qreal fittingScale(qreal scale, QSize size, QMargins frame, QSize area)
{
    if (!(scale > 1) || fitsAt(scale, size, frame, area))
        return scale;
    // The next quarter below the scale, then quarter by quarter down to 1.
    for (qreal quarter = std::ceil(scale / kScaleStep) - 1; quarter * kScaleStep > 1; --quarter) {
        if (fitsAt(quarter * kScaleStep, size, frame, area))
            return quarter * kScaleStep;
    }
    return 1;
}

ScaleFit fitScaleToScreen(QSize clientSize, Qt::WindowFlags flags, TitleButtons buttons)
{
    ScaleFit fit;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return fit;
    fit.asked = fit.shown = QHighDpiScaling::factor(screen);
    // The work area as the window system counts it, in device pixels.
    const QRect area = screen->handle() ? screen->handle()->availableGeometry() : QRect();
    // Nothing to lower, or nowhere known to fit into (no output on).
    if (!(fit.asked > 1) || area.isEmpty() || !QGuiApplication::allWindows().isEmpty())
        return fit;
    fit.area = area.size();
    // The main window carries its menu bar above the client area.
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.addMenu(QStringLiteral("M"));
    const QSize size(clientSize.width(), clientSize.height() + bar.sizeHint().height());
    const QMargins frame = deviceFrame(flags, buttons);
    fit.shown = fittingScale(fit.asked, size, frame, fit.area);
    fit.fits = fitsAt(fit.shown, size, frame, fit.area);
    if (fit.lowered()) {
        // The scale is QT_SCALE_FACTOR's times the desktop's; the desktop's stays as it is.
        QHighDpiScaling::setGlobalFactor(1);
        const qreal desktop = QHighDpiScaling::factor(screen);
        QHighDpiScaling::setGlobalFactor(fit.shown / desktop);
    }
    return fit;
}

} // namespace tk
