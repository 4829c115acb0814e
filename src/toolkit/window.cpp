// window.cpp: what the main window and the side windows share: the client area and the placement on the screen.
// SPDX-License-Identifier: MIT
#include "toolkit/window.h"

#include "windowsystem.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace tk {

namespace {

bool whollyOnScreens(const QWidget *window)
{
    QRegion screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens += screen->geometry();
    return QRegion(window->frameGeometry()).subtracted(screens).isEmpty();
}

void bringLostWindowsBack()
{
    QScreen *primary = QGuiApplication::primaryScreen();
    // With no screen on there is nowhere to go yet; the next change will tell.
    if (!primary || primary->availableGeometry().isEmpty())
        return;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && type != Qt::Popup && type != Qt::ToolTip && !whollyOnScreens(window))
            centreOnScreen(window, primary);
    }
}

} // namespace

ClientArea::ClientArea(QWidget *window, QSize size)
    : QWidget(window)
{
    setObjectName(QStringLiteral("client"));
    setMouseTracking(true);
    setFixedSize(size);
}

void ClientArea::setSurfaceColour(const QColor &colour)
{
    QPalette surface = palette();
    surface.setColor(QPalette::Window, colour);
    setPalette(surface);
    setAutoFillBackground(true);
}

void ClientArea::mouseMoveEvent(QMouseEvent *event)
{
    // Controls that ignore a move pass it on to the area; only its bare surface counts.
    if (!childAt(event->position().toPoint()))
        emit surfaceMouseMoved();
    QWidget::mouseMoveEvent(event);
}

void centreOnScreen(QWidget *window, QScreen *screen)
{
    if (!screen)
        screen = window->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The frame, title bar included, is what stands centred or, bigger than the area, at
    // its corner. Qt learns of the frame only once the window manager has put it round
    // the window; until then the manager tells what it will be, and Qt places the client.
    const QRect client = window->geometry();
    const QRect known = window->frameGeometry();
    if (known != client) {
        // Qt places a framed window by its frame.
        window->move(clientPosition(area, screenArea(window), known.size()));
        return;
    }
    window->move(clientPosition(area, screenArea(window), client.size(), expectedFrame(window)));
}

QPoint clientPosition(const QRect &area, const QRect &fallback, const QSize &client, const QMargins &frame)
{
    const QSize outer = client.grownBy(frame);
    const QPoint inset(frame.left(), frame.top());
    // X11 addresses the screen with 16-bit coordinates: anything beyond is no real screen.
    constexpr qint64 kLargestCoordinate = 32767;
    const auto usable = [](const QRect &rect) {
        // Sizes in 64 bits: QRect::width() of an absurd rectangle overflows an int.
        const qint64 width = qint64(rect.right()) - rect.left() + 1;
        const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
        return !rect.isEmpty() && width <= kLargestCoordinate && height <= kLargestCoordinate
            && std::abs(qint64(rect.left())) <= kLargestCoordinate && std::abs(qint64(rect.top())) <= kLargestCoordinate;
    };
    const QRect target = usable(area) ? area : fallback;
    if (!usable(target))
        return inset;
    // The start, plus half the room left over, and never before the start.
    const auto centred = [](qint64 start, qint64 length, qint64 size) {
        return static_cast<int>(start + std::max<qint64>(0, (length - std::max<qint64>(0, size)) / 2));
    };
    return QPoint(centred(target.left(), target.width(), outer.width()), centred(target.top(), target.height(), outer.height()))
        + inset;
}

void keepWindowsOnScreen()
{
    static QPointer<QTimer> look;
    if (look || !qApp)
        return;
    // Qt reports a change of screens as several signals in a row; one look after them all.
    look = new QTimer(qApp);
    look->setSingleShot(true);
    look->setInterval(0);
    QObject::connect(look, &QTimer::timeout, qApp, &bringLostWindowsBack);
    const auto watch = [](QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, look, qOverload<>(&QTimer::start));
        QObject::connect(screen, &QScreen::availableGeometryChanged, look, qOverload<>(&QTimer::start));
    };
    for (QScreen *screen : QGuiApplication::screens())
        watch(screen);
    QObject::connect(qApp, &QGuiApplication::screenAdded, look, [watch](QScreen *screen) {
        watch(screen);
        look->start();
    });
    QObject::connect(qApp, &QGuiApplication::screenRemoved, look, qOverload<>(&QTimer::start));
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, look, qOverload<>(&QTimer::start));
}

} // namespace tk
