// fuzz_jpeg.cpp: libFuzzer target holding readJpegSize and decodeJpeg to their contract on any byte stream.
// SPDX-License-Identifier: MIT
#include "toolkit/jpegimage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Not copied: the sanitizer then sees a read one byte past the input as the overflow it is.
    const QByteArray stream = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QSize> header = tk::readJpegSize(stream);
    const QImage picture = tk::decodeJpeg(stream);
    if (picture.isNull())
        return 0;
    // A picture without a readable header, or of another size, or half decoded in another format.
    if (!header || picture.size() != *header || picture.format() != QImage::Format_RGB32) {
        std::fprintf(stderr, "contract broken: header %dx%d (%s), picture %dx%d format %d\n",
                     header ? header->width() : -1, header ? header->height() : -1, header ? "read" : "unread",
                     picture.width(), picture.height(), int(picture.format()));
        std::abort();
    }
    return 0;
}
