// application.h: what every window of the program shares: the title, the fonts and the look.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QIcon>
#include <QString>

namespace tk {

// The program file's name without directory, cut at its first dot, with every
// letter after the first in lower case: "/opt/ZENKOLKY.EXE" gives "Zenkolky".
QString applicationTitleFor(const QString &programPath);

// Sets the look, the font substitutes and the title computed from the running file; has
// the program recover when another program destroys one of its windows, and keep its
// windows on the screens as they change.
// Qt's application display name stays unset: Qt would append it to every caption.
// Call once the QApplication exists. The icon stands for the program on the desktop
// and in the caption of each of its windows.
void setUpApplication(const QIcon &icon);

// The caption of the plain message boxes.
QString applicationTitle();

// Faces as the windows name them; the size is a character height in pixels.
QFont font(const QString &face, int pixelHeight, bool bold = false);

} // namespace tk
