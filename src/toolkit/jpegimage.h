// jpegimage.h: JPEG decoding with libjpeg, and the image control that shows a JPEG picture.
// SPDX-License-Identifier: MIT
#pragma once

#include "clicktracker.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <optional>

namespace tk {

// Reads only the header of an in-memory JPEG stream and answers the picture's size,
// or nothing when libjpeg reports any error or warning.
std::optional<QSize> readJpegSize(const QByteArray &stream);

// Decodes the whole stream at full size with libjpeg's default settings into a colour
// image. Any error or warning (a truncated stream is only a warning to libjpeg) gives
// a null image: never half a picture, never an exit.
QImage decodeJpeg(const QByteArray &stream);

// Draws its picture unscaled from its top-left corner, clipped to its own size. The
// header is read when the stream is set; the picture is decoded on the first paint and
// kept while the control is on screen: a hidden window keeps only the stream. A stream
// that cannot be decoded leaves the control showing its background.
class JpegImage : public QWidget
{
    Q_OBJECT

public:
    JpegImage(QWidget *parent, const QRect &geometry);

    // Answers whether the header could be read.
    bool setStream(const QByteArray &stream);
    std::optional<QSize> pictureSize() const { return pictureSize_; }
    bool isDecoded() const { return decoded_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QByteArray stream_;
    std::optional<QSize> pictureSize_;
    QImage picture_;
    bool decoded_ = false; // decoding was attempted
    ClickTracker click_;
};

} // namespace tk
