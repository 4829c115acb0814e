// group.h: an unpainted holder whose children a reader finds as one named group.
// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

namespace tk {

// Draws nothing: its children cover it. A reader finds it as a grouping, disabled while
// none of its children is enabled.
class Group : public QWidget
{
    Q_OBJECT

public:
    Group(QWidget *parent, const QRect &geometry, const QString &name);
};

} // namespace tk
