// aboutwindow.h: the About window with the makers' credits and the web link.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/form.h"

namespace tk {
class Label;
} // namespace tk

// The web site address as the About window shows it: without its scheme.
QString addressWithoutScheme(const QString &address);

// Hands the address to the desktop, which starts the browser without waiting for it.
// Nothing goes through a shell; a failure to start is not reported: the links promise nothing.
void openWebAddress(const QString &address);

class AboutWindow : public tk::Form
{
    Q_OBJECT

public:
    explicit AboutWindow(QWidget *owner);

    void openWebSite();

private:
    tk::Label *webLink_ = nullptr;
};
