// qtwidgets_qwidget.cpp: a layer probe that includes Qt's widget through Qt's include root, which Qt Core
// hands out too, and makes one: only the link can show that Qt Widgets is out of reach.
// SPDX-License-Identifier: MIT
#include <QtWidgets/QWidget>

int main()
{
    const QWidget widget;
    return widget.isVisible() ? 1 : 0;
}
