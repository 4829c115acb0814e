// modal.h: the one way the program shows modal boxes and windows, and the seam tests watch it through.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace tk {

class Form;

enum class ModalKind {
    Message, // the plain box: text, one "OK", no icon, the application title as caption
    Error,   // the error box: caption "Error", error icon, one "OK" for Enter and Escape
    Window,  // one of the program's own windows
};

struct ModalShown {
    ModalKind kind;
    QPointer<QWidget> window;
    QString caption;
    QString text; // empty for a window
};

// Called inside the modal loop, once the box or window is on screen. An observer may
// record what it sees and close the box with closeModal(); if it does not, the user does.
using ModalObserver = std::function<void(const ModalShown &)>;

// Installs the observer (an empty one removes it) and answers the one it replaces.
ModalObserver setModalObserver(ModalObserver observer);

// Each call returns when the box or window has been closed. The window that was
// active before gets the focus back; it is the focus returning, not a new activation.
void showMessage(const QString &text);
void showError(const QString &text);
// Takes the window over: it is deleted as soon as its modal step has ended.
void showModal(Form *window);

// Closes a shown box as its OK button would, or a window as its close box would.
void closeModal(QWidget *window);

// Another program has destroyed this window. A box or a side window is closed as the
// player would close it, so its modal step ends and the window below takes input
// again; the main window's loss ends the program.
void windowDestroyedElsewhere(QWidget *window);

} // namespace tk
