// form.cpp: a top-level window with a fixed client area, the base of every window of the game.
// SPDX-License-Identifier: MIT
#include "toolkit/form.h"

#include "windowsystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace tk {

namespace {

Qt::WindowFlags flagsFor(Form::TitleButtons buttons, bool owned)
{
    // Qt marks only dialogs as transient for their owner (WM_TRANSIENT_FOR on X11): the
    // window manager then keeps them with the owner and does not offer them apart.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | fixedSizeWindowFlags();
    if (buttons != Form::TitleButtons::None)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (buttons == Form::TitleButtons::MinimiseAndClose)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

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

Form::Form(QWidget *owner, const QString &caption, QSize clientSize, TitleButtons buttons)
    : QDialog(owner, flagsFor(buttons, owner != nullptr))
    , client_(nullptr)
    , layout_(new QVBoxLayout(this))
    , buttons_(buttons)
{
    setWindowTitle(caption);
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    client_->setFixedSize(clientSize);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    // The layout pins the window to the client area plus the menu bar: no resizing.
    layout_->setSizeConstraint(QLayout::SetFixedSize);
    layout_->addWidget(client_);
}

QMenuBar *Form::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        // The bar belongs to the window on every desktop, as the layout expects.
        menuBar_->setNativeMenuBar(false);
        layout_->setMenuBar(menuBar_);
    }
    return menuBar_;
}

void Form::setSurfaceColour(const QColor &colour)
{
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, colour);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);
}

void Form::activate()
{
    activateWindow();
    noteActivation();
}

void Form::noteActivation()
{
    if (activated_)
        return;
    activated_ = true;
    emit activated();
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Controls that ignore a move pass it on to the client; only its bare surface counts.
    if (watched == client_ && event->type() == QEvent::MouseMove
        && !client_->childAt(static_cast<QMouseEvent *>(event)->position().toPoint()))
        emit surfaceMouseMoved();
    return QDialog::eventFilter(watched, event);
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        noteActivation();
    return QDialog::event(event);
}

void Form::showEvent(QShowEvent *event)
{
    // The window exists but is not mapped yet: the window manager reads the hints as it takes it on.
    announceTitleButtons(this, buttons_);
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        adjustSize();
        centreOnScreen(this);
    }
    QDialog::showEvent(event);
}

void Form::reject()
{
    if (buttons_ != TitleButtons::None)
        QDialog::reject();
}

void Form::setVisible(bool visible)
{
    if (parentWidget())
        QDialog::setVisible(visible);
    else
        QWidget::setVisible(visible);
}

void Form::closeEvent(QCloseEvent *event)
{
    // The main window closes as any window does, ending the program.
    if (parentWidget())
        QDialog::closeEvent(event);
    else
        QWidget::closeEvent(event);
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (parentWidget())
        QDialog::keyPressEvent(event);
    else
        QWidget::keyPressEvent(event);
}

void Form::resizeEvent(QResizeEvent *event)
{
    // The size hints say the window cannot change size, and any window manager holds to
    // them; without one, another program may still resize it. Take the size back.
    if (event->spontaneous() && minimumSize() == maximumSize() && event->size() != minimumSize())
        resize(minimumSize());
    QDialog::resizeEvent(event);
}

void Form::changeEvent(QEvent *event)
{
    // Title bars that Qt draws itself (Wayland's, where the compositor draws none) offer
    // maximise whatever the flags say. A window of fixed size takes no such state: it
    // goes back to normal, and the compositor places it as a normal window again.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)) {
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    }
    QDialog::changeEvent(event);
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
