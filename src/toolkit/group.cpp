// group.cpp: an unpainted holder whose children a reader finds as one named group.
// SPDX-License-Identifier: MIT
#include "toolkit/group.h"

namespace tk {

Group::Group(QWidget *parent, const QRect &geometry, const QString &name)
    : QWidget(parent)
{
    setGeometry(geometry);
    setAccessibleName(name);
}

} // namespace tk
