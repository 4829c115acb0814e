// cellframe.cpp: a frame over one cell, the computer's latest mark or the hint, and what a screen reader hears of it.
// SPDX-License-Identifier: MIT
#include "cellframe.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

using namespace Qt::StringLiterals;

namespace {

// Inside the panel's two-pixel bevel, two pixels wide: the mark itself stays clear.
constexpr int kInset = 3;
constexpr int kWidth = 2;
// Dashes and gaps in pen widths: 4 pixels drawn, 3 left out.
const QList<qreal> kDashes{2, 1.5};

QAccessibleInterface *notificationInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(CellFrame::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

CellFrame::CellFrame(QWidget *parent, const QString &objectName, Line line)
    : QWidget(parent)
    , line_(line)
{
    setObjectName(objectName);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Installing the same factory again does nothing.
    QAccessible::installFactory(notificationInterface);
    hide();
}

void CellFrame::showOver(const QRect &cell, const QColor &colour, const QString &announcement)
{
    // Hidden first, so a reader hears the new move even when the frame was already up.
    hide();
    colour_ = colour;
    setGeometry(cell);
    setAccessibleName(announcement);
    raise();
    show();
}

void CellFrame::showAgainOver(const QRect &cell, const QColor &colour, const QString &name)
{
    showOver(cell, colour, QString());
    setAccessibleName(name);
}

void CellFrame::paintEvent(QPaintEvent *)
{
    const QRect outer = rect().adjusted(kInset, kInset, -kInset, -kInset);
    QPainter painter(this);
    if (line_ == Line::Dashed) {
        QPen pen(colour_, kWidth);
        pen.setDashPattern(kDashes);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The pen straddles the path: half a width in keeps the dashes on the solid frame's band.
        const qreal half = kWidth / 2.0;
        painter.drawRect(QRectF(outer).adjusted(half, half, -half, -half));
        return;
    }
    QPainterPath ring; // the two rectangles fill odd-even: only the band between them
    ring.addRect(outer);
    ring.addRect(outer.adjusted(kWidth, kWidth, -kWidth, -kWidth));
    painter.fillPath(ring, colour_);
}
