// test_jpeg.cpp: tests of the libjpeg decoder and of the control that shows a JPEG picture.
// SPDX-License-Identifier: MIT
#include "toolkit/jpegimage.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cstdlib>

using tk::JpegImage;

namespace {

// The game's picture and the control that shows it are not the same size.
const QSize PictureSize(370, 316);
// One column narrower and three rows lower than the picture, so an unscaled picture loses its
// right and bottom edge.
const QRect ControlGeometry(0, 0, 369, 313);

constexpr int WriterQuality = 95;
// Per channel; JPEG is lossy even at high quality, most of all in chroma.
constexpr int ColourTolerance = 24;

constexpr uchar MarkerPrefix = 0xFF;
constexpr uchar Sof0 = 0xC0;
constexpr uchar Sof2 = 0xC2;
constexpr uchar Dht = 0xC4;
constexpr uchar Dqt = 0xDB;
constexpr uchar Sos = 0xDA;

// Offsets of the first marker of each kind, of the byte that follows the first scan
// header, and what the frame header says.
struct Layout
{
    // All offsets point to the 0xFF byte of the marker, and -1 means that the marker was not
    // found.
    qsizetype dqt = -1;
    qsizetype sof = -1;
    qsizetype dht = -1;
    qsizetype sos = -1;
    qsizetype scanStart = -1;
    uchar sofMarker = 0;
    int components = 0;
};

// Steps from segment to segment up to the first scan, whose data carries no length to step over.
// It is meant for streams from encode(), as the frame header is read without a check that it is
// complete.
Layout layoutOf(const QByteArray &stream)
{
    Layout layout;
    qsizetype pos = 2; // after SOI
    while (pos + 4 <= stream.size() && uchar(stream[pos]) == MarkerPrefix) {
        const uchar marker = uchar(stream[pos + 1]);
        // Big-endian, and counting its own two bytes but not the marker. A segment at 2 with
        // length 16 is therefore followed by one at 2 + 2 + 16 = 20.
        const int length = (uchar(stream[pos + 2]) << 8) | uchar(stream[pos + 3]);
        if (marker == Dqt && layout.dqt < 0) {
            layout.dqt = pos;
        } else if ((marker == Sof0 || marker == Sof2) && layout.sof < 0) {
            layout.sof = pos;
            layout.sofMarker = marker;
            // The component count follows the marker (2), length (2), precision (1), height (2)
            // and width (2).
            layout.components = uchar(stream[pos + 9]);
        } else if (marker == Dht && layout.dht < 0) {
            layout.dht = pos;
        } else if (marker == Sos) {
            layout.sos = pos;
            layout.scanStart = pos + 2 + length;
            break;
        }
        pos += 2 + length;
    }
    return layout;
}

// Gives an empty array if the writer fails, so a missing JPEG plugin shows up as an empty stream.
QByteArray encode(const QImage &image, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(WriterQuality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        return {};
    return bytes;
}

// Paints in RGB32 and converts at the end, so other formats show the same picture. The right and
// lower parts take the odd pixel: width 9 splits into 4 and 5, and a 1x1 picture is all lower
// right. Together the four cover every pixel, which matters because a new QImage is not
// initialised.
QImage quadrants(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, QImage::Format_RGB32);
    const int halfW = size.width() / 2;
    const int halfH = size.height() / 2;
    QPainter painter(&image);
    painter.fillRect(0, 0, halfW, halfH, QColor(220, 30, 30));
    painter.fillRect(halfW, 0, size.width() - halfW, halfH, QColor(30, 200, 60));
    painter.fillRect(0, halfH, halfW, size.height() - halfH, QColor(40, 60, 210));
    painter.fillRect(halfW, halfH, size.width() - halfW, size.height() - halfH,
                     QColor(230, 210, 40));
    painter.end();
    return image.convertToFormat(format);
}

// Differs from pixel to pixel, so any shift or scaling shows.
QImage textured(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 9) & 0xFF, (y * 7) & 0xFF, ((x + y) * 5) & 0xFF));
    return image;
}

QByteArray goodStream()
{
    return encode(quadrants(PictureSize));
}

// The largest difference in any one channel, not a sum: (220,30,30) against (210,35,30) gives 10.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Near every corner of the picture and inside every quadrant, away from colour edges.
QList<QPoint> probePoints(QSize size)
{
    const int w = size.width();
    const int h = size.height();
    // For 370x316 the outer points lie at x 6 and 363 and y 6 and 309, the inner ones at x 92 and
    // 277 and y 79 and 237. The colours meet at x 185 and y 158, where chroma may blur.
    constexpr int Inset = 6;
    return {QPoint(Inset, Inset),         QPoint(w - 1 - Inset, Inset),
            QPoint(Inset, h - 1 - Inset), QPoint(w - 1 - Inset, h - 1 - Inset),
            QPoint(w / 4, h / 4),         QPoint(3 * w / 4, h / 4),
            QPoint(w / 4, 3 * h / 4),     QPoint(3 * w / 4, 3 * h / 4)};
}

// Works on its own copy, so one good stream can serve many rows. Bit 0 is the lowest.
QByteArray withBitFlipped(QByteArray stream, qsizetype pos, int bit)
{
    stream[pos] = char(uchar(stream[pos]) ^ (1 << bit));
    return stream;
}

// Changes only the size in the frame header, height before width and high byte first: 9000 is
// stored as 0x23 0x28. The picture data stays that of the original size.
QByteArray withFrameSize(QByteArray stream, int width, int height)
{
    const qsizetype sof = layoutOf(stream).sof;
    stream[sof + 5] = char(height >> 8);
    stream[sof + 6] = char(height & 0xFF);
    stream[sof + 7] = char(width >> 8);
    stream[sof + 8] = char(width & 0xFF);
    return stream;
}

// Ignores alpha. An image without pixels counts as filled, so callers check the size where it is
// in doubt.
bool isFilledWith(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & RGB_MASK) != (colour & RGB_MASK))
                return false;
    return true;
}

} // namespace

// The decoder tests compare with the source picture and allow for JPEG loss. The control tests
// compare with the decoder's own output or with a plain background, so they can demand equal
// pixels.
class TestJpeg : public QObject
{
    Q_OBJECT

private slots:
    void readsHeaderSize_data();
    void readsHeaderSize();
    void decodesColours_data();
    void decodesColours();
    void decodesGreyscaleToColour();
    void rejectsBrokenStream_data();
    void rejectsBrokenStream();
    void survivesRandomBitFlips_data();
    void survivesRandomBitFlips();

    void controlDecodesOnFirstPaint();
    void controlPaintsUnscaledFromTopLeft();
    void controlWithBrokenStreamShowsBackground_data();
    void controlWithBrokenStreamShowsBackground();
    void controlForgetsOldPictureOnNewStream();
    void controlDecodesWhenShown();
    void controlClick_data();
    void controlClick();
};

void TestJpeg::readsHeaderSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("game picture") << PictureSize;
    QTest::newRow("one pixel") << QSize(1, 1);
    // Neither side is a multiple of 8, so the last blocks are only partly used and the padding
    // must not show in the size.
    QTest::newRow("not whole blocks") << QSize(9, 17);
}

void TestJpeg::readsHeaderSize()
{
    QFETCH(QSize, size);
    const QByteArray stream = encode(quadrants(size));
    QVERIFY(!stream.isEmpty());
    QCOMPARE(tk::readJpegSize(stream), std::optional<QSize>(size));
    // The full decoder has to agree with the header reader on the size.
    QCOMPARE(tk::decodeJpeg(stream).size(), size);
}

void TestJpeg::decodesColours_data()
{
    QTest::addColumn<bool>("progressive");
    QTest::addColumn<int>("sofMarker");
    QTest::newRow("baseline") << false << int(Sof0);
    QTest::newRow("progressive") << true << int(Sof2);
}

void TestJpeg::decodesColours()
{
    QFETCH(bool, progressive);
    QFETCH(int, sofMarker);
    const QImage source = quadrants(PictureSize);
    const QByteArray stream = encode(source, progressive);
    // Proves that the writer really produced the requested kind of stream; otherwise both rows
    // could test the same one.
    QCOMPARE(int(layoutOf(stream).sofMarker), sofMarker);

    const QImage decoded = tk::decodeJpeg(stream);
    QCOMPARE(decoded.size(), PictureSize);
    QVERIFY(!decoded.isGrayscale());
    for (const QPoint &p : probePoints(PictureSize)) {
        const int distance = channelDistance(decoded.pixel(p), source.pixel(p));
        if (distance > ColourTolerance)
            QFAIL(qPrintable(QStringLiteral("pixel (%1,%2) is off by %3")
                                 .arg(p.x()).arg(p.y()).arg(distance)));
    }
}

void TestJpeg::decodesGreyscaleToColour()
{
    const QImage source = quadrants(PictureSize, QImage::Format_Grayscale8);
    const QByteArray stream = encode(source);
    // One component shows that the stream is truly greyscale and not colour with equal channels.
    QCOMPARE(layoutOf(stream).components, 1);

    const QImage decoded = tk::decodeJpeg(stream);
    QCOMPARE(decoded.size(), PictureSize);
    // A greyscale stream still has to come out as RGB32.
    QCOMPARE(decoded.format(), QImage::Format_RGB32);
    for (const QPoint &p : probePoints(PictureSize)) {
        const QRgb pixel = decoded.pixel(p);
        QCOMPARE(qRed(pixel), qGreen(pixel));
        QCOMPARE(qGreen(pixel), qBlue(pixel));
        QVERIFY(channelDistance(pixel, source.pixel(p)) <= ColourTolerance);
    }
}

void TestJpeg::rejectsBrokenStream_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("headerReadable");

    const QByteArray good = goodStream();
    const Layout layout = layoutOf(good);
    // The cuts below rely on this order of segments. If it does not hold, the function returns
    // before adding any row.
    QVERIFY(layout.dqt > 0 && layout.sof > layout.dqt && layout.dht > layout.sof
            && layout.sos > layout.dht && layout.scanStart < good.size() - 2);
    // Leaves out the two bytes of the EOI marker at the end.
    const qsizetype scanLength = good.size() - 2 - layout.scanStart;

    QByteArray random(64, '\0');
    // A fixed seed gives the same bytes in every run.
    QRandomGenerator generator(1234);
    for (char &c : random)
        c = char(generator.bounded(256));

    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("random bytes") << random << false;
    QTest::newRow("only SOI") << good.left(2) << false;
    QTest::newRow("SOI and EOI") << QByteArrayLiteral("\xFF\xD8\xFF\xD9") << false;

    QTest::newRow("cut in APP0") << good.left(10) << false;
    QTest::newRow("cut in quantisation table") << good.left(layout.dqt + 20) << false;
    // The frame header with the size is complete here, yet the header counts as unreadable,
    // because reading it has to get as far as the scan header.
    QTest::newRow("cut after frame header") << good.left(layout.dht) << false;
    QTest::newRow("cut in scan header") << good.left(layout.sos + 6) << false;
    // From here on the header is whole and only decoding can notice the damage.
    QTest::newRow("cut at start of scan") << good.left(layout.scanStart + 16) << true;
    QTest::newRow("cut in middle of scan") << good.left(layout.scanStart + scanLength / 2)
                                           << true;
    // Removes the EOI marker and one byte of picture data.
    QTest::newRow("cut before last scan byte") << good.left(good.size() - 3) << true;
    QTest::newRow("cut in EOI") << good.left(good.size() - 1) << true;
    QTest::newRow("missing only EOI") << good.left(good.size() - 2) << true;

    const QByteArray progressive = encode(quadrants(PictureSize), true);
    // Searching for the bare marker works because a 0xFF byte inside coded picture data is
    // followed by a zero byte or a restart marker. The search starts after the first scan header
    // so as not to find that one again.
    const qsizetype secondScanHeader =
        progressive.indexOf(QByteArrayLiteral("\xFF\xDA"), layoutOf(progressive).scanStart);
    QVERIFY(secondScanHeader > 0);
    // The first scan alone would give a coarse picture of full size, and that has to be refused as
    // well.
    QTest::newRow("progressive cut after first scan") << progressive.left(secondScanHeader)
                                                      << true;
    QTest::newRow("progressive missing only EOI") << progressive.left(progressive.size() - 2)
                                                  << true;

    // These bits are checked by libjpeg itself, so each flip is always detected.
    QTest::newRow("flip: frame marker becomes unsupported")
        << withBitFlipped(good, layout.sof + 1, 3) << false;
    // The precision byte turns from 8 into 136.
    QTest::newRow("flip: sample precision") << withBitFlipped(good, layout.sof + 4, 7) << false;
    // The count turns from 3 into 7, which no longer fits the length of the frame header.
    QTest::newRow("flip: component count") << withBitFlipped(good, layout.sof + 9, 2) << false;
    QTest::newRow("flip: quantisation table index")
        << withBitFlipped(good, layout.dqt + 4, 2) << false;
    QTest::newRow("flip: Huffman table index") << withBitFlipped(good, layout.dht + 4, 7) << false;
    // Id 1 turns into 129, which no component of the frame has.
    QTest::newRow("flip: scan component id") << withBitFlipped(good, layout.sos + 5, 7) << false;

    QTest::newRow("size over our limit") << withFrameSize(good, 9000, 8000) << false;
    // Together with the accepted 8192x8192 below, this fixes the limit to within one column.
    QTest::newRow("size just over our limit") << withFrameSize(good, 8193, 8192) << false;
    QTest::newRow("size 60000x60000") << withFrameSize(good, 60000, 60000) << false;
    // libjpeg itself accepts at most 65500 pixels a side.
    QTest::newRow("size over libjpeg's limit") << withFrameSize(good, 65535, 65535) << false;
    QTest::newRow("zero height") << withFrameSize(good, PictureSize.width(), 0) << false;
    // Still a readable header, but the data is far too short for such a picture.
    QTest::newRow("size at our limit") << withFrameSize(good, 8192, 8192) << true;
}

void TestJpeg::rejectsBrokenStream()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, headerReadable);
    QCOMPARE(tk::readJpegSize(stream).has_value(), headerReadable);
    // Null in every row, even where the header could be read: a damaged stream must not yield a
    // partial picture.
    QVERIFY(tk::decodeJpeg(stream).isNull());
}

void TestJpeg::survivesRandomBitFlips_data()
{
    QTest::addColumn<QByteArray>("stream");

    const QByteArray good = goodStream();
    const Layout layout = layoutOf(good);
    constexpr int SeedCount = 12;
    for (int seed = 1; seed <= SeedCount; ++seed) {
        // One generator per seed makes a row repeatable from its name. The order of the draws is
        // part of that, so an extra draw would change the streams that follow.
        QRandomGenerator generator(seed);
        // The upper bound is exclusive, so the flip never hits the EOI marker.
        const qsizetype inScan = generator.bounded(layout.scanStart, good.size() - 2);
        QTest::addRow("scan, seed %d", seed)
            << withBitFlipped(good, inScan, generator.bounded(8));
        // Starts behind the marker and length of the first quantisation table and runs to the end
        // of the scan header.
        const qsizetype inTables = generator.bounded(layout.dqt + 4, layout.scanStart);
        QTest::addRow("tables, seed %d", seed)
            << withBitFlipped(good, inTables, generator.bounded(8));
    }
}

// A flipped bit may also leave a stream that libjpeg cannot tell from a good one (a
// changed quantisation value or coefficient), so the promise is only: no crash, and
// either nothing or a whole picture.
void TestJpeg::survivesRandomBitFlips()
{
    QFETCH(QByteArray, stream);
    const std::optional<QSize> size = tk::readJpegSize(stream);
    QVERIFY(!size || *size == PictureSize);
    const QImage decoded = tk::decodeJpeg(stream);
    QVERIFY(decoded.isNull() || decoded.size() == PictureSize);
}

void TestJpeg::controlDecodesOnFirstPaint()
{
    JpegImage control(nullptr, ControlGeometry);
    // setStream() needs only the header: the size is known at once, while decoding waits for the
    // first paint.
    QVERIFY(control.setStream(goodStream()));
    QCOMPARE(control.pictureSize(), std::optional<QSize>(PictureSize));
    QVERIFY(!control.isDecoded());
    // grab() makes the control paint itself without being shown.
    QCOMPARE(control.grab().size(), ControlGeometry.size());
    QVERIFY(control.isDecoded());
}

void TestJpeg::controlPaintsUnscaledFromTopLeft()
{
    const QByteArray stream = encode(textured(PictureSize));
    // The expected pixels come from the decoder, not from the source, so JPEG loss cancels out and
    // the comparison can be exact.
    const QImage reference = tk::decodeJpeg(stream);
    QCOMPARE(reference.size(), PictureSize);

    JpegImage control(nullptr, ControlGeometry);
    QVERIFY(control.setStream(stream));
    // Comparing two QImages includes their format, so the grabbed picture is brought to the
    // decoder's RGB32.
    const QImage shot = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.size(), ControlGeometry.size());

    // The control's own corners, with 368 and 312 as last column and row, and its centre.
    const QPoint corners[] = {{0, 0}, {368, 0}, {0, 312}, {368, 312}, {184, 156}};
    for (const QPoint &p : corners)
        QCOMPARE(shot.pixel(p), reference.pixel(p));
    QCOMPARE(shot, reference.copy(QRect(QPoint(0, 0), ControlGeometry.size())));
}

void TestJpeg::controlWithBrokenStreamShowsBackground_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("headerReadable");
    const QByteArray good = goodStream();
    QTest::newRow("missing only EOI") << good.left(good.size() - 2) << true;
    // Half of the stream reaches well into the picture data, so the header is still whole.
    QTest::newRow("cut in middle") << good.left(good.size() / 2) << true;
    QTest::newRow("not a JPEG") << QByteArrayLiteral("GIF89a not a picture") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestJpeg::controlWithBrokenStreamShowsBackground()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, headerReadable);
    // A colour found in none of the picture's quadrants, so leftover picture pixels cannot pass
    // for background.
    const QColor background(18, 52, 86);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    // The window owns the control and deletes it. The control also takes the window's palette and
    // thereby the background colour.
    auto *control = new JpegImage(&window, ControlGeometry);

    QCOMPARE(control->setStream(stream), headerReadable);
    QCOMPARE(control->pictureSize().has_value(), headerReadable);
    const QImage shot = control->grab().toImage();
    // True even though nothing could be decoded: the flag says that the attempt was made, not that
    // there is a picture.
    QVERIFY(control->isDecoded());
    QCOMPARE(shot.size(), ControlGeometry.size());
    QVERIFY(isFilledWith(shot, background.rgb()));
    // A second paint must not change anything either.
    QVERIFY(isFilledWith(control->grab().toImage(), background.rgb()));
}

void TestJpeg::controlForgetsOldPictureOnNewStream()
{
    const QColor background(18, 52, 86);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, background);
    window.setPalette(palette);
    auto *control = new JpegImage(&window, ControlGeometry);

    const QByteArray first = goodStream();
    QVERIFY(control->setStream(first));
    control->grab();
    QVERIFY(control->isDecoded());

    // Smaller than the first picture and than the control, so remains of the old one would show
    // beside and below it.
    const QSize smallSize(100, 50);
    const QByteArray second = encode(textured(smallSize));
    QVERIFY(control->setStream(second));
    QCOMPARE(control->pictureSize(), std::optional<QSize>(smallSize));
    // A new stream has to reset the flag, or the next paint would not decode again.
    QVERIFY(!control->isDecoded());
    const QImage shot = control->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(control->isDecoded());
    QCOMPARE(shot.copy(QRect(QPoint(0, 0), smallSize)), tk::decodeJpeg(second));
    // The column just right of the new picture, x 100; the check after it takes the row just
    // below, y 50, across the whole control.
    QVERIFY(isFilledWith(shot.copy(smallSize.width(), 0, 1, smallSize.height()),
                         background.rgb()));
    QVERIFY(isFilledWith(shot.copy(0, smallSize.height(), shot.width(), 1), background.rgb()));

    // Three bytes hold no header. The refused stream must still drop the previous size and
    // picture.
    QVERIFY(!control->setStream(first.left(3)));
    QVERIFY(!control->pictureSize());
    QVERIFY(isFilledWith(control->grab().toImage(), background.rgb()));
}

void TestJpeg::controlDecodesWhenShown()
{
    QWidget window;
    // Large enough for the whole control, which ends at 8 + 369 = 377 and 8 + 313 = 321.
    window.resize(400, 340);
    auto *control = new JpegImage(&window, QRect(QPoint(8, 8), ControlGeometry.size()));
    QVERIFY(control->setStream(goodStream()));
    QVERIFY(!control->isDecoded());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The paint arrives through the event loop, so the check is repeated until it holds or times
    // out.
    QTRY_VERIFY(control->isDecoded());
}

void TestJpeg::controlClick_data()
{
    QTest::addColumn<Qt::MouseButton>("pressed");
    QTest::addColumn<Qt::MouseButton>("released");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    const QPoint inside(100, 100);
    QTest::newRow("left inside") << Qt::LeftButton << Qt::LeftButton << inside << inside << 1;
    QTest::newRow("left, released elsewhere inside")
        << Qt::LeftButton << Qt::LeftButton << inside << QPoint(300, 250) << 1;
    // The control is 369 wide, so x 400 lies outside it, while (300,250) above is still inside.
    QTest::newRow("left, released outside")
        << Qt::LeftButton << Qt::LeftButton << inside << QPoint(400, 100) << 0;
    QTest::newRow("right inside") << Qt::RightButton << Qt::RightButton << inside << inside << 0;
    QTest::newRow("left pressed, right released")
        << Qt::LeftButton << Qt::RightButton << inside << inside << 0;
    QTest::newRow("right pressed, left released")
        << Qt::RightButton << Qt::LeftButton << inside << inside << 0;
}

// A click takes a left press and a left release, both inside the control; they need not be at the
// same point.
void TestJpeg::controlClick()
{
    QFETCH(Qt::MouseButton, pressed);
    QFETCH(Qt::MouseButton, released);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    JpegImage control(nullptr, ControlGeometry);
    QVERIFY(control.setStream(goodStream()));
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    // Must be connected before the press, as the spy counts only signals sent after it was made.
    QSignalSpy spy(&control, &JpegImage::clicked);
    QTest::mousePress(&control, pressed, {}, pressAt);
    // Sent straight to the control even when the position is outside, as happens while a pressed
    // button holds the mouse.
    QTest::mouseRelease(&control, released, {}, releaseAt);
    QCOMPARE(spy.count(), clicks);
}

// Widgets need a full QApplication, so this test cannot use the guiless main.
QTEST_MAIN(TestJpeg)
#include "test_jpeg.moc"
