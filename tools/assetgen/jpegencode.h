// Baseline JPEG encoding of the Winner picture through libjpeg.
// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <optional>

namespace zenkolky::assets {

inline constexpr std::size_t kJpegMessageCapacity = 200;

struct JpegEncodeRequest {
    const unsigned char *rgb; // packed 8-bit R, G, B
    int width;
    int height;
    std::size_t stride; // bytes from one row to the next
    int quality;        // 1..100
};

struct JpegEncodeResult {
    unsigned char *data; // malloc'd; the caller frees it with std::free()
    unsigned long size;
    char message[kJpegMessageCapacity];
};

// Plain C-style so that libjpeg's longjmp never skips a destructor. Returns
// false and fills result->message instead of letting libjpeg exit().
bool encodeJpegRgb(const JpegEncodeRequest *request, JpegEncodeResult *result);

std::optional<QByteArray> encodeJpeg(const QImage &image, int quality, QString *error);

} // namespace zenkolky::assets
