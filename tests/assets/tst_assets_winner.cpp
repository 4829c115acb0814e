// Checks the committed Winner picture: its JPEG stream layout and what it shows.
// SPDX-License-Identifier: MIT
#include "assetlayout.h"
#include "toolkit/jpegimage.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QtEndian>
#include <QtTest>

#include <optional>

using namespace zenkolky::assets;

namespace {

// Has to expand to a string literal; readWinner() joins it with the picture's file name.
inline constexpr char kAssetDir[] = ZENKOLKY_ASSET_DIR;

// Marker codes (the byte after 0xFF).
constexpr quint8 kSOI = 0xD8;
constexpr quint8 kEOI = 0xD9;
constexpr quint8 kSOS = 0xDA;
constexpr quint8 kDQT = 0xDB;
constexpr quint8 kDRI = 0xDD;
constexpr quint8 kDHT = 0xC4;
constexpr quint8 kSOF0 = 0xC0;
constexpr quint8 kAPP0 = 0xE0;
constexpr quint8 kAPP15 = 0xEF;
constexpr quint8 kCOM = 0xFE;
// The eight restart markers are consecutive, D0 to D7, so the two ends are enough for a range
// test.
constexpr quint8 kRST0 = 0xD0;
constexpr quint8 kRST7 = 0xD7;
constexpr quint8 kTEM = 0x01;

// Markers without a length get an empty payload. For SOS the payload is just the scan header; the
// coded data after it is stepped over and not kept.
struct Segment {
    quint8 marker;
    QByteArray payload; // without the two length bytes
};

// On an error the segments found up to that point stay in the list, so the list is only complete
// when the error is empty.
struct Walk {
    QList<Segment> segments;
    QString error; // empty when the stream is well formed
};

// These markers have no length field after them. Taking the next two bytes for a length would
// throw the walker off its position.
bool isStandalone(quint8 marker)
{
    return marker == kSOI || marker == kEOI || marker == kTEM || (marker >= kRST0 && marker <= kRST7);
}

// Covers every kind of frame, not only baseline, so that markerSequence() notices a progressive
// one instead of overlooking it.
bool isStartOfFrame(quint8 marker)
{
    // C4, C8 and CC share the range but are DHT, JPG and DAC.
    return marker >= 0xC0 && marker <= 0xCF && marker != kDHT && marker != 0xC8 && marker != 0xCC;
}

// Splits a JPEG stream into its marker segments, stepping over entropy-coded
// data after each SOS. Restart markers inside scan data are reported too.
Walk walkJpeg(const QByteArray &data)
{
    Walk walk;
    // The cast matters: where char is signed, a raw 0xFF byte would be -1 and never equal 0xFF.
    // There is no range check in here, so each use must follow a test of the position.
    const auto byte = [&data](qsizetype i) { return quint8(data[i]); };
    if (data.size() < 2 || byte(0) != 0xFF || byte(1) != kSOI) {
        walk.error = QStringLiteral("missing SOI");
        return walk;
    }
    walk.segments.append(Segment{kSOI, {}});
    qsizetype pos = 2;
    // At the top of each round pos must stand on the 0xFF that begins a marker. Each branch that
    // carries on restores this.
    while (pos < data.size()) {
        if (byte(pos) != 0xFF) {
            walk.error = QStringLiteral("expected a marker at offset %1").arg(pos);
            return walk;
        }
        // Any number of 0xFF bytes may stand before the marker code. If nothing follows them, the
        // loop is left and the stream counts as lacking EOI.
        while (pos < data.size() && byte(pos) == 0xFF)
            ++pos; // fill bytes
        if (pos >= data.size())
            break;
        // pos now stands behind the code, on the length if there is one; the message below
        // subtracts 1 to point at the code again.
        const quint8 marker = byte(pos++);
        if (marker == 0x00) {
            walk.error = QStringLiteral("stuffed zero outside scan data at offset %1").arg(pos - 1);
            return walk;
        }
        if (marker == kEOI) {
            walk.segments.append(Segment{kEOI, {}});
            // EOI is recorded even when more bytes follow, but the error then marks the stream as
            // badly formed.
            if (pos != data.size())
                walk.error = QStringLiteral("%1 bytes after EOI").arg(data.size() - pos);
            return walk;
        }
        if (isStandalone(marker)) {
            walk.segments.append(Segment{marker, {}});
            continue;
        }
        if (pos + 2 > data.size()) {
            walk.error = QStringLiteral("truncated segment length at offset %1").arg(pos);
            return walk;
        }
        const quint16 length = qFromBigEndian<quint16>(data.constData() + pos);
        // The length includes its own two bytes but not the marker. A single 8-bit quantisation
        // table has length 67: 65 bytes of payload, and pos moves on by 67. A value below 2 cannot
        // be right, and 0 would leave pos where it is.
        if (length < 2 || pos + length > data.size()) {
            walk.error = QStringLiteral("segment 0x%1 at offset %2 is truncated").arg(marker, 2, 16).arg(pos);
            return walk;
        }
        walk.segments.append(Segment{marker, data.mid(pos + 2, length - 2)});
        pos += length;
        if (marker != kSOS)
            continue;
        // Entropy-coded data ends at the first marker that is neither a
        // stuffed zero nor a restart marker.
        while (true) {
            while (pos < data.size() && byte(pos) != 0xFF)
                ++pos;
            // The byte after the 0xFF is needed to tell what it is, so a stream that ends on a
            // lone 0xFF counts as cut off too.
            if (pos + 1 >= data.size()) {
                walk.error = QStringLiteral("scan data runs off the end");
                return walk;
            }
            const quint8 next = byte(pos + 1);
            if (next == 0x00 || next == 0xFF) {
                // A stuffed FF 00 is data and both bytes are passed. With FF FF only the first is,
                // because the second may begin the real marker.
                pos += next == 0x00 ? 2 : 1;
            } else if (next >= kRST0 && next <= kRST7) {
                walk.segments.append(Segment{next, {}});
                pos += 2;
            } else {
                // pos stays on the 0xFF, so the outer loop reads this marker in the usual way,
                // whether it is EOI or another segment.
                break;
            }
        }
    }
    // Reached only when the bytes run out between segments, as each other way out returns earlier.
    walk.error = QStringLiteral("missing EOI");
    return walk;
}

// Keeps stream order and gives an empty list when the marker is absent. Callers that take value(0)
// then get an empty payload, which fails their size check before any byte is read.
QList<Segment> segmentsWith(const Walk &walk, quint8 marker)
{
    QList<Segment> found;
    for (const Segment &segment : walk.segments) {
        if (segment.marker == marker)
            found.append(segment);
    }
    return found;
}

// at() does not allow an index outside the array, so tests compare the payload size before reading
// fields.
quint8 u8(const QByteArray &bytes, qsizetype i)
{
    return quint8(bytes.at(i));
}

// JPEG stores the high byte first, unlike the .ico fields: 0x01 0x72 gives 256 + 114 = 370.
quint16 u16(const QByteArray &bytes, qsizetype i)
{
    return quint16(u8(bytes, i) << 8 | u8(bytes, i + 1));
}

// A file that cannot be opened gives an empty array, which initTestCase() turns into a clear
// message.
QByteArray readWinner()
{
    QFile file(QString::fromUtf8(kAssetDir) + QLatin1Char('/') + QLatin1String(kWinnerFile));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

struct HuffmanTable {
    int tableClass; // 0 DC, 1 AC
    int id;
    QList<int> codeCounts; // codes of each length 1..16
};

} // namespace

// initTestCase() reads and walks the picture once; the other tests only read m_data and m_walk. If
// it fails, Qt Test skips the rest, so they can rely on a stream that was walked without error.
// The broken-stream rows start from a fresh copy of the file and leave the members alone.
class TestAssetsWinner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void walkerRejectsBrokenStreams_data();
    void walkerRejectsBrokenStreams();
    void markerSequence();
    void jfifHeader();
    void quantisationTables();
    void frameHeader();
    void huffmanTables();
    void scanHeader();
    void decodedPicture();
    void decodedColours_data();
    void decodedColours();

private:
    QByteArray m_data;
    Walk m_walk;
};

void TestAssetsWinner::initTestCase()
{
    m_data = readWinner();
    QVERIFY2(!m_data.isEmpty(), "cannot read the committed winner.jpg");
    m_walk = walkJpeg(m_data);
    QVERIFY2(m_walk.error.isEmpty(), qPrintable(m_walk.error));
}

// Each row damages the good file in one place and names a fragment of the message expected.
// Offsets vary with the picture, so the full text is not compared.
void TestAssetsWinner::walkerRejectsBrokenStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("expectedError");

    const QByteArray good = readWinner();
    QVERIFY(good.size() > 1000);
    // The length 2 is given outright, so exactly the bytes FF DB are searched for. The cuts and
    // edits below are placed relative to this position.
    const qsizetype firstDqt = good.indexOf(QByteArray("\xFF\xDB", 2));
    QVERIFY(firstDqt > 0);

    QTest::newRow("empty") << QByteArray() << QStringLiteral("missing SOI");
    QByteArray noSoi = good;
    noSoi[1] = char(0xD9);
    QTest::newRow("missing SOI") << noSoi << QStringLiteral("missing SOI");
    // Keeps the marker, the length and 16 payload bytes, far fewer than the 65 of even one table.
    QTest::newRow("cut inside DQT") << good.left(firstDqt + 20) << QStringLiteral("is truncated");
    // Keeps the marker and just the first of the two length bytes.
    QTest::newRow("cut inside a length") << good.left(firstDqt + 3) << QStringLiteral("truncated segment length");
    QByteArray longDqt = good;
    // With the high byte at 0xFF the length is at least 65280, more than the 20 KB that
    // markerSequence() allows the file.
    longDqt[firstDqt + 2] = char(0xFF); // length now runs far past the end
    QTest::newRow("length past end") << longDqt << QStringLiteral("is truncated");
    QByteArray junk = good;
    // The walker arrives here straight from the end of the segment before, so it meets the x where
    // a 0xFF must stand.
    junk[firstDqt] = 'x';
    QTest::newRow("junk instead of marker") << junk << QStringLiteral("expected a marker");
    // The cut has to fall within the coded data, so that EOI is gone and the scan loop finds no
    // marker to stop at.
    QTest::newRow("cut inside scan data") << good.left(good.size() - 100) << QStringLiteral("runs off the end");
    QTest::newRow("trailing bytes") << good + QByteArray("tail") << QStringLiteral("bytes after EOI");
}

void TestAssetsWinner::walkerRejectsBrokenStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, expectedError);
    const Walk walk = walkJpeg(stream);
    QVERIFY2(walk.error.contains(expectedError), qPrintable(QStringLiteral("got \"%1\"").arg(walk.error)));
}

void TestAssetsWinner::markerSequence()
{
    const QList<Segment> &segments = m_walk.segments;
    QVERIFY(segments.size() >= 2);
    QCOMPARE(segments.first().marker, kSOI);
    QCOMPARE(segments.last().marker, kEOI);
    QCOMPARE(segmentsWith(m_walk, kSOI).size(), 1);
    QCOMPARE(segmentsWith(m_walk, kSOS).size(), 1);
    QCOMPARE(segmentsWith(m_walk, kDRI).size(), 0);
    QCOMPARE(segmentsWith(m_walk, kCOM).size(), 0);
    QCOMPARE(segmentsWith(m_walk, kAPP0).size(), 1);
    int frames = 0;
    for (const Segment &segment : segments) {
        // The walker lists restart markers found inside the scan, which is what makes this check
        // possible.
        QVERIFY2(!(segment.marker >= kRST0 && segment.marker <= kRST7), "restart marker in scan data");
        QVERIFY2(segment.marker == kAPP0 || segment.marker < kAPP0 || segment.marker > kAPP15,
                 qPrintable(QStringLiteral("unexpected APP%1").arg(segment.marker - kAPP0)));
        if (isStartOfFrame(segment.marker)) {
            QCOMPARE(segment.marker, kSOF0);
            ++frames;
        }
    }
    QCOMPARE(frames, 1);
    // The tables and the frame come before the one scan.
    const auto indexOf = [&segments](quint8 marker) {
        // Gives the first position of a marker, so the comparisons below order the first segment
        // of each kind.
        for (qsizetype i = 0; i < segments.size(); ++i) {
            if (segments[i].marker == marker)
                return i;
        }
        return qsizetype(-1);
    };
    QVERIFY(indexOf(kAPP0) == 1);
    QVERIFY(indexOf(kSOF0) < indexOf(kSOS));
    QVERIFY(indexOf(kDHT) < indexOf(kSOS));
    QVERIFY(indexOf(kDQT) < indexOf(kSOF0));
    // Roughly 10-20 KB: a quality slip in either direction shows here.
    QVERIFY2(m_data.size() >= 8 * 1024 && m_data.size() <= 20 * 1024, qPrintable(QString::number(m_data.size())));
}

void TestAssetsWinner::jfifHeader()
{
    const QByteArray app0 = segmentsWith(m_walk, kAPP0).value(0).payload;
    // The 14 bytes are 5 of identifier, 2 of version, 1 of unit, 4 of density and 2 of thumbnail
    // size. Checking this first keeps the reads below within the payload.
    QCOMPARE(app0.size(), 14); // no thumbnail bytes follow
    // The explicit 5 keeps the closing zero byte, which is part of the identifier.
    QCOMPARE(app0.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(u8(app0, 5), quint8(1));
    QCOMPARE(u8(app0, 6), quint8(1));
    QCOMPARE(u8(app0, 7), quint8(1)); // dots per inch
    QCOMPARE(u16(app0, 8), quint16(72));
    QCOMPARE(u16(app0, 10), quint16(72));
    QCOMPARE(u8(app0, 12), quint8(0));
    QCOMPARE(u8(app0, 13), quint8(0));
}

void TestAssetsWinner::quantisationTables()
{
    QList<int> ids;
    for (const Segment &segment : segmentsWith(m_walk, kDQT)) {
        qsizetype pos = 0;
        // One DQT segment may hold several tables, each with one byte for precision and id and
        // then 64 entries. Two tables in one segment make 130 bytes, and two segments of 65 pass
        // as well.
        while (pos < segment.payload.size()) {
            const int precision = u8(segment.payload, pos) >> 4;
            const int id = u8(segment.payload, pos) & 0x0F;
            QCOMPARE(precision, 0); // 8-bit entries
            ids.append(id);
            pos += 1 + 64;
        }
        // The steps must land exactly on the end; a cut table or spare bytes would overshoot or
        // add a false table.
        QCOMPARE(pos, segment.payload.size());
    }
    // Sorting makes the order in the file irrelevant, while a repeated or missing id still fails.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{0, 1}));
}

void TestAssetsWinner::frameHeader()
{
    const QList<Segment> frames = segmentsWith(m_walk, kSOF0);
    QCOMPARE(frames.size(), 1);
    const QByteArray &sof = frames.first().payload;
    QCOMPARE(sof.size(), 6 + 3 * 3);
    QCOMPARE(u8(sof, 0), quint8(8));
    QCOMPARE(int(u16(sof, 1)), kWinnerHeight);
    QCOMPARE(int(u16(sof, 3)), kWinnerWidth);
    QCOMPARE(u8(sof, 5), quint8(3));
    struct Component {
        quint8 id;
        quint8 sampling;
        quint8 table;
    };
    // The sampling byte holds the horizontal factor in its high half and the vertical one in its
    // low half. 0x22 beside 0x11 means that colour is stored at half the resolution both ways. The
    // colour components share table 1.
    const Component expected[] = {{1, 0x22, 0}, {2, 0x11, 1}, {3, 0x11, 1}};
    for (int c = 0; c < 3; ++c) {
        // Three bytes per component after the six fixed ones, so the third component is read at
        // 12, 13 and 14.
        QCOMPARE(u8(sof, 6 + 3 * c), expected[c].id);
        QCOMPARE(u8(sof, 7 + 3 * c), expected[c].sampling);
        QCOMPARE(u8(sof, 8 + 3 * c), expected[c].table);
    }
}

void TestAssetsWinner::huffmanTables()
{
    QList<HuffmanTable> tables;
    for (const Segment &segment : segmentsWith(m_walk, kDHT)) {
        qsizetype pos = 0;
        while (pos < segment.payload.size()) {
            // One byte for class and id plus sixteen counts must be there before they are read.
            QVERIFY(pos + 17 <= segment.payload.size());
            HuffmanTable table{u8(segment.payload, pos) >> 4, u8(segment.payload, pos) & 0x0F, {}};
            int symbols = 0;
            for (int i = 0; i < 16; ++i) {
                table.codeCounts.append(u8(segment.payload, pos + 1 + i));
                symbols += table.codeCounts.last();
            }
            tables.append(table);
            // The symbols follow the counts, and their number is the sum of the counts. The
            // standard DC luminance table has 12 symbols, so it takes 29 bytes; the AC one has 162
            // and takes 179.
            pos += 17 + symbols;
        }
        QCOMPARE(pos, segment.payload.size());
    }
    QCOMPARE(tables.size(), 4);
    QList<QPair<int, int>> kinds;
    for (const HuffmanTable &table : tables)
        kinds.append({table.tableClass, table.id});
    // Pairs sort by class and then id, so the check holds for any order of tables in the file.
    std::sort(kinds.begin(), kinds.end());
    QCOMPARE(kinds, (QList<QPair<int, int>>{{0, 0}, {0, 1}, {1, 0}, {1, 1}}));

    // Optimised coding would write tables fitted to this picture; the
    // standard luminance tables have these code counts.
    const QList<int> standardDcLuminance{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    const QList<int> standardAcLuminance{0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D};
    // Only the tables with id 0, used for luminance, are compared count by count. Those with id 1
    // just have to exist.
    for (const HuffmanTable &table : tables) {
        if (table.id != 0)
            continue;
        QCOMPARE(table.codeCounts, table.tableClass == 0 ? standardDcLuminance : standardAcLuminance);
    }
}

void TestAssetsWinner::scanHeader()
{
    const QByteArray sos = segmentsWith(m_walk, kSOS).value(0).payload;
    // One byte for the component count, two for each of three components and three closing bytes:
    // 10 in all.
    QCOMPARE(sos.size(), 1 + 3 * 2 + 3);
    QCOMPARE(u8(sos, 0), quint8(3));
    // The second number names the Huffman tables, DC in the high half and AC in the low. Luminance
    // uses the pair with id 0 and both colour components the pair with id 1.
    const quint8 expected[][2] = {{1, 0x00}, {2, 0x11}, {3, 0x11}};
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(u8(sos, 1 + 2 * c), expected[c][0]);
        QCOMPARE(u8(sos, 2 + 2 * c), expected[c][1]);
    }
    // Coefficients 0..63 at once, no successive approximation: a sequential scan.
    QCOMPARE(u8(sos, 7), quint8(0));
    QCOMPARE(u8(sos, 8), quint8(63));
    QCOMPARE(u8(sos, 9), quint8(0));
}

// Goes through Qt's own JPEG reader, so the file is seen to be readable by a second decoder
// besides the one decodedColours() uses.
void TestAssetsWinner::decodedPicture()
{
    QImage image;
    QVERIFY(image.loadFromData(m_data, "JPEG"));
    QCOMPARE(image.size(), QSize(kWinnerWidth, kWinnerHeight));
}

void TestAssetsWinner::decodedColours_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("expected");

    QTest::newRow("background, top left") << kSampleBackgroundTopLeft << kWinnerBackground;
    QTest::newRow("background, top right") << kSampleBackgroundTopRight << kWinnerBackground;
    QTest::newRow("background, left") << kSampleBackgroundLeft << kWinnerBackground;
    QTest::newRow("forehead") << kSampleForehead << kSkinLight;
    QTest::newRow("romper") << kSampleRomper << kRomper;
    QTest::newRow("inside the grin") << kSampleMouth << kMouth;
}

void TestAssetsWinner::decodedColours()
{
    QFETCH(QPoint, point);
    QFETCH(QRgb, expected);
    // JPEG loss on flat areas is a few levels; a wrong region is far more.
    constexpr int kTolerance = 12;
    // Through the game's own decoder, as the Winner window shows it.
    const QImage image = tk::decodeJpeg(m_data);
    // Checked before pixel() is called, since a failed decode or a smaller image could leave the
    // sample point outside.
    QCOMPARE(image.size(), QSize(370, 316));
    const QRgb actual = image.pixel(point);
    // Masking off the alpha byte leaves six hex digits, so both colours print in the familiar
    // #rrggbb form.
    const auto message = QStringLiteral("at (%1, %2) got #%3, drew #%4")
                             .arg(point.x())
                             .arg(point.y())
                             .arg(actual & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                             .arg(expected & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    // Each channel is judged by itself: an expected 200 accepts 188 to 212, however close the
    // other two are.
    QVERIFY2(qAbs(qRed(actual) - qRed(expected)) <= kTolerance, qPrintable(message));
    QVERIFY2(qAbs(qGreen(actual) - qGreen(expected)) <= kTolerance, qPrintable(message));
    QVERIFY2(qAbs(qBlue(actual) - qBlue(expected)) <= kTolerance, qPrintable(message));
}

// Neither decoding nor the pixel checks need a display, so a core application will do.
QTEST_GUILESS_MAIN(TestAssetsWinner)
#include "tst_assets_winner.moc"
