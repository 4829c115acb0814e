// label.h: a label that sizes itself to its plain-text caption, keeping its top-left corner.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tk {

class ClientArea;

// A font as a window's design gives it; no face means the window's own font.
struct FontDesign {
    const char *face = nullptr;
    int pixelHeight = 0;
    bool bold = false;
};

// The size a label gives its caption in the font, in the window's pixels, at the given
// scale (device pixels per pixel): at 1 the font's advance and height, as the windows were
// drawn; at any other scale also whatever the glyphs, drawn at that scale's pixel size,
// reach below and right of them, so no caption is cut. The top-left corner stays put.
QSize captionSize(const QFont &font, const QString &caption, qreal scale);

// One row of a window's label table.
struct LabelDesign {
    const char *name;
    QPoint topLeft;
    QString caption;
    FontDesign font;
    QColor colour; // invalid: the window-text colour
    bool visible = true;
};

class Label : public QLabel
{
    Q_OBJECT

public:
    Label(QWidget *parent, const QPoint &topLeft, const QString &caption);
    // Builds a label from its table row, in the font and colour the row names.
    Label(QWidget *parent, const LabelDesign &design);

    QString caption() const { return text(); }
    // The caption is never read as markup: a player's name shows its own characters.
    void setCaption(const QString &caption);

    QColor colour() const;
    void setColour(const QColor &colour);

    // Makes the label a link: a pointing hand, the hover colour while the mouse is over
    // it, and the rest colour again once the mouse is over the bare surface of the window's area.
    void makeLink(const ClientArea *surface, const QColor &hover, const QColor &rest);

signals:
    void clicked();
    void mouseMoved();

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fitToCaption();
};

} // namespace tk
