// accessible.h: what screen readers learn of the toolkit's controls: panel roles, a press action, groups.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace tk {

class Panel;

// Makes Qt ask the toolkit for its own controls' accessible interfaces. setUpApplication
// calls it; calling it again does nothing.
void installAccessibility();

// What a panel is to a reader: a plain grouping unless the window says otherwise. A
// Button panel offers one press action while it is enabled, and the action emits the
// same clicked() a mouse click does, so it goes wherever a click goes.
//
// The JPEG picture is a graphic with a press action that emits its clicked(); its
// window names it.
//
// A press action of a panel, a toolkit button or a picture is carried out from the event loop,
// just after the reader's call returns: Qt answers the reader only once the action is
// done, and a press that brings up a modal box would otherwise hold the reader until
// the box is closed, unable to read it. Like a click, it does nothing on a disabled
// control or one that a modal window blocks.
void setAccessibleRole(Panel *panel, QAccessible::Role role);
QAccessible::Role accessibleRole(const Panel *panel);

// Sets the name a reader announces for a control. Qt tells the reader of every call,
// so the name is set only when it differs.
void setAccessibleName(QWidget *control, const QString &name);

} // namespace tk
