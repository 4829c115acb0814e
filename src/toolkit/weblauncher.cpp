// weblauncher.cpp: opens a web address in the user's browser.
// SPDX-License-Identifier: MIT
#include "toolkit/weblauncher.h"

#include <QDesktopServices>

namespace tk {

namespace {
WebLauncher &launcherSlot()
{
    static WebLauncher launcher;
    return launcher;
}
} // namespace

WebLauncher setWebLauncher(WebLauncher launcher)
{
    WebLauncher previous = std::move(launcherSlot());
    launcherSlot() = std::move(launcher);
    return previous;
}

void openWebAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (const WebLauncher &launcher = launcherSlot())
        launcher(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace tk
