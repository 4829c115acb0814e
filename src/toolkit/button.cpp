// button.cpp: a push button that also answers Enter while it has the focus.
// SPDX-License-Identifier: MIT
#include "toolkit/button.h"

#include <QKeyEvent>

namespace tk {

Button::Button(QWidget *parent, const QRect &geometry, const QString &caption)
    : QPushButton(caption, parent)
{
    setGeometry(geometry);
    // No button is a window's default: Enter in a name field does not press OK.
    setAutoDefault(false);
    setDefault(false);
}

void Button::keyPressEvent(QKeyEvent *event)
{
    // Qt leaves Enter to default buttons of dialogs; players expect the focused button to take it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace tk
