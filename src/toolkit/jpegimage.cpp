// jpegimage.cpp: JPEG decoding with libjpeg, and the image control that shows a JPEG picture.
// SPDX-License-Identifier: MIT
#include "jpegimage.h"

#include <QMouseEvent>
#include <QPainter>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace tk {

namespace {

// A hostile header may declare up to 65500x65500; refuse before allocating for it.
constexpr std::uint64_t MaxPixels = 64ULL * 1024 * 1024;
constexpr int RgbBytesPerPixel = 3;

// Everything below up to decodeRaw runs between setjmp and longjmp: plain C data only,
// no object with a destructor may live in these frames.

struct ErrorManager
{
    jpeg_error_mgr base; // first, so libjpeg's pointer to it is a pointer to us
    std::jmp_buf escape;
};

// A plain picture as libjpeg left it: rows of width * 3 bytes, malloc'd.
struct RawPicture
{
    unsigned char *pixels;
    JDIMENSION width;
    JDIMENSION height;
};

[[noreturn]] void escapeFromLibjpeg(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->escape, 1);
}

// libjpeg only warns about a truncated or corrupt stream and goes on with grey or garbage.
void failOnWarning(j_common_ptr cinfo, int msgLevel)
{
    if (msgLevel < 0)
        escapeFromLibjpeg(cinfo);
}

void printNothing(j_common_ptr) {}

void installErrorManager(jpeg_decompress_struct *cinfo, ErrorManager *errors)
{
    cinfo->err = jpeg_std_error(&errors->base);
    errors->base.error_exit = escapeFromLibjpeg;
    errors->base.emit_message = failOnWarning;
    errors->base.output_message = printNothing;
}

bool isSaneSize(JDIMENSION width, JDIMENSION height)
{
    return width > 0 && height > 0 && std::uint64_t(width) * height <= MaxPixels;
}

bool readHeaderRaw(const unsigned char *data, unsigned long size, JDIMENSION *width,
                   JDIMENSION *height)
{
    // Zeroed so that destroying after a failed create never frees garbage.
    jpeg_decompress_struct cinfo = {};
    ErrorManager errors;
    installErrorManager(&cinfo, &errors);
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    *width = cinfo.image_width;
    *height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// On success out->pixels belongs to the caller.
bool decodeRaw(const unsigned char *data, unsigned long size, RawPicture *out)
{
    jpeg_decompress_struct cinfo = {};
    ErrorManager errors;
    // volatile: it is assigned after setjmp and must be freed after a longjmp.
    unsigned char *volatile pixels = nullptr;
    installErrorManager(&cinfo, &errors);
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&cinfo);
        std::free(pixels);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    if (!isSaneSize(cinfo.image_width, cinfo.image_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != RgbBytesPerPixel
        || !isSaneSize(cinfo.output_width, cinfo.output_height)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    const std::size_t stride = std::size_t(cinfo.output_width) * RgbBytesPerPixel;
    pixels = static_cast<unsigned char *>(std::malloc(stride * cinfo.output_height));
    if (!pixels) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + std::size_t(cinfo.output_scanline) * stride;
        // The memory source never suspends, so no rows means no progress ever.
        if (jpeg_read_scanlines(&cinfo, &row, 1) == 0) {
            jpeg_destroy_decompress(&cinfo);
            std::free(pixels);
            return false;
        }
    }
    // Reads up to EOI, so a stream cut after the last scan line still fails here.
    jpeg_finish_decompress(&cinfo);
    out->pixels = pixels;
    out->width = cinfo.output_width;
    out->height = cinfo.output_height;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

QImage wrapRaw(const RawPicture &raw)
{
    const int width = int(raw.width);
    const int height = int(raw.height);
    const qsizetype stride = qsizetype(width) * RgbBytesPerPixel;
    QImage rgb(width, height, QImage::Format_RGB888);
    if (rgb.isNull())
        return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(rgb.scanLine(y), raw.pixels + y * stride, std::size_t(stride));
    return rgb.convertToFormat(QImage::Format_RGB32);
}

const unsigned char *bytesOf(const QByteArray &stream)
{
    return reinterpret_cast<const unsigned char *>(stream.constData());
}

} // namespace

std::optional<QSize> readJpegSize(const QByteArray &stream)
{
    // libjpeg refuses an empty source with an error of its own; do not even ask it.
    if (stream.isEmpty())
        return std::nullopt;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    if (!readHeaderRaw(bytesOf(stream), static_cast<unsigned long>(stream.size()), &width,
                       &height)
        || !isSaneSize(width, height))
        return std::nullopt;
    return QSize(int(width), int(height));
}

QImage decodeJpeg(const QByteArray &stream)
{
    if (stream.isEmpty())
        return {};
    RawPicture raw = {};
    if (!decodeRaw(bytesOf(stream), static_cast<unsigned long>(stream.size()), &raw))
        return {};
    QImage picture = wrapRaw(raw);
    std::free(raw.pixels);
    return picture;
}

JpegImage::JpegImage(QWidget *parent, const QRect &geometry)
    : QWidget(parent)
{
    setGeometry(geometry);
    setFocusPolicy(Qt::NoFocus);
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

void JpegImage::mousePressEvent(QMouseEvent *event)
{
    click_.press(event);
    event->accept();
}

void JpegImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (click_.release(event, rect()))
        emit clicked();
}

void JpegImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    click_.doubleClick(event);
    event->accept();
}

} // namespace tk
