// weblauncher.h: opens a web address in the user's browser, and the seam tests watch it through.
// SPDX-License-Identifier: MIT
#pragma once

#include <QUrl>

#include <functional>

namespace tk {

using WebLauncher = std::function<void(const QUrl &)>;

// Replaces the launcher (an empty one restores the desktop's) and answers the one it replaces.
WebLauncher setWebLauncher(WebLauncher launcher);

// Hands the address to the desktop, which starts the browser without waiting for it.
// Nothing goes through a shell; a failure to start is not reported: the links promise nothing.
void openWebAddress(const QString &address);

} // namespace tk
