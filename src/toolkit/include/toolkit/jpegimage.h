// jpegimage.h: the image control that shows a JPEG picture, decoded by Qt's own JPEG support.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QWidget>

#include <optional>

namespace tk {

// The whole picture at full size, or a null image when the stream is not one complete
// JPEG picture: never half a picture.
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

private:
    QByteArray stream_;
    std::optional<QSize> pictureSize_;
    QImage picture_;
    bool decoded_ = false; // decoding was attempted
};

} // namespace tk
