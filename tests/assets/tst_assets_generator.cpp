// Runs zenkolky-assetgen and its encoders: committed files must be what it makes now.
// SPDX-License-Identifier: MIT
#include "assetlayout.h"
#include "icowriter.h"
#include "jpegencode.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>

using namespace zenkolky::assets;

namespace {

inline constexpr char kAssetDir[] = ZENKOLKY_ASSET_DIR;
inline constexpr char kGenerator[] = ZENKOLKY_ASSETGEN;
constexpr int kGeneratorTimeoutMs = 60'000;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Run {
    int exitCode;
    QByteArray errors;
};

Run runGenerator(const QStringList &arguments)
{
    QProcess process;
    process.start(QString::fromUtf8(kGenerator), arguments);
    if (!process.waitForFinished(kGeneratorTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {-1, process.readAllStandardError()};
    return {process.exitCode(), process.readAllStandardError()};
}

} // namespace

class TestAssetsGenerator : public QObject
{
    Q_OBJECT

private slots:
    void generatorReproducesCommittedAssets();
    void generatorRejectsBadArguments_data();
    void generatorRejectsBadArguments();
    void jpegEncoderReportsErrors_data();
    void jpegEncoderReportsErrors();
    void jpegEncoderWritesSmallImage();
    void icoWriterRejects_data();
    void icoWriterRejects();
};

void TestAssetsGenerator::generatorReproducesCommittedAssets()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Run run = runGenerator({dir.path()});
    QVERIFY2(run.exitCode == 0, run.errors.constData());

    QStringList expected;
    for (const char *name : {kWinnerFile, kAboutIconFile, kProgramIcoFile, kProgramPng32File, kProgramPng48File,
                             kProgramPng64File, kProgramPng128File})
        expected.append(QLatin1String(name));
    for (int size : kThemeIconSizes)
        expected.append(themeIconFile(size));
    const QStringList produced = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    QCOMPARE(produced, sortedExpected);

    for (const QString &name : expected) {
        const QByteArray fresh = readAll(dir.filePath(name));
        const QByteArray committed = readAll(QString::fromUtf8(kAssetDir) + QLatin1Char('/') + name);
        QVERIFY2(!fresh.isEmpty(), qPrintable(name));
        QVERIFY2(fresh == committed, qPrintable(name + QStringLiteral(" differs from the committed copy; "
                                                                        "regenerate with the 'assets' target")));
    }
}

void TestAssetsGenerator::generatorRejectsBadArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("outputIsFile");
    QTest::newRow("no arguments") << QStringList() << false;
    QTest::newRow("two arguments") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << false;
    QTest::newRow("output is a file") << QStringList() << true;
}

void TestAssetsGenerator::generatorRejectsBadArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, outputIsFile);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (outputIsFile) {
        QFile blocker(dir.filePath(QStringLiteral("taken")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        arguments << blocker.fileName();
    }
    const Run run = runGenerator(arguments);
    QVERIFY(run.exitCode > 0);
    QVERIFY(!run.errors.isEmpty());
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).size() <= 1);
}

void TestAssetsGenerator::jpegEncoderReportsErrors_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("zero width") << 0 << 8;
    QTest::newRow("zero height") << 8 << 0;
    QTest::newRow("negative size") << -4 << -4;
}

void TestAssetsGenerator::jpegEncoderReportsErrors()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // libjpeg itself refuses these; what matters is that the failure comes
    // back as a result instead of ending the process.
    const unsigned char pixels[8 * 8 * 3] = {};
    const JpegEncodeRequest request{pixels, width, height, 8 * 3, 75};
    JpegEncodeResult result;
    QVERIFY(!encodeJpegRgb(&request, &result));
    QVERIFY(result.data == nullptr);
    QCOMPARE(result.size, 0UL);
    QVERIFY(std::strlen(result.message) > 0);

    QString error;
    QVERIFY(!encodeJpeg(QImage(), 75, &error).has_value());
    QVERIFY(!error.isEmpty());
}

void TestAssetsGenerator::jpegEncoderWritesSmallImage()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(qRgb(0x20, 0x80, 0xE0));
    QString error;
    const std::optional<QByteArray> jpeg = encodeJpeg(image, 90, &error);
    QVERIFY2(jpeg.has_value(), qPrintable(error));
    QVERIFY(jpeg->startsWith(QByteArray("\xFF\xD8", 2)));
    QVERIFY(jpeg->endsWith(QByteArray("\xFF\xD9", 2)));
    QImage decoded;
    QVERIFY(decoded.loadFromData(*jpeg, "JPEG"));
    QCOMPARE(decoded.size(), image.size());
    const QRgb centre = decoded.pixel(8, 8);
    QVERIFY(qAbs(qRed(centre) - 0x20) <= 8 && qAbs(qGreen(centre) - 0x80) <= 8 && qAbs(qBlue(centre) - 0xE0) <= 8);
}

void TestAssetsGenerator::icoWriterRejects_data()
{
    QTest::addColumn<QImage>("image");

    QImage argb(kIconSize, kIconSize, QImage::Format_ARGB32);
    argb.fill(Qt::white);
    QTest::newRow("not indexed") << argb;

    QImage manyColours(kIconSize, kIconSize, QImage::Format_Indexed8);
    QList<QRgb> seventeen;
    for (int i = 0; i < 17; ++i)
        seventeen.append(qRgb(i * 15, 0, 0));
    manyColours.setColorTable(seventeen);
    manyColours.fill(0);
    QTest::newRow("17 colours") << manyColours;

    QImage halfClear(kIconSize, kIconSize, QImage::Format_Indexed8);
    halfClear.setColorTable({qRgba(0, 0, 0, 128), qRgb(0xFF, 0xFF, 0xFF)});
    halfClear.fill(0);
    QTest::newRow("half-transparent colour") << halfClear;

    QImage huge(300, 300, QImage::Format_Indexed8);
    huge.setColorTable({qRgb(0, 0, 0)});
    huge.fill(0);
    QTest::newRow("larger than 256") << huge;
}

void TestAssetsGenerator::icoWriterRejects()
{
    QFETCH(QImage, image);
    QString error;
    QVERIFY(!encodeIco4(image, &error).has_value());
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestAssetsGenerator)
#include "tst_assets_generator.moc"
