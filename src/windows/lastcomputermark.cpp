// lastcomputermark.cpp: the frame over the computer's latest mark, and what a screen reader hears of that move.
// SPDX-License-Identifier: MIT
#include "lastcomputermark.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

// Inside the panel's two-pixel bevel, two pixels wide: the mark itself stays clear.
constexpr int kInset = 3;
constexpr int kWidth = 2;

QAccessibleInterface *notificationInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(LastComputerMark::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

LastComputerMark::LastComputerMark(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"lastComputerMark"_s);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Installing the same factory again does nothing.
    QAccessible::installFactory(notificationInterface);
    hide();
}

void LastComputerMark::showOver(const QRect &cell, const QColor &colour, const QString &announcement)
{
    // Hidden first, so a reader hears the new move even when the frame was already up.
    hide();
    colour_ = colour;
    setGeometry(cell);
    setAccessibleName(announcement);
    raise();
    show();
}

void LastComputerMark::paintEvent(QPaintEvent *)
{
    const QRect outer = rect().adjusted(kInset, kInset, -kInset, -kInset);
    QPainterPath ring; // the two rectangles fill odd-even: only the band between them
    ring.addRect(outer);
    ring.addRect(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth));
    QPainter(this).fillPath(ring, colour_);
}
