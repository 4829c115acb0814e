// panel.h: a raised panel with a centred caption that can be clicked, the Board's cells among them.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QColor>

class QPainter;

namespace tk {

// A click is a press and a release inside the panel, as Qt's buttons have it, but a
// disabled panel gets neither and the second half of a double click on this panel is no
// second click.
class Panel : public QAbstractButton
{
    Q_OBJECT

public:
    Panel(QWidget *parent, const QRect &geometry);

    const QString &caption() const { return caption_; }
    void setCaption(const QString &caption);

    // Invalid means the palette's text colour.
    QColor captionColour() const { return captionColour_; }
    void setCaptionColour(const QColor &colour);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void drawRaisedEdge(QPainter &painter, const QColor &light, const QColor &dark) const;

    QString caption_;
    QColor captionColour_;
};

} // namespace tk
