// group.h: an unpainted holder whose children a reader finds as one named group.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tk {

// Draws nothing: its children cover it. A reader finds it as a grouping, disabled while
// none of its children is enabled. Neither Tab nor a click gives it the focus, but its
// window may, to hold the keys for the window's shortcuts: no focus shows on it.
class Group : public QWidget
{
    Q_OBJECT

public:
    Group(QWidget *parent, const QRect &geometry, const QString &name);
};

} // namespace tk
