// application.cpp: the title, the fonts and the look shared by every window.
// SPDX-License-Identifier: MIT
#include "toolkit/application.h"

#include "toolkit/accessible.h"
#include "toolkit/window.h"
#include "toolkit/modal.h"
#include "windowsystem.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <utility>

namespace tk {

namespace {

// What Qt 6.4 needs of the style; later versions draw with Fusion as it is.
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Fusion keeps each drawn button in Qt's pixmap cache under a name made from the
// palette's cache key, and the icon engine keeps each icon's pixmap under one made from
// the pixmap's. Every new window's button has a palette of its own, with a new key,
// though its colours are the same, and every box loads its standard icons anew. Qt 6.4
// keeps the name of a pixmap the cache has dropped until that name is asked for again,
// which these never were, so each window opened left its names behind for good. Drawn with one shared palette for each set of
// colours, and with standard icons loaded once a run, the names come back, the cache
// finds them, and nothing piles up.
class SharingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (element != CE_PushButton || !button) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        QStyleOptionButton shared = *button;
        shared.palette = sharedPalette(button->palette);
        shared.palette.setCurrentColorGroup(button->palette.currentColorGroup());
        QProxyStyle::drawControl(element, &shared, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(which, option, widget);
        auto known = icons_.constFind(which);
        if (known == icons_.cend())
            known = icons_.insert(which, QProxyStyle::standardIcon(which, nullptr, widget));
        return *known;
    }

private:
    // A handful of colour sets in the whole program; the bound only guards against a
    // caller that makes new ones without end.
    static constexpr qsizetype kMostPalettes = 16;

    QPalette sharedPalette(const QPalette &palette) const
    {
        for (const QPalette &known : std::as_const(palettes_)) {
            if (known == palette)
                return known;
        }
        if (palettes_.size() == kMostPalettes)
            palettes_.removeFirst();
        palettes_.append(palette);
        return palette;
    }

    mutable QList<QPalette> palettes_;
    mutable QHash<StandardPixmap, QIcon> icons_;
};

QStyle *programStyle(QStyle *fusion)
{
    return new SharingStyle(fusion);
}
#else
QStyle *programStyle(QStyle *fusion)
{
    return fusion;
}
#endif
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
        QStyle *style = programStyle(fusion);
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    // Metric-compatible stand-ins for the faces the windows were drawn with.
    addProgramFonts();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QApplication::setFont(font(QStringLiteral("MS Sans Serif"), 11));

    QApplication::setWindowIcon(icon);
    installAccessibility();

    watchForDestroyedWindows(&windowDestroyedElsewhere);
    keepWindowsOnScreen();
}

QString applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}

QFont font(const QString &face, int pixelHeight, bool bold)
{
    QFont f(systemFace(face));
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    return f;
}

} // namespace tk
