// accessible.h: what screen readers learn of the toolkit's controls: a press action, groups.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace tk {

// Makes Qt ask the toolkit for its own controls' accessible interfaces. setUpApplication
// calls it; calling it again does nothing.
void installAccessibility();

// A panel, a toolkit button and the JPEG picture (a graphic that its window names) each
// offer one press action while enabled, which does what a click does. It is carried out
// from the event loop, just after the reader's call returns: Qt answers the reader only
// once the action is done, and a press that brings up a modal box would otherwise hold
// the reader until the box is closed, unable to read it. Like a click, it does nothing
// on a disabled control or one that a modal window blocks.

// Sets the name a reader announces for a control. Qt tells the reader of every call,
// so the name is set only when it differs.
void setAccessibleName(QWidget *control, const QString &name);

} // namespace tk
