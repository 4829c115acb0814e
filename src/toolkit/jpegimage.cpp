// jpegimage.cpp: the image control that shows a JPEG picture, decoded by Qt's own JPEG support.
// SPDX-License-Identifier: MIT
#include "toolkit/jpegimage.h"

#include "clicktracker.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace tk {

namespace {

// Far above any picture of the game; a header that asks for more is refused before
// anything is allocated for it.
constexpr int kAllocationLimitMiB = 64;

// Hands a reader of the stream to use: the bytes themselves are shared, not copied.
template <typename Use>
auto readJpeg(const QByteArray &stream, Use use)
{
    QBuffer buffer;
    buffer.setData(stream);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAllocationLimit(kAllocationLimitMiB);
    return use(reader);
}

// The picture's size from the stream's header alone, or nothing when the header cannot
// be read or the picture would take more memory than a picture of the game may.
std::optional<QSize> readJpegSize(const QByteArray &stream)
{
    const QSize size = readJpeg(stream, [](QImageReader &reader) { return reader.size(); });
    if (!size.isValid() || size.isEmpty()
        || qint64(size.width()) * size.height() * 4 > qint64(kAllocationLimitMiB) * 1024 * 1024)
        return std::nullopt;
    return size;
}

} // namespace

QImage decodeJpeg(const QByteArray &stream)
{
    // libjpeg only warns about a stream cut short and fills the rest with grey; every
    // complete picture ends with the end-of-image marker.
    if (!stream.endsWith("\xFF\xD9"))
        return {};
    return readJpeg(stream, [](QImageReader &reader) { return reader.read(); });
}

JpegImage::JpegImage(QWidget *parent, const QRect &geometry)
    : QWidget(parent)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
    connect(new ClickTracker(this), &ClickTracker::clicked, this, &JpegImage::clicked);
}

bool JpegImage::setStream(const QByteArray &stream)
{
    stream_ = stream;
    pictureSize_ = readJpegSize(stream_);
    picture_ = QImage();
    decoded_ = false;
    update();
    return pictureSize_.has_value();
}

void JpegImage::paintEvent(QPaintEvent *)
{
    if (!decoded_) {
        // Marked first: a stream that fails is not decoded again on every paint.
        decoded_ = true;
        if (pictureSize_)
            picture_ = decodeJpeg(stream_);
    }
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

void JpegImage::hideEvent(QHideEvent *event)
{
    // A hidden control keeps only the stream: the decoded picture is what makes it heavy,
    // and a control shown again decodes it afresh.
    picture_ = QImage();
    decoded_ = false;
    QWidget::hideEvent(event);
}

} // namespace tk
