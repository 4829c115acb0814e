// panel.h: raised panels: a plain bevel that holds or parts other controls, and the clickable cell with a caption.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QColor>

namespace tk {

// Cannot be clicked. A reader finds it in the role it is made with: a grouping named by
// its window, or a separator.
class Bevel : public QWidget
{
    Q_OBJECT

public:
    Bevel(QWidget *parent, const QRect &geometry, QAccessible::Role role);

    QAccessible::Role role() const { return role_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAccessible::Role role_;
};

// A click is a press and a release inside the panel, as Qt's buttons have it, but a
// disabled panel gets neither and the second half of a double click on this panel is no
// second click. A reader finds a button that its window names.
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

    // The keyboard's place among panels that take no focus themselves: drawn as the
    // style draws a focus, and told to a reader as the focus moving here.
    bool cursorShown() const { return cursorShown_; }
    void setCursorShown(bool shown);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    QColor captionColour_;
    bool cursorShown_ = false;
};

} // namespace tk
