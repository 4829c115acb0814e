// form.cpp: a side window: a Qt dialog of fixed client area, shown modal over the window that owns it.
// SPDX-License-Identifier: MIT
#include "toolkit/form.h"

#include "windowframe.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace tk {

Form::Form(QWidget *owner, const QString &caption, QSize clientSize, TitleButtons buttons)
    : QDialog(owner, WindowFrame::flagsFor(buttons, true))
    , frame_(new WindowFrame(this, clientSize, buttons, [this] { emit activated(); }))
    , buttons_(buttons)
{
    setWindowTitle(caption);
}

ClientArea *Form::client() const
{
    return frame_->client();
}

void Form::activate()
{
    frame_->activate();
}

void Form::reject()
{
    if (buttons_ != TitleButtons::None)
        QDialog::reject();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Esc, closing any window with a close box.
    if (event->matches(QKeySequence::Cancel)) {
        if (escapeButton_)
            escapeButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tk
