// qwidget.cpp: a layer probe that includes Qt's widget by its bare name and makes one.
// SPDX-License-Identifier: MIT
#include <QWidget>

int main()
{
    const QWidget widget;
    return widget.isVisible() ? 1 : 0;
}
