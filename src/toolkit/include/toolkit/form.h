// form.h: a top-level window with a fixed client area, the base of every window of the game.
// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QDialog>
#include <QSize>

class QMenuBar;
class QScreen;
class QVBoxLayout;

namespace tk {

// Every window is a Qt dialog: one with an owner is shown modal over it and run by
// QDialog::exec() (see modal.h), with Qt's own Enter for the default button and Esc.
// The main window, the one form without an owner, takes neither: Esc does not end the game.
class Form : public QDialog
{
    Q_OBJECT

public:
    enum class TitleButtons {
        None,             // caption only: the window closes through its own controls
        Close,            // system menu and close box
        MinimiseAndClose, // system menu, minimise and close; never maximise
    };

    // An owner keeps the window above it on screen (the window is transient for its
    // owner) and is its child, so it goes with the owner at the latest.
    // The window manager is offered exactly the title-bar buttons given.
    Form(QWidget *owner, const QString &caption, QSize clientSize, TitleButtons buttons);

    // Controls are placed in this area, in its coordinates. The menu bar, if any, sits above it.
    QWidget *client() const { return client_; }
    QMenuBar *menuBar();

    void setSurfaceColour(const QColor &colour);

    // Asks for the focus and counts as the first activation at once: a window shown is
    // a window activated. The window system's own activation, arriving later, is then
    // only the focus.
    void activate();

    // Esc and the window manager's close come here: a window without a close box refuses
    // both and is closed only through its own controls.
    void reject() override;
    // The main window is shown as a plain window: QDialog's show hands the focus widget a
    // focus of its own before the window is active (Qt 6.4 on Wayland then crashes in a
    // name field's cursor), and its hide would end a modal loop it never ran.
    void setVisible(bool visible) override;

signals:
    // The form became the active window for the first time. Later activations (a
    // modal box closing, switching applications, restoring from the task bar) are
    // only the focus coming back and are not reported.
    void activated();
    // The mouse moved over the part of the client area that no control covers.
    void surfaceMouseMoved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void noteActivation();

    QWidget *client_;
    QVBoxLayout *layout_;
    QMenuBar *menuBar_ = nullptr;
    TitleButtons buttons_;
    bool activated_ = false;
    bool placed_ = false;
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
