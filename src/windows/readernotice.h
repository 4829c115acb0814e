// readernotice.h: what a screen reader is told of the game that nothing on the screen shows by itself: a step through a game, who won a game opened.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

// A notification with nothing to draw: a reader speaks its name as it shows, as it does
// the frames over a cell. It is hidden before each new text, so every one is heard, and
// stays up with the latest for a reader that looks for it later.
class ReaderNotice : public QWidget
{
    Q_OBJECT

public:
    explicit ReaderNotice(QWidget *surface);

    void tell(const QString &text);
};
