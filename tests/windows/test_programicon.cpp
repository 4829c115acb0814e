// test_programicon.cpp: the icon the program gives its windows holds every committed size, pixel for pixel.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"
#include "testsupport.h"

#include <QIcon>
#include <QImage>
#include <QtTest>

// Compares the sizes programIcon() reports with a fixed list, then, once per data row, its picture
// at that size with the PNG read from the asset folder.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::setUpGameApplication(); }

    void sizes()
    {
        QList<QSize> expected;
        for (int size : {32, 48, 64, 128})
            expected << QSize(size, size);
        // List equality is order-sensitive, so the sizes must come in ascending order, with none
        // extra or repeated.
        QCOMPARE(programIcon().availableSizes(), expected);
    }

    void picturesAreTheAssets_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {32, 48, 64, 128})
            QTest::addRow("%d", size) << size;
    }
    void picturesAreTheAssets()
    {
        QFETCH(int, size);
        // Ratio 1.0 asks for exactly size by size pixels even on a scaled display; both images
        // become ARGB32 because QImage equality also depends on the format.
        const QImage shown = programIcon().pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage asset =
            QImage(QStringLiteral(ZENKOLKY_ASSET_DIR "/zenkolky-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!asset.isNull());
        QCOMPARE(shown.size(), QSize(size, size));
        QCOMPARE(shown, asset);
    }
};

QTEST_MAIN(TestProgramIcon)
#include "test_programicon.moc"
