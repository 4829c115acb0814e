// panel.cpp: a raised panel with a centred caption that can be clicked.
// SPDX-License-Identifier: MIT
#include "panel.h"

#include <QMouseEvent>
#include <QPainter>

namespace tk {

Panel::Panel(QWidget *parent, const QRect &geometry)
    : QWidget(parent)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::setCaption(const QString &caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    update();
}

void Panel::setCaptionColour(const QColor &colour)
{
    if (captionColour_ == colour)
        return;
    captionColour_ = colour;
    update();
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Always the active colour group: a locked Board still shows its marks in colour.
    const QPalette &pal = palette();
    const QRect r = rect();
    painter.fillRect(r, pal.color(QPalette::Active, QPalette::Button));
    painter.setPen(pal.color(QPalette::Active, QPalette::Light));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(pal.color(QPalette::Active, QPalette::Dark));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    if (caption_.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(captionColour_.isValid() ? captionColour_
                                            : pal.color(QPalette::Active, QPalette::WindowText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

void Panel::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
    event->accept();
}

void Panel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (click_.release(event, rect()))
        emit clicked();
}

void Panel::mouseDoubleClickEvent(QMouseEvent *event)
{
    click_.doubleClick(event);
    event->accept();
}

} // namespace tk
