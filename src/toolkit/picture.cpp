// picture.cpp: an image control that shows a small picture unscaled from its top-left corner.
// SPDX-License-Identifier: MIT
#include "toolkit/picture.h"

namespace tk {

Picture::Picture(QWidget *parent, const QRect &geometry, const QPixmap &pixmap)
    : QLabel(parent)
{
    setGeometry(geometry);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
    setPixmap(pixmap);
}

} // namespace tk
