// label.cpp: a label that sizes itself to its plain-text caption, keeping its top-left corner.
// SPDX-License-Identifier: MIT
#include "toolkit/label.h"

#include "clicktracker.h"
#include "toolkit/application.h"
#include "toolkit/window.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace tk {

Label::Label(QWidget *parent, const QPoint &topLeft, const QString &caption)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setIndent(0);
    setMouseTracking(true);
    move(topLeft);
    setCaption(caption);
    connect(new ClickTracker(this), &ClickTracker::clicked, this, &Label::clicked);
}

Label::Label(QWidget *parent, const LabelDesign &design)
    : Label(parent, design.topLeft, QString())
{
    setObjectName(QString::fromLatin1(design.name));
    if (design.font.face)
        setFont(tk::font(QString::fromLatin1(design.font.face), design.font.pixelHeight, design.font.bold));
    if (design.colour.isValid())
        setColour(design.colour);
    setCaption(design.caption);
    setVisible(design.visible);
}

void Label::setCaption(const QString &caption)
{
    setText(caption);
    fitToCaption();
}

QColor Label::colour() const
{
    return palette().color(QPalette::WindowText);
}

void Label::setColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void Label::makeLink(const ClientArea *surface, const QColor &hover, const QColor &rest)
{
    setCursor(Qt::PointingHandCursor);
    connect(this, &Label::mouseMoved, this, [this, hover] { setColour(hover); });
    connect(surface, &ClientArea::surfaceMouseMoved, this, [this, rest] { setColour(rest); });
}

QSize captionSize(const QFont &font, const QString &caption, qreal scale)
{
    const QFontMetrics metrics(font);
    const QSize design(metrics.horizontalAdvance(caption), metrics.height());
    if (!std::isfinite(scale) || scale <= 0 || qFuzzyCompare(scale, qreal(1)))
        return design;
    // The glyphs are drawn at the scale's own pixel size, hinted and rounded in device
    // pixels, below a baseline that stays where the design's ascent puts it: they reach
    // further down and right than the design's metrics times the scale. A 72-dpi device
    // makes a point a pixel, so the size keeps its fraction (11 px at 1.75 is 19.25).
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QFont drawn(font);
    drawn.setPointSizeF(pixels * scale);
    constexpr qreal kMetresPerInch = 0.0254;
    QImage pointPerPixel(1, 1, QImage::Format_RGB32);
    pointPerPixel.setDotsPerMeterX(qRound(72 / kMetresPerInch));
    pointPerPixel.setDotsPerMeterY(qRound(72 / kMetresPerInch));
    const QFontMetricsF device(drawn, &pointPerPixel);
    // The caption's glyphs as drawn, and the font's own descent for glyphs that stop short of it.
    const QRectF ink = device.boundingRect(caption);
    const qreal below = std::max(ink.bottom(), device.descent());
    // One device pixel more each way: the baseline and the pen start fall between device pixels.
    const auto logical = [scale](qreal devicePixels) { return static_cast<int>(std::ceil(devicePixels / scale - 1e-6)); };
    const int height = metrics.ascent() + logical(std::ceil(below) + 1);
    const int width = caption.isEmpty() ? 0 : logical(std::ceil(std::max(ink.right(), device.horizontalAdvance(caption))) + 1);
    return design.expandedTo(QSize(width, height));
}

void Label::fitToCaption()
{
    resize(captionSize(font(), text(), devicePixelRatioF()));
}

bool Label::event(QEvent *event)
{
    // A window moved to a screen of another scale draws its glyphs at that scale.
    if (event->type() == QEvent::ScreenChangeInternal)
        fitToCaption();
    return QLabel::event(event);
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToCaption();
    QLabel::changeEvent(event);
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved();
    // Accepted here, so the window under the label never counts it as bare surface.
    event->accept();
}

} // namespace tk
