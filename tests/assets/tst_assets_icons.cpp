// Checks the committed About icon and program icon files.
// SPDX-License-Identifier: MIT
#include "assetlayout.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QtEndian>
#include <QtTest>

using namespace zenkolky::assets;

namespace {

// ZENKOLKY_ASSET_DIR must be a macro that expands to a string literal, since it initialises a char
// array. The tests therefore read one fixed directory, whatever the working directory is.
inline constexpr char kAssetDir[] = ZENKOLKY_ASSET_DIR;

// A 4-bit pixel can only index entries 0 to 15. decodeIco4() also takes this number as the length
// of the .ico palette when it works out where the pixel rows start.
constexpr int kMaxColours = 16;
// Sizes in bytes of the structures at the head of an .ico. With one entry the image header starts
// at 6 + 16 = 22, and 22 + 40 = 62 bytes is the least that decodeIco4() and icoHeaders() accept.
constexpr quint32 kIconDirSize = 6;
constexpr quint32 kIconDirEntrySize = 16;
constexpr quint32 kInfoHeaderSize = 40;

// The directory is taken as UTF-8, but the name goes through QLatin1String, so asset names have to
// stay within Latin-1.
QString assetPath(const char *name)
{
    return QString::fromUtf8(kAssetDir) + QLatin1Char('/') + QLatin1String(name);
}

// A missing or undecodable file gives a null QImage and no other sign of trouble, so tests check
// isNull() to tell that apart from a wrong picture.
QImage loadAsset(const char *name)
{
    return QImage(assetPath(name));
}

// Counts the colours that pixels really use, not palette entries. On an indexed image pixel() goes
// through the colour table, so unused entries are left out and two entries of equal colour count
// once. That is why the tests check colorCount() as well. A null image gives 0.
int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    }
    return int(colours.size());
}

// The whole value is compared, alpha included, so a half-transparent pixel with the same RGB as
// the ink does not pass.
bool isBlack(QRgb pixel)
{
    return pixel == kIconInk;
}

// Only alpha is looked at; a clear pixel may carry any RGB value.
bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

int countInRect(const QImage &image, const QRect &area, QRgb colour)
{
    // Clipping lets callers pass an area that hangs over the edge, as the checks of the bottom
    // lettering do with a full icon height starting below the knot. right() and bottom() of a
    // QRect are the last pixels inside it, hence the <= in the loops. If nothing overlaps, the
    // loops do not run and the answer is 0.
    const QRect rect = area & image.rect();
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// Reads past the end answer 0, so a cut or lying file fails a comparison instead of
// reading memory that is not its own.
quint16 le16(const QByteArray &bytes, qsizetype at)
{
    // The last offset that can be read is size - 2: in a 62-byte file 60 is read and 61 answers 0.
    if (at < 0 || at + 2 > bytes.size())
        return 0;
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 le32(const QByteArray &bytes, qsizetype at)
{
    if (at < 0 || at + 4 > bytes.size())
        return 0;
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Decodes the one 4-bit image of our .ico; empty on any inconsistency so
// that a broken file fails the comparison loudly.
QImage decodeIco4(const QByteArray &ico, QString *error)
{
    // Stores the reason and hands back a null image, so a caller tests isNull() first and prints
    // the text only on failure.
    auto fail = [error](const QString &why) {
        *error = why;
        return QImage();
    };
    if (ico.size() < qsizetype(kIconDirSize + kIconDirEntrySize + kInfoHeaderSize))
        return fail(QStringLiteral("file too short"));
    // The image offset is the last field of the 16-byte directory entry: 6 bytes of file header
    // plus 12 into the entry.
    const quint32 offset = le32(ico, 18);
    const int width = le32(ico, offset + 4);
    // The height in an icon's bitmap header covers the colour rows and the mask rows together, so
    // a 32-pixel icon says 64 here.
    const int height = int(le32(ico, offset + 8)) / 2;
    const quint32 paletteAt = offset + kInfoHeaderSize;
    // Palette entries take 4 bytes each. With the header at 22 the palette starts at 62 and the
    // colour rows at 62 + 64 = 126.
    const quint32 xorAt = paletteAt + kMaxColours * 4;
    // Rows are padded to whole 4-byte units. At width 32 the colour row is (128 + 31) / 32 * 4 =
    // 16 bytes and the mask row (32 + 31) / 32 * 4 = 4 bytes.
    const int xorStride = (width * 4 + 31) / 32 * 4;
    const int andStride = (width + 31) / 32 * 4;
    const quint32 andAt = xorAt + quint32(xorStride * height);
    // The mask comes last in the layout, so its end is what is held against the file size. For a
    // 32 x 32 icon that is 126 + 512 + 128 = 766. Equality passes, as the mask may close the file.
    if (andAt + quint32(andStride * height) > quint32(ico.size()))
        return fail(QStringLiteral("bitmaps run past the end of the file"));

    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const int row = height - 1 - y; // bottom-up
        for (int x = 0; x < width; ++x) {
            const quint8 packed = quint8(ico[xorAt + row * xorStride + x / 2]);
            // Two pixels share a byte, the left one in the high half: x = 4 takes the high nibble
            // of byte 2 and x = 5 the low nibble of the same byte.
            const int index = x % 2 == 0 ? packed >> 4 : packed & 0x0F;
            const quint32 entry = paletteAt + quint32(index * 4);
            // Palette entries are stored blue, green, red and a spare byte, so red is read at +2.
            // qRgb() makes the colour opaque; clear pixels come from the mask alone.
            const QRgb colour = qRgb(quint8(ico[entry + 2]), quint8(ico[entry + 1]), quint8(ico[entry]));
            // A set mask bit means transparent, with the leftmost pixel in the top bit: x = 10
            // tests byte 1 against 0x80 >> 2 = 0x20.
            const bool masked = quint8(ico[andAt + row * andStride + x / 8]) & (0x80 >> (x % 8));
            image.setPixel(x, y, masked ? qRgba(0, 0, 0, 0) : colour);
        }
    }
    return image;
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. There are no members: each test loads its own files, so any of
// them can be run alone. Format checks look at the image as loaded, while drawing checks mostly
// work on an ARGB32 copy, where pixel values compare directly with the layout's colours.
class TestAssetsIcons : public QObject
{
    Q_OBJECT

private slots:
    void aboutIconFormat();
    void aboutIconDrawing();
    void programIconDrawing();
    void programIcon48Drawing();
    void icoHeaders();
    void icoPixelsMatchPng();
    void scaledPngs_data();
    void scaledPngs();
    void themeIcons_data();
    void themeIcons();
};

void TestAssetsIcons::aboutIconFormat()
{
    const QImage icon = loadAsset(kAboutIconFile);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
    // The format and the table have to be read before any conversion, because an ARGB32 copy has
    // neither palette nor indexed format.
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= kMaxColours);
    QVERIFY(distinctColours(icon) <= kMaxColours);
    const QList<QRgb> table = icon.colorTable();
    // An indexed image can only show clear pixels through a palette entry with alpha 0. Where
    // those pixels lie is left to aboutIconDrawing().
    QVERIFY(std::any_of(table.begin(), table.end(), [](QRgb c) { return qAlpha(c) == 0; }));
}

void TestAssetsIcons::aboutIconDrawing()
{
    const QImage icon = loadAsset(kAboutIconFile).convertToFormat(QImage::Format_ARGB32);
    // Converting a null image gives a null image again, so testing after the conversion still
    // catches a missing file.
    QVERIFY(!icon.isNull());
    QVERIFY(isTransparent(icon.pixel(0, 0)));
    QVERIFY(isTransparent(icon.pixel(kIconSize - 1, kIconSize - 1)));

    int dots = 0;
    for (int y = 0; y < kIconSize; ++y) {
        for (int x = 0; x < kIconSize; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            QVERIFY2(isTransparent(pixel) || isBlack(pixel),
                     qPrintable(QStringLiteral("(%1, %2) is neither clear nor black").arg(x).arg(y)));
            // Outside the knot, ink is exactly the dotted diagonal.
            const bool nearKnot = kKnotRect.adjusted(-1, -1, 1, 1).contains(x, y);
            // The knot's box and a one-pixel margin round it are exempt from the dot pattern, but
            // the clear-or-black test above has already been applied to them.
            if (nearKnot)
                continue;
            if (isDiagonalDot(x, y)) {
                QVERIFY2(isBlack(pixel), qPrintable(QStringLiteral("dot (%1, %2) missing").arg(x).arg(y)));
                ++dots;
            } else {
                QVERIFY2(isTransparent(pixel), qPrintable(QStringLiteral("stray ink at (%1, %2)").arg(x).arg(y)));
            }
        }
    }
    // A missing dot has already failed in the loop, so this guards the pattern itself: if
    // isDiagonalDot() named hardly any pixels, the loop would pass on an almost empty picture.
    QVERIFY(dots >= 10);
    QVERIFY(isBlack(icon.pixel(0, kIconSize - 1)));

    // The knot: a closed figure of thin strands, so a good share of its box
    // is inked but far from all of it, and it reaches all four sides.
    const int knotInk = countInRect(icon, kKnotRect, kIconInk);
    QVERIFY2(knotInk >= 25 && knotInk <= 60, qPrintable(QString::number(knotInk)));
    // The four strips are one pixel thick and lie just inside the box, so a knot that shrank or
    // shifted by a single pixel leaves at least one of them without ink.
    QVERIFY(countInRect(icon, QRect(kKnotRect.left(), kKnotRect.top(), kKnotSize, 1), kIconInk) > 0);
    QVERIFY(countInRect(icon, QRect(kKnotRect.left(), kKnotRect.bottom(), kKnotSize, 1), kIconInk) > 0);
    QVERIFY(countInRect(icon, QRect(kKnotRect.left(), kKnotRect.top(), 1, kKnotSize), kIconInk) > 0);
    QVERIFY(countInRect(icon, QRect(kKnotRect.right(), kKnotRect.top(), 1, kKnotSize), kIconInk) > 0);
    // The diagonal really passes through the knot's box.
    QVERIFY(kKnotRect.contains(kIconSize / 2 - 1, kIconSize / 2));
}

void TestAssetsIcons::programIconDrawing()
{
    const QImage icon = loadAsset(kProgramPng32File);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(kIconSize, kIconSize));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    QVERIFY(icon.colorCount() <= kMaxColours);
    QVERIFY(distinctColours(icon) <= kMaxColours);

    // The palette limits above were checked on the stored image; from here on only colours matter.
    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(argb.pixel(0, 0), kLogoGround);
    QCOMPARE(argb.pixel(kIconSize - 1, kIconSize - 1), kLogoGround);
    // "Orv" at the upper left, "Software CZ" along the bottom.
    QVERIFY(countInRect(argb, QRect(0, 0, kIconSize / 2, kKnotRect.top()), kLogoLetters) >= 20);
    QVERIFY(countInRect(argb, QRect(0, kKnotRect.bottom() + 1, kIconSize, kIconSize), kLogoLetters) >= 30);
    // The lettering has to stay out of the knot's box entirely, or it would cover strands.
    QCOMPARE(countInRect(argb, kKnotRect, kLogoLetters), 0);
    QVERIFY(countInRect(argb, kKnotRect, kIconInk) >= 25);

    // The diagonal is dotted, never solid, and shows at both ends.
    int dots = 0;
    // Only pixels on the diagonal are visited, from (0, 31) up to (31, 0) on a 32 grid. Ink
    // elsewhere outside the knot is not examined here, unlike in aboutIconDrawing().
    for (int x = 0; x < kIconSize; ++x) {
        const int y = kIconSize - 1 - x;
        if (kKnotRect.contains(x, y))
            continue;
        // The two cases differ in strictness: ink in a gap fails at once, while a dot that is not
        // ink only lowers the count, which must still reach the minimum below.
        if (isDiagonalDot(x, y))
            dots += argb.pixel(x, y) == kIconInk ? 1 : 0;
        else
            QVERIFY2(argb.pixel(x, y) != kIconInk, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
    QVERIFY(dots >= 6);
    QCOMPARE(argb.pixel(0, kIconSize - 1), kIconInk);
    QCOMPARE(argb.pixel(kIconSize - 2, 1), kIconInk);
}

void TestAssetsIcons::programIcon48Drawing()
{
    const QImage icon = loadAsset(kProgramPng48File);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(kIcon48Size, kIcon48Size));
    QCOMPARE(icon.format(), QImage::Format_Indexed8);
    // Lists compare entry by entry, so the same colours in another order would fail too: both
    // icons must share one palette, index for index.
    QCOMPARE(icon.colorTable(), loadAsset(kProgramPng32File).colorTable());
    QVERIFY(distinctColours(icon) <= kMaxColours);

    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    const QImage small = loadAsset(kProgramPng32File).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(argb.pixel(0, 0), kLogoGround);
    QCOMPARE(argb.pixel(kIcon48Size - 1, kIcon48Size - 1), kLogoGround);

    // "Orv" is the 32 one's at twice the size: every 2 x 2 block of the top-left corner is
    // one pixel of the small icon's letters.
    const QRect letters(0, 0, kIconSize / 2, kKnotRect.top() - 2);
    // Makes sure there are letters to compare; two blank corners would match each other just as
    // well.
    QVERIFY(countInRect(small, letters, kLogoLetters) >= 20);
    // Walks the large icon and divides down, so (5, 3) looks at (2, 1) of the small one when the
    // scale is 2. Only letter against non-letter is compared; which other colour a pixel has does
    // not matter here.
    for (int y = 0; y < letters.height() * kIcon48Scale; ++y) {
        for (int x = 0; x < letters.width() * kIcon48Scale; ++x) {
            const bool big = argb.pixel(x, y) == kLogoLetters;
            const bool little = small.pixel(x / kIcon48Scale, y / kIcon48Scale) == kLogoLetters;
            QVERIFY2(big == little, qPrintable(QStringLiteral("letter pixel (%1, %2)").arg(x).arg(y)));
        }
    }

    // The knot likewise, apart from the pixels either diagonal passes through.
    int knotInk = 0;
    // x and y are offsets within the large box, not image positions. Dividing them as plain ints
    // drops the remainder, so offsets 2 and 3 both lead to 1 in the small box at scale 2.
    for (int y = 0; y < kKnot48Rect.height(); ++y) {
        for (int x = 0; x < kKnot48Rect.width(); ++x) {
            const QPoint at = kKnot48Rect.topLeft() + QPoint(x, y);
            // QPoint / int rounds; whole pixels need the quotient.
            const QPoint from = kKnotRect.topLeft() + QPoint(x / kIcon48Scale, y / kIcon48Scale);
            // Each icon has its diagonal dotted on its own grid, so an enlarged dot does not line
            // up with a dot of the large icon. A pixel where either one has a dot says nothing
            // about the knot and is left out.
            if (isDiagonalDot(at.x(), at.y(), kIcon48Size) || isDiagonalDot(from.x(), from.y()))
                continue;
            const bool inked = argb.pixel(at) == kIconInk;
            QVERIFY2(inked == (small.pixel(from) == kIconInk),
                     qPrintable(QStringLiteral("knot pixel (%1, %2)").arg(at.x()).arg(at.y())));
            knotInk += inked ? 1 : 0;
        }
    }
    // The least ink asked of the small knot, times four because each of its pixels becomes a 2 x 2
    // block: 100 pixels. It also shows that the skipping above left enough to compare.
    QVERIFY(knotInk >= 25 * kIcon48Scale * kIcon48Scale);

    // The small lettering at its own size along the bottom, and the diagonal dotted one
    // pixel wide, reaching both corners.
    QVERIFY(countInRect(argb, QRect(0, kKnot48Rect.bottom() + 1, kIcon48Size, kIcon48Size), kLogoLetters) >= 30);
    int dots = 0;
    // The same walk as for the small icon, now on the line x + y = 47. The size must be passed to
    // isDiagonalDot(), since the dots follow the 48 grid here.
    for (int x = 0; x < kIcon48Size; ++x) {
        const int y = kIcon48Size - 1 - x;
        if (kKnot48Rect.contains(x, y))
            continue;
        if (isDiagonalDot(x, y, kIcon48Size))
            dots += argb.pixel(x, y) == kIconInk ? 1 : 0;
        else
            QVERIFY2(argb.pixel(x, y) != kIconInk, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
    }
    QVERIFY(dots >= 10);
    QCOMPARE(argb.pixel(0, kIcon48Size - 1), kIconInk);
    QCOMPARE(argb.pixel(kIcon48Size - 2, 1), kIconInk);
}

void TestAssetsIcons::icoHeaders()
{
    QFile file(assetPath(kProgramIcoFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray ico = file.readAll();
    // Bytes 6 to 8 are indexed directly below, without the range test that le16() and le32() make,
    // so the length has to be settled first.
    QVERIFY(ico.size() >= qsizetype(kIconDirSize + kIconDirEntrySize + kInfoHeaderSize));

    QCOMPARE(le16(ico, 0), quint16(0));
    QCOMPARE(le16(ico, 2), quint16(1)); // icon
    QCOMPARE(le16(ico, 4), quint16(1)); // one image
    // Width, height and colour count are single bytes in the directory entry; the plane count and
    // bits per pixel after them are 16-bit fields.
    QCOMPARE(quint8(ico[6]), quint8(kIconSize));
    QCOMPARE(quint8(ico[7]), quint8(kIconSize));
    QCOMPARE(quint8(ico[8]), quint8(16));
    QCOMPARE(le16(ico, 10), quint16(1));
    QCOMPARE(le16(ico, 12), quint16(4));
    const quint32 bytesInRes = le32(ico, 14);
    const quint32 offset = le32(ico, 18);
    QCOMPARE(offset, kIconDirSize + kIconDirEntrySize);
    // The image data must end exactly where the file does, so neither a cut file nor stray bytes
    // at the end get through.
    QCOMPARE(quint32(ico.size()), offset + bytesInRes);

    QCOMPARE(le32(ico, offset), kInfoHeaderSize);
    QCOMPARE(le32(ico, offset + 4), quint32(kIconSize));
    // Twice the visible height, since the mask rows are counted in; decodeIco4() halves it again.
    QCOMPARE(le32(ico, offset + 8), quint32(kIconSize * 2));
    QCOMPARE(le16(ico, offset + 12), quint16(1));
    QCOMPARE(le16(ico, offset + 14), quint16(4));
    QCOMPARE(le32(ico, offset + 16), quint32(0)); // uncompressed
    // Header, 16-entry palette, 4-bit XOR rows and 1-bit AND rows, each
    // row padded to 4 bytes.
    constexpr quint32 kXorRow = (kIconSize * 4 + 31) / 32 * 4;
    constexpr quint32 kAndRow = (kIconSize + 31) / 32 * 4;
    // For a 32-pixel icon this is 40 + 64 + (16 + 4) * 32 = 744 bytes, or 766 for the file with
    // the 22 bytes in front.
    QCOMPARE(bytesInRes, kInfoHeaderSize + 16 * 4 + (kXorRow + kAndRow) * kIconSize);
}

void TestAssetsIcons::icoPixelsMatchPng()
{
    QFile file(assetPath(kProgramIcoFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    // Decoding by hand first ties the bytes to the PNG without relying on Qt's reader; that reader
    // is then held to the same picture further down.
    const QImage fromIco = decodeIco4(file.readAll(), &error);
    QVERIFY2(!fromIco.isNull(), qPrintable(error));
    const QImage png = loadAsset(kProgramPng32File).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fromIco.size(), png.size());
    for (int y = 0; y < png.height(); ++y) {
        for (int x = 0; x < png.width(); ++x) {
            if (fromIco.pixel(x, y) != png.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) differs").arg(x).arg(y)));
        }
    }

    // Qt's own reader must agree, as that is what the game will use.
    QImageReader reader(assetPath(kProgramIcoFile), "ico");
    // A failed read gives a null image, which stays null through the conversion, so the next line
    // can report the reader's own reason. This part needs Qt's ICO image plugin at run time.
    const QImage viaQt = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!viaQt.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(viaQt, png);
}

// The factor is measured against the 32-pixel PNG: 64 / 32 = 2 and 128 / 32 = 4.
void TestAssetsIcons::scaledPngs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("factor");
    QTest::newRow("64") << QString::fromLatin1(kProgramPng64File) << 2;
    QTest::newRow("128") << QString::fromLatin1(kProgramPng128File) << 4;
}

void TestAssetsIcons::scaledPngs()
{
    QFETCH(QString, name);
    QFETCH(int, factor);
    const QImage small = loadAsset(kProgramPng32File);
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // while loadAsset() uses it.
    const QImage large = loadAsset(name.toLatin1().constData());
    QVERIFY(!small.isNull());
    QVERIFY(!large.isNull());
    // Has to come before the loop, since it keeps x / factor and y / factor inside the small
    // image.
    QCOMPARE(large.size(), small.size() * factor);
    QVERIFY(large.colorCount() <= kMaxColours);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            // Plain enlargement without smoothing: with factor 4 the pixels 4 to 7 across and 0 to
            // 3 down must all equal small pixel (1, 0).
            if (large.pixel(x, y) != small.pixel(x / factor, y / factor))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is not its block's colour").arg(x).arg(y)));
        }
    }
}

void TestAssetsIcons::themeIcons_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("logo"); // the window icon whose picture it shows, or none below 32
    for (int size : kThemeIconSizes) {
        // The 48 icon has a drawing of its own; any other size from 32 up is compared with the 32
        // one, so it must be a whole multiple of it.
        const char *logo = size < kIconSize ? "" : size == kIcon48Size ? kProgramPng48File : kProgramPng32File;
        QTest::addRow("%d", size) << size << QString::fromLatin1(logo);
    }
}

void TestAssetsIcons::themeIcons()
{
    QFETCH(int, size);
    QFETCH(QString, logo);
    const QImage icon = QImage(QString::fromUtf8(kAssetDir) + QLatin1Char('/') + themeIconFile(size))
                            .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(size, size));

    // Clear in the corners, opaque in the middle, and a closed grey edge between: every
    // opaque pixel beside a clear one (or the image's border) is edge, and no other is.
    const auto clear = [&icon](int x, int y) { return !icon.valid(x, y) || qAlpha(icon.pixel(x, y)) == 0; };
    QVERIFY(clear(0, 0) && clear(size - 1, 0) && clear(0, size - 1) && clear(size - 1, size - 1));
    QVERIFY(!clear(size / 2, size / 2));
    // The card must touch the top and left borders at their midpoints, so it fills the image
    // instead of floating inside it.
    QVERIFY(!clear(size / 2, 0) && !clear(0, size / 2));
    const QImage window = logo.isEmpty() ? QImage() : loadAsset(logo.toLatin1().constData()).convertToFormat(QImage::Format_ARGB32);
    // A 128 icon shown from the 32 logo gives 4, and 48 from its own logo gives 1. Without a logo
    // it stays 1, which leaves the pixel minimums below unscaled.
    const int factor = window.isNull() ? 1 : size / window.width();
    int letters = 0;
    int ink = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (clear(x, y))
                continue;
            const QRgb pixel = icon.pixel(x, y);
            // Only the four direct neighbours count. A pixel that meets a clear one just at a
            // corner is not rim and must not have the edge colour.
            const bool rim = clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1);
            QVERIFY2(rim == (pixel == kCardEdge), qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            QVERIFY2(rim || pixel == kLogoGround || pixel == kLogoLetters || pixel == kIconInk,
                     qPrintable(QStringLiteral("(%1, %2) has a colour of its own").arg(x).arg(y)));
            // From 32 up, the card is the window's logo, whole pixels enlarged.
            if (!rim && !window.isNull())
                QVERIFY2(pixel == window.pixel(x / factor, y / factor),
                         qPrintable(QStringLiteral("(%1, %2) is not the logo's").arg(x).arg(y)));
            letters += pixel == kLogoLetters ? 1 : 0;
            ink += pixel == kIconInk ? 1 : 0;
        }
    }
    // The knot reads at every size; "Orv" from 22 up, and 16 is the knot on the diagonal alone.
    QVERIFY2(ink >= 25 * factor * factor, qPrintable(QString::number(ink)));
    // The minimums grow with the area, as each logo pixel turns into factor * factor pixels: at
    // factor 4 that is 20 * 16 = 320 letter pixels.
    if (size == 16)
        QCOMPARE(letters, 0);
    else
        QVERIFY2(letters >= 20 * factor * factor, qPrintable(QString::number(letters)));
    // Sizes with an entry here must have their ink inside the given box, not merely somewhere on
    // the card. A size without an entry passes through untouched.
    for (const SmallThemeKnot &knot : kSmallThemeKnots) {
        if (knot.size == size)
            QVERIFY(countInRect(icon, knot.rect, kIconInk) >= 25);
    }
}

// The tests only need QImage and files, so a core application without a display is enough. The
// .moc has to be included below because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestAssetsIcons)
#include "tst_assets_icons.moc"
