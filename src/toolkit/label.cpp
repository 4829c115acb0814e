// label.cpp: a label that sizes itself to its plain-text caption, keeping its top-left corner.
// SPDX-License-Identifier: MIT
#include "toolkit/label.h"

#include "clicktracker.h"
#include "toolkit/application.h"
#include "toolkit/window.h"

#include <QEvent>
#include <QMouseEvent>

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

void Label::fitToCaption()
{
    const QFontMetrics metrics = fontMetrics();
    resize(metrics.horizontalAdvance(text()), metrics.height());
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
