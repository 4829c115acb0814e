// button.h: a push button that also answers Enter while it has the focus.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace tk {

class Button : public QPushButton
{
    Q_OBJECT

public:
    Button(QWidget *parent, const QRect &geometry, const QString &caption);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace tk
