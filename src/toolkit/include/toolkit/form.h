// form.h: a side window: a Qt dialog of fixed client area, shown modal over the window that owns it.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/window.h"

#include <QDialog>

class QAbstractButton;

namespace tk {

class WindowFrame;

// Every window but the main one. It is run by QDialog::exec() through the modal seam
// (modal.h), with Qt's own Enter for a default button; Esc presses the escape button, if
// the window has one, and does nothing else.
class Form : public QDialog
{
    Q_OBJECT

public:
    using TitleButtons = tk::TitleButtons;

    // The window stays above its owner on screen (it is transient for the owner) and is
    // its child, so it goes with the owner at the latest. The window manager is offered
    // exactly the title-bar buttons given.
    Form(QWidget *owner, const QString &caption, QSize clientSize, TitleButtons buttons);

    ClientArea *client() const;
    void activate();
    // The button Esc presses, as in a message box. Without one, Esc does nothing.
    void setEscapeButton(QAbstractButton *button) { escapeButton_ = button; }

    // The window manager's close comes here: a window without a close box refuses it and
    // is closed only through its own controls.
    void reject() override;

signals:
    // The form became the active window for the first time. Later activations (a
    // modal box closing, switching applications, restoring from the task bar) are
    // only the focus coming back and are not reported.
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    WindowFrame *frame_;
    TitleButtons buttons_;
    QAbstractButton *escapeButton_ = nullptr;
};

} // namespace tk
