// panel.cpp: raised panels: a plain bevel, and the clickable cell with a caption.
// SPDX-License-Identifier: MIT
#include "toolkit/panel.h"

#include "clicktracker.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace tk {

namespace {

// Always the active colour group: a locked Board still shows its marks in colour.
void paintRaised(QPainter &painter, const QWidget &widget)
{
    const QPalette &pal = widget.palette();
    painter.fillRect(widget.rect(), pal.color(QPalette::Active, QPalette::Button));
    // At a scale such as 1.25 a line one logical pixel wide covers one device pixel or two,
    // depending on where the panel starts, and the outer ones fall partly outside the
    // panel. So the edge is drawn in whole device pixels from the device pixel of the
    // panel's corner: the light line one pixel wide, the dark one as wide as the scale,
    // every panel alike. At whole scales this is what the logical lines drew.
    const QColor light = pal.color(QPalette::Active, QPalette::Light);
    const QColor dark = pal.color(QPalette::Active, QPalette::Dark);
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = widget.devicePixelRatioF();
    const QPoint topLeft = toDevice.map(QPointF(0, 0)).toPoint();
    const QPoint bottomRight = topLeft + QPoint(qRound(scale * (widget.width() - 1)), qRound(scale * (widget.height() - 1)));
    const int darkWidth = std::max(1, qRound(scale));
    painter.save();
    painter.setWorldTransform(toDevice.inverted());
    painter.fillRect(QRect(topLeft, QPoint(bottomRight.x(), topLeft.y())), light);
    painter.fillRect(QRect(topLeft, QPoint(topLeft.x(), bottomRight.y())), light);
    painter.fillRect(QRect(QPoint(topLeft.x(), bottomRight.y() - darkWidth + 1), bottomRight), dark);
    painter.fillRect(QRect(QPoint(bottomRight.x() - darkWidth + 1, topLeft.y()), bottomRight), dark);
    painter.restore();
}

} // namespace

Bevel::Bevel(QWidget *parent, const QRect &geometry, QAccessible::Role role)
    : QWidget(parent)
    , role_(role)
{
    setGeometry(geometry);
}

void Bevel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRaised(painter, *this);
}

Panel::Panel(QWidget *parent, const QRect &geometry)
    : QAbstractButton(parent)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    // The tracker takes the presses and releases before the button does and decides what a click is.
    connect(new ClickTracker(this), &ClickTracker::clicked, this, [this] { emit clicked(); });
}

bool Panel::event(QEvent *event)
{
    // Qt's buttons keep a disabled button's mouse events; a disabled panel leaves them to
    // the window under it, as other controls do.
    return isEnabled() ? QAbstractButton::event(event) : QWidget::event(event);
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

void Panel::setCursorShown(bool shown)
{
    if (cursorShown_ == shown)
        return;
    cursorShown_ = shown;
    update();
    if (shown && QAccessible::isActive()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void Panel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintRaised(painter, *this);
    if (cursorShown_) {
        // Inside anything drawn over the panel's edge, around the caption.
        constexpr int kCursorInset = 6;
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(kCursorInset, kCursorInset, -kCursorInset, -kCursorInset);
        option.backgroundColor = palette().color(QPalette::Active, QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    if (caption_.isEmpty())
        return;
    painter.setFont(font());
    painter.setPen(captionColour_.isValid() ? captionColour_ : palette().color(QPalette::Active, QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

} // namespace tk
