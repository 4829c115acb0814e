// Writes a single-image, 16-colour Windows .ico file.
// SPDX-License-Identifier: MIT
#include "icowriter.h"

#include <QtEndian>

namespace zenkolky::assets {
namespace {

// Four bits per pixel can address 16 entries. The table is written in full even when the image has
// fewer colours, so the sizes below don't depend on the colour count.
constexpr int kPaletteEntries = 16;
constexpr int kBitsPerPixel = 4;
constexpr int kMaxSide = 256;
// These three sizes must match the bytes the put calls in encodeIco4 really write. They feed the
// stored bitmap size and offset, so a field added to a header has to be counted here too.
constexpr quint32 kIconDirSize = 6;
constexpr quint32 kIconDirEntrySize = 16;
constexpr quint32 kInfoHeaderSize = 40;

void putU8(QByteArray &out, quint8 value)
{
    out.append(char(value));
}

void putU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

void putU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof bytes);
}

// DIB rows are padded to whole 32-bit words.
int rowStride(int width, int bitsPerPixel)
{
    // Adding 31 before the whole division rounds up. A width of 17 at 4 bits is 68 bits: (68 + 31)
    // / 32 = 3 words, or 12 bytes.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

} // namespace

std::optional<QByteArray> encodeIco4(const QImage &image, QString *error)
{
    // Callers may pass a null error pointer; the message is then dropped and only nullopt reports
    // the failure.
    auto fail = [error](const QString &message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    if (image.format() != QImage::Format_Indexed8)
        return fail(QStringLiteral("icon image is not indexed"));
    if (image.colorCount() > kPaletteEntries)
        return fail(QStringLiteral("icon has %1 colours, at most %2 fit").arg(image.colorCount()).arg(kPaletteEntries));
    if (image.isNull() || image.width() > kMaxSide || image.height() > kMaxSide)
        return fail(QStringLiteral("icon size %1x%2 is out of range").arg(image.width()).arg(image.height()));
    // The whole table is checked, not the pixels, so a half-transparent entry is refused even if
    // no pixel uses it.
    const QList<QRgb> colours = image.colorTable();
    for (QRgb colour : colours) {
        if (qAlpha(colour) != 0 && qAlpha(colour) != 255)
            return fail(QStringLiteral("icon has a half-transparent colour; the mask is one bit"));
    }

    const int width = image.width();
    const int height = image.height();
    const int xorStride = rowStride(width, kBitsPerPixel);
    const int andStride = rowStride(width, 1);
    // For 32 x 32 the strides are 16 and 4, giving 40 + 64 + 20 * 32 = 744 bytes.
    const quint32 bitmapBytes = quint32(kInfoHeaderSize + kPaletteEntries * 4 + (xorStride + andStride) * height);

    QByteArray out;
    out.reserve(int(kIconDirSize + kIconDirEntrySize + bitmapBytes));

    // ICONDIR
    putU16(out, 0);
    putU16(out, 1); // icon, not cursor
    putU16(out, 1);
    // ICONDIRENTRY; 256 is stored as 0
    putU8(out, quint8(width == kMaxSide ? 0 : width));
    putU8(out, quint8(height == kMaxSide ? 0 : height));
    putU8(out, kPaletteEntries);
    putU8(out, 0);
    putU16(out, 1);
    putU16(out, kBitsPerPixel);
    putU32(out, bitmapBytes);
    // Offset of the bitmap from the start of the file, 6 + 16 = 22, as it directly follows the one
    // directory entry.
    putU32(out, kIconDirSize + kIconDirEntrySize);

    // BITMAPINFOHEADER; the height counts the XOR and AND bitmaps together.
    putU32(out, kInfoHeaderSize);
    putU32(out, quint32(width));
    putU32(out, quint32(height * 2));
    putU16(out, 1);
    putU16(out, kBitsPerPixel);
    putU32(out, 0); // BI_RGB
    putU32(out, quint32((xorStride + andStride) * height));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);

    // Transparent entries are written black: the mask clears those pixels
    // and XOR with black leaves the screen alone.
    for (int i = 0; i < kPaletteEntries; ++i) {
        // Entries past the end of the image's table are padded with black. Colours are stored blue
        // first, with a zero fourth byte.
        const QRgb colour = i < colours.size() && qAlpha(colours[i]) != 0 ? colours[i] : qRgb(0, 0, 0);
        putU8(out, quint8(qBlue(colour)));
        putU8(out, quint8(qGreen(colour)));
        putU8(out, quint8(qRed(colour)));
        putU8(out, 0);
    }

    auto transparent = [&](int x, int y) { return qAlpha(colours[image.pixelIndex(x, y)]) == 0; };

    // A positive height means the rows run bottom-up, so both bitmaps start with the last image
    // row.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(xorStride, '\0');
        for (int x = 0; x < width; ++x) {
            // A transparent pixel keeps its own entry, which was written black.
            const int index = image.pixelIndex(x, y);
            // The left pixel of each pair takes the high half of the byte: indexes 5 and 3 become
            // 0x53.
            row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(andStride, '\0');
        for (int x = 0; x < width; ++x) {
            if (transparent(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

} // namespace zenkolky::assets
