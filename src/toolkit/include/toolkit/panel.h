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

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString caption_;
    QColor captionColour_;
};

} // namespace tk
