// seedgen.cpp: writes the small valid and broken JPEG files the fuzzer starts from.
// SPDX-License-Identifier: MIT
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace {

// Small gradients are painted, encoded as JPEG in memory and saved into the directory given as the
// one argument. The baseline and progressive encodings are kept, because the broken files are cut
// from them. A failed encode comes back as an empty array, which save refuses; the chain of &&
// then skips the remaining files and the exit status is 1.
QImage gradient(QSize size, QImage::Format format)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // Dividing by the full size lets the 1 x 1 image work and keeps red and green under 255:
        // at width 16 the last column gives 15 * 255 / 16 = 239. Blue wraps: x 17, y 0 gives 272,
        // masked to 16.
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) * 16 & 0xff));
    }
    return image.convertToFormat(format);
}

QByteArray encode(const QImage &image, bool progressive, bool optimised, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.setOptimizedWrite(optimised);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot encode: %s\n", qPrintable(writer.errorString()));
        return {};
    }
    return buffer.data();
}

bool save(const QDir &dir, const char *name, const QByteArray &bytes)
{
    QFile file(dir.filePath(QString::fromLatin1(name)));
    // Emptiness is tested before open, which would truncate a file already there. A short write
    // counts as failure.
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s corpus-directory\n", argv[0]);
        return 2;
    }
    // The directory must exist already: opening a file in it does not create it.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QByteArray baseline = encode(gradient({16, 12}, QImage::Format_RGB32), false, false, 90);
    const QByteArray progressive = encode(gradient({24, 16}, QImage::Format_RGB32), true, false, 75);
    bool ok = save(dir, "baseline.jpg", baseline) && save(dir, "progressive.jpg", progressive)
              && save(dir, "grey.jpg", encode(gradient({16, 16}, QImage::Format_Grayscale8), false, false, 80))
              && save(dir, "tiny.jpg", encode(gradient({1, 1}, QImage::Format_RGB32), false, false, 50))
              // Not a multiple of the 16 x 16 block in either direction, with optimised Huffman tables.
              && save(dir, "odd-size.jpg", encode(gradient({17, 9}, QImage::Format_RGB32), false, true, 60));
    // Broken: scan data cut short, a header that stops inside a segment, no JPEG at all.
    ok = ok && save(dir, "broken-truncated.jpg", baseline.left(baseline.size() * 2 / 3))
         && save(dir, "broken-progressive.jpg", progressive.left(progressive.size() - 40))
         && save(dir, "broken-header.jpg", baseline.left(30))
         && save(dir, "broken-not-jpeg.bin", QByteArray("\x89PNG\r\n\x1a\n not a JPEG stream", 27));
    return ok ? 0 : 1;
}
