// application.cpp: the title, the fonts and the look shared by every window.
// SPDX-License-Identifier: MIT
#include "toolkit/application.h"

#include "toolkit/accessible.h"
#include "toolkit/form.h"
#include "toolkit/modal.h"
#include "windowsystem.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

namespace tk {

namespace {
QString &storedTitle()
{
    static QString title;
    return title;
}
} // namespace

QString applicationTitleFor(const QString &programPath)
{
    // Both separators, so a title computed from a Windows-style path reads the same.
    QString name = programPath.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    name = name.section(QLatin1Char('.'), 0, 0);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

void setUpApplication(const QIcon &icon)
{
    // The windows are laid out to the pixel; a desktop theme must not restyle them.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
        QApplication::setPalette(fusion->standardPalette());
    }
    // Metric-compatible stand-ins for the faces the windows were drawn with.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(font(QStringLiteral("MS Sans Serif"), 11));

    QApplication::setWindowIcon(icon);
    installAccessibility();

    storedTitle() = applicationTitleFor(QCoreApplication::applicationFilePath());

    watchForDestroyedWindows(&windowDestroyedElsewhere);
    keepWindowsOnScreen();
}

QString applicationTitle()
{
    return storedTitle();
}

QFont font(const QString &face, int pixelHeight, bool bold)
{
    QFont f(face);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace tk
