// picture.h: an image control that shows a small picture unscaled from its top-left corner.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace tk {

class Picture : public QLabel
{
    Q_OBJECT

public:
    Picture(QWidget *parent, const QRect &geometry, const QPixmap &pixmap);
};

} // namespace tk
