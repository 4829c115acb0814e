// test_toolkit.cpp: the small window layer the game is built on, tried without the game.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/label.h"
#include "toolkit/mainform.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "toolkit/screenfit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <private/qhighdpiscaling_p.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Qt::StringLiterals;

// Runs the window layer under Qt Test, each test slot by itself and, where a slot of the same name
// ending in _data exists, once for each row of its table. The arithmetic of titles, scales and
// positions is checked as plain functions on numbers, while labels, panels, buttons and forms are
// built for real and driven with events. Calls that show a modal window block, so those tests
// register an observer beforehand; it runs while the window is up, looks at it and makes it end,
// after which the test judges what was noted. The program's scale is global state: tests that
// change it do so before making their windows and set it back to 1 at the end.
class TestToolkit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once, before the first test, so the tests share one prepared application
    // instead of setting up their own.
    void initTestCase() { testing::setUpGameApplication(); }

    void applicationTitle_data();
    void applicationTitle();
    void titleComesFromTheRunningProgram();
    void fontsResolveToMetricCompatibleFaces_data();
    void fontsResolveToMetricCompatibleFaces();


    void labelSizesItselfKeepingItsLeftEdge();
    void labelShowsMarkupAsText();
    void labelKeepsItsCaptionWholeAtEveryScale_data();
    void labelKeepsItsCaptionWholeAtEveryScale();
    void panelClicksOnlyWhenEnabled();
    void disabledPanelKeepsItsCaptionColour();
    void buttonAnswersEnterWhenFocused();
    void buttonsLookAsFusionDrawsThem();
    void boxesShareTheirStandardIcons();

    void formHasFixedClientAreaBelowItsMenu();
    void formIsCentredOnTheScreen();
    void scaleLoweredToFit_data();
    void scaleLoweredToFit();
    void mainFormLowersTheScaleToFitItsScreen();
    void placementKeepsTheWindowOnTheScreen_data();
    void placementKeepsTheWindowOnTheScreen();
    void formRefusesToBeMaximised_data();
    void formRefusesToBeMaximised();
    void formReportsOnlyItsFirstActivation();
    void surfaceMovesIgnoreControls();

    void messageBoxes_data();
    void messageBoxes();
    void errorBoxClosesWithEnterAndEscape_data();
    void errorBoxClosesWithEnterAndEscape();
    void modalWindowReturnsWhenHidden();
    void keysEndOnlyWhatTheyMay_data();
    void keysEndOnlyWhatTheyMay();
    void modalStepLeftWhenTheProgramEnds();

};

// The rows fix the order of the steps: the directory goes first, with either kind of slash, then
// whatever follows the first dot, and last the letters after the first are lowered. The first
// letter keeps its case, so C:\Hry\ZENKOLKY.EXE gives Zenkolky but zEnKoLkY gives zenkolky.
void TestToolkit::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << u"zenkolky"_s << u"zenkolky"_s;
    QTest::newRow("with directory") << u"/usr/games/zenkolky"_s << u"zenkolky"_s;
    QTest::newRow("windows program") << u"C:\\Hry\\ZENKOLKY.EXE"_s << u"Zenkolky"_s;
    QTest::newRow("several dots") << u"/opt/Zen.kolky.v1.4"_s << u"Zen"_s;
    QTest::newRow("mixed case") << u"/tmp/zEnKoLkY"_s << u"zenkolky"_s;
    // A name that begins with its dot has nothing before it, so the title is empty rather than the
    // part after the dot.
    QTest::newRow("leading dot") << u"/home/a/.zenkolky"_s << u""_s;
    QTest::newRow("one letter") << u"Z.exe"_s << u"Z"_s;
    // The first letter lies outside ASCII and must still be kept as one whole capital.
    QTest::newRow("czech letters") << u"/hry/ŽENKOLKY"_s << u"Ženkolky"_s;
    // Cutting at the first dot before removing the directory would give lib here.
    QTest::newRow("dot in a directory") << u"/usr/lib.d/Zenkolky"_s << u"Zenkolky"_s;
}

void TestToolkit::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(tk::applicationTitleFor(path), title);
}

void TestToolkit::titleComesFromTheRunningProgram()
{
    // This test program is named test_toolkit: the title is computed, not written in.
    QCOMPARE(tk::applicationTitle(), u"test_toolkit"_s);
    // Qt answers with the application name as long as no display name is set, so this fails once
    // somebody sets a different one.
    QVERIFY(QGuiApplication::applicationDisplayName() == QCoreApplication::applicationName());
}

void TestToolkit::fontsResolveToMetricCompatibleFaces_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("serif") << u"Times New Roman"_s << u"Liberation Serif"_s;
    QTest::newRow("sans") << u"MS Sans Serif"_s << u"Liberation Sans"_s;
}

void TestToolkit::fontsResolveToMetricCompatibleFaces()
{
    QFETCH(QString, face);
    QFETCH(QString, resolved);
    // The third argument asks for bold; the seven-pixel digit further down is measured on the
    // regular weight.
    const QFont font = tk::font(face, 13, true);
    // QFont keeps the name that was asked for. Only QFontInfo tells which installed face really
    // matched, so both are checked.
    QCOMPARE(font.family(), face);
    QCOMPARE(font.pixelSize(), 13);
    QCOMPARE(QFontInfo(font).family(), resolved);
    if (face == u"MS Sans Serif"_s) {
        // The High Scores window lines its counts up on a seven-pixel digit.
        QCOMPARE(QFontMetrics(tk::font(face, 13)).horizontalAdvance(u"0"_s), 7);
    }
}

void TestToolkit::labelSizesItselfKeepingItsLeftEdge()
{
    QWidget window;
    // Set before the label is made, because a child widget takes its font from its parent.
    window.setFont(tk::font(u"Times New Roman"_s, 16, true));
    tk::Label label(&window, QPoint(456, 216), u"Player 1"_s);
    const int shortWidth = label.width();
    QCOMPARE(label.pos(), QPoint(456, 216));
    // The width is exactly the text's advance, with no margin or indent added.
    QCOMPARE(shortWidth, label.fontMetrics().horizontalAdvance(u"Player 1"_s));
    label.setCaption(u"O = Dlouhé jméno"_s);
    QCOMPARE(label.pos(), QPoint(456, 216));
    QVERIFY(label.width() > shortWidth);
    QCOMPARE(label.height(), label.fontMetrics().height());
    label.setFont(tk::font(u"Times New Roman"_s, 32, true));
    // The caption is already longer than the first one, so doubling the font from 16 to 32 pixels
    // must take it past twice the first width.
    QVERIFY2(label.width() > 2 * shortWidth, "a new font resizes the label too");
}

namespace {

// The whole program's scale, as QT_SCALE_FACTOR would set it, for as long as it lives; the
// windows made meanwhile are drawn at it.
class ProgramScale
{
public:
    // Qt reads this factor when it works out sizes for screens and windows, so an object of this
    // class has to be made before the widgets it is meant for.
    explicit ProgramScale(qreal scale) { QHighDpiScaling::setGlobalFactor(scale); }
    // The end sets 1 and not the scale found at the start: after an inner object ends, the rest of
    // an outer one's block runs at 1.
    ~ProgramScale() { QHighDpiScaling::setGlobalFactor(1); }
    // A copy's end would put the scale back to 1 while the original is still in use.
    ProgramScale(const ProgramScale &) = delete;
    ProgramScale &operator=(const ProgramScale &) = delete;
};

// The font's height drawn at the scale's pixel size, in the window's pixels.
qreal heightAtScale(const QFont &font, qreal scale)
{
    QFont drawn(font);
    // A pixel size can only be a whole number, but a point size may be a fraction. A 13-pixel font
    // at 1.25 needs 16.25, which setPixelSize could not express.
    drawn.setPointSizeF(font.pixelSize() * scale);
    // Measured against an image of 72 dots per inch, one point is one pixel, so the fractional
    // point size above acts as a fractional pixel size. The image is never drawn on.
    QImage pointPerPixel(1, 1, QImage::Format_RGB32);
    pointPerPixel.setDotsPerMeterX(qRound(72 / 0.0254));
    pointPerPixel.setDotsPerMeterY(qRound(72 / 0.0254));
    // The division turns device pixels back into the window's pixels, the unit that label sizes
    // are given in.
    return QFontMetricsF(drawn, &pointPerPixel).height() / scale;
}

// The rows and columns of an image that hold ink (dark pixels), in device pixels.
QRect inkOf(const QImage &image)
{
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The limit lies well up in the light greys, so the softened edges of the letters
            // count as ink too and not only their dark cores.
            if (qGray(image.pixel(x, y)) < 200)
                ink |= QRect(x, y, 1, 1);
        }
    }
    // Without ink the rectangle stays null, which callers must test for: its bottom and right are
    // -1 and would pass any check for an upper limit.
    return ink;
}

} // namespace

void TestToolkit::labelKeepsItsCaptionWholeAtEveryScale_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("caption");
    // The faces and sizes the windows' labels are drawn in, with the captions that reach
    // furthest down: descenders, and a hook below a letter.
    struct Font {
        const char *name;
        QString face;
        int pixels;
        bool bold;
        QString caption;
    };
    const Font fonts[] = {
        {"heading", u"Times New Roman"_s, 16, true, u"Na řadě je:"_s},
        {"player line", u"Times New Roman"_s, 16, true, u"X=Ten nej nej Jája"_s},
        {"prompt", u"Times New Roman"_s, 13, true, u"Zadejte svá jména:"_s},
        {"window font", u"MS Sans Serif"_s, 11, false, u"Začátečník Pokročilý"_s},
        {"bold sans", u"MS Sans Serif"_s, 13, true, u"Výtězem je: Jęgy"_s},
        {"small serif", u"Times New Roman"_s, 11, false, u"http://www.orvsoftware.cz (gjpqy)"_s},
    };
    // Six scales by six fonts make 36 rows, each named after both, such as "heading at 1.25".
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (const Font &font : fonts) {
            QTest::addRow("%s at %g", font.name, scale) << scale << font.face << font.pixels << font.bold << font.caption;
        }
    }
}

void TestToolkit::labelKeepsItsCaptionWholeAtEveryScale()
{
    QFETCH(qreal, scale);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, caption);
    // Declared before the window, so it is set when the window is made and is put back only after
    // the window and label are gone.
    const ProgramScale programScale(scale);
    QWidget window;
    tk::Label label(&window, QPoint(20, 30), caption);
    label.setFont(tk::font(face, pixels, bold));
    // Makes sure the scale really reached the label; otherwise the rest would measure scale 1
    // under another name.
    QCOMPARE(label.devicePixelRatioF(), scale);
    QCOMPARE(label.pos(), QPoint(20, 30));
    // The metrics at the font's own pixel size, before scaling. At a fractional scale the drawn
    // font may come out taller than this, which is why the label may be higher than the design
    // height but not lower.
    const QFontMetrics design(label.font());
    if (scale == 1) {
        // As the windows were drawn: not a pixel more.
        QCOMPARE(label.size(), QSize(design.horizontalAdvance(caption), design.height()));
        return;
    }
    QVERIFY(label.height() >= design.height());
    // A label is a whole number of pixels high, so a fractional height has to be rounded up;
    // rounding to nearest could cut off the lowest row.
    QVERIFY2(label.height() >= std::ceil(heightAtScale(label.font(), scale)),
             qPrintable(u"%1 high, the font %2"_s.arg(label.height()).arg(heightAtScale(label.font(), scale))));
    // The function that works out a caption's size without a label must agree with the label
    // itself.
    QCOMPARE(tk::captionSize(label.font(), caption, scale), label.size());

    // The caption drawn with room to spare keeps its ink inside the label's size.
    QLabel roomy(&window);
    // A plain QLabel does not size itself, so it can be given more room than its text needs.
    // Format, alignment, font and caption follow the label under test, leaving the room as the
    // difference.
    roomy.setTextFormat(Qt::PlainText);
    roomy.setAlignment(label.alignment());
    roomy.setIndent(0);
    roomy.setFont(label.font());
    roomy.setText(caption);
    // Twice the width and three times the height, so that ink reaching past the label's size is
    // drawn and can be found instead of being clipped.
    roomy.resize(label.width() * 2, label.height() * 3);
    // The grabbed image is in device pixels, so the ink is too, and the label's size has to be
    // multiplied by the scale before the two are compared.
    const QRect ink = inkOf(roomy.grab().toImage());
    // An image without ink would pass both checks below without showing anything.
    QVERIFY(!ink.isEmpty());
    const QSize deviceSize(qRound(label.width() * scale), qRound(label.height() * scale));
    // The bottom of a QRect is its last row, not the one after it. A label 25 device rows high has
    // rows 0 to 24, hence less than and not less or equal.
    QVERIFY2(ink.bottom() < deviceSize.height(),
             qPrintable(u"ink down to device row %1, the label %2 rows high"_s.arg(ink.bottom()).arg(deviceSize.height())));
    QVERIFY2(ink.right() < deviceSize.width(),
             qPrintable(u"ink up to device column %1, the label %2 wide"_s.arg(ink.right()).arg(deviceSize.width())));
}

void TestToolkit::scaleLoweredToFit_data()
{
    QTest::addColumn<qreal>("asked");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<qreal>("shown");
    QTest::addColumn<bool>("fits");

    // The main window with its menu bar, 614 x 454, in openbox's frame; an 800 x 600 screen.
    const QSize main(614, 454);
    const QMargins openbox(1, 21, 1, 5);
    const QSize small(800, 600);
    // At 1.25 the window alone takes 767.5 x 567.5 device pixels, which leaves room for the frame.
    // At 1.5 it would be 921 wide, so the next two rows come down to 1.25 as well.
    QTest::newRow("fits as asked") << 1.25 << main << openbox << small << 1.25 << true;
    QTest::newRow("1.5 on 800 x 600") << 1.5 << main << openbox << small << 1.25 << true;
    QTest::newRow("2 on 800 x 600") << 2.0 << main << openbox << small << 1.25 << true;
    // At 2 the window is 1228 x 908 and fits; a quarter more would make it 1381.5 wide on a screen
    // of 1280.
    QTest::newRow("3 on 1280 x 1024") << 3.0 << main << openbox << QSize(1280, 1024) << 2.0 << true;
    // A lowered scale is a multiple of a quarter. At 1.8 the window is 1105.2 wide, too much for
    // 1100, so 1.75 is taken, at 1074.5.
    QTest::newRow("between quarters") << 1.8 << main << QMargins() << QSize(1100, 900) << 1.75 << true;
    // Touching the limit still fits: 400 x 2 is 800 on an area of 800. With 799 in the next row
    // the scale falls to 1.75.
    QTest::newRow("exactly the area's width") << 2.0 << QSize(400, 200) << QMargins() << QSize(800, 600) << 2.0 << true;
    QTest::newRow("a pixel too wide") << 2.0 << QSize(400, 200) << QMargins() << QSize(799, 600) << 1.75 << true;
    // Without the frame 454 x 1.25 is 567.5 and would fit in 600; the title bar of 40 takes it
    // over.
    QTest::newRow("the frame tips it") << 1.25 << main << QMargins(0, 40, 0, 0) << small << 1.0 << true;
    // Lowering stops at 1. The window is then 614 wide on 600, so the scale comes back as 1
    // together with the answer that it does not fit.
    QTest::newRow("not even at 1") << 3.0 << main << openbox << QSize(600, 400) << 1.0 << false;
    // A scale of 1 or less is handed back as it was asked, even when the window is too big for the
    // area at it.
    QTest::newRow("at 1, never lowered") << 1.0 << main << openbox << QSize(600, 400) << 1.0 << false;
    QTest::newRow("below 1, never lowered") << 0.75 << main << openbox << QSize(300, 200) << 0.75 << false;
}

void TestToolkit::scaleLoweredToFit()
{
    QFETCH(qreal, asked);
    QFETCH(QSize, window);
    QFETCH(QMargins, frame);
    QFETCH(QSize, area);
    QFETCH(qreal, shown);
    QFETCH(bool, fits);
    QCOMPARE(tk::fittingScale(asked, window, frame, area), shown);
    // Asked about the scale that was chosen and not the one asked for, so a false here means that
    // even the lowered scale leaves the window too big.
    QCOMPARE(tk::fitsAt(shown, window, frame, area), fits);
}

void TestToolkit::mainFormLowersTheScaleToFitItsScreen()
{
    // The offscreen screen is 800 x 800 device pixels: too narrow for the window at 1.5 and 2.
    QScreen *screen = QGuiApplication::primaryScreen();
    // The numbers below hold only for a screen of this size, so a run on another one stops here.
    // It is read at scale 1, since QScreen gives its geometry in scaled pixels.
    QCOMPARE(screen->geometry().size(), QSize(800, 800));
    const ProgramScale programScale(2);
    QCOMPARE(screen->devicePixelRatio(), 2.0);
    {
        // The constructor itself lowers the global scale: 614 x 2 is 1228 and 614 x 1.5 is 921,
        // both over 800, while 614 x 1.25 is 767.5.
        tk::MainForm form(u"Hlavní"_s, QSize(614, 433), tk::MainForm::TitleButtons::MinimiseAndClose);
        const tk::ScaleFit fit = form.scaleFit();
        QCOMPARE(fit.asked, 2.0);
        QCOMPARE(fit.shown, 1.25);
        QVERIFY(fit.fits);
        QVERIFY(fit.lowered());
        // Given in device pixels: at the scale of 2 the same screen would be 400 x 400 in the
        // window's pixels.
        QCOMPARE(fit.area, QSize(800, 800));
        // Every window made from now on is drawn at the lowered scale.
        QCOMPARE(screen->devicePixelRatio(), 1.25);
        form.menuBar()->addMenu(u"&Soubor"_s);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.devicePixelRatioF(), 1.25);
        // The frame's size is in the window's pixels, so it is multiplied back up before being
        // held against the 800 device pixels.
        const QSize device = form.frameGeometry().size() * 1.25;
        QVERIFY2(device.width() <= 800 && device.height() <= 800,
                 qPrintable(u"%1 x %2 device pixels"_s.arg(device.width()).arg(device.height())));
        tk::Form side(&form, u"Winner"_s, QSize(369, 313), tk::Form::TitleButtons::Close);
        QCOMPARE(side.devicePixelRatioF(), 1.25);
    }
    // A window that fits is left at the scale asked for.
    {
        // At 1.25 the width of 614 takes 767.5 of the 800 device pixels, so the scale shown equals
        // the scale asked for.
        const ProgramScale fitting(1.25);
        tk::MainForm form(u"Hlavní"_s, QSize(614, 433), tk::MainForm::TitleButtons::MinimiseAndClose);
        QCOMPARE(form.scaleFit().shown, 1.25);
        QVERIFY(!form.scaleFit().lowered());
        QCOMPARE(screen->devicePixelRatio(), 1.25);
    }
}

void TestToolkit::labelShowsMarkupAsText()
{
    QWidget window;
    tk::Label label(&window, QPoint(0, 0), u"<b>x</b>"_s);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    // Read as rich text, the caption would show a single bold letter and be far narrower than its
    // seven characters.
    QCOMPARE(label.width(), label.fontMetrics().horizontalAdvance(u"<b>x</b>"_s));
}

void TestToolkit::panelClicksOnlyWhenEnabled()
{
    struct Window : QWidget {
        // Counts the presses that reach the window, including those its child panel passes up
        // because it does not take them.
        int presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    } window;
    tk::Panel panel(&window, QRect(16, 16, 41, 41));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(&panel, &tk::Panel::clicked);
    // The point is in the panel's own coordinates, the middle of its 41 x 41 pixels.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(&panel, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicks.count(), 1);
    // Pressed on the panel, released outside it: no click.
    QTest::mousePress(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The panel still gets the release although the point lies outside it, so it has to compare
    // the position with its own area before it reports a click.
    QTest::mouseRelease(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(60, 60));
    QCOMPARE(clicks.count(), 1);
    // A double click from the window system counts once.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, panel.mapTo(&window, QPoint(20, 20)));
    QCOMPARE(clicks.count(), 2);
    // Still 0 after a right press and a press that ended outside: an enabled panel keeps even the
    // presses that make no click.
    QCOMPARE(window.presses, 0);
    // A disabled panel leaves the press to the window under it, unlike Qt's buttons.
    panel.setEnabled(false);
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(window.presses, 1);
}

void TestToolkit::disabledPanelKeepsItsCaptionColour()
{
    QWidget window;
    tk::Panel panel(&window, QRect(0, 0, 41, 41));
    panel.setFont(tk::font(u"Times New Roman"_s, 21, true));
    panel.setCaption(u"X"_s);
    panel.setCaptionColour(QColor(0, 0, 255));
    // Counts only pixels of exactly the caption's blue. A caption greyed or embossed when disabled
    // would change the number, while the blended edges of the letters are left out.
    const auto countBlue = [&panel] {
        const QImage image = panel.grab().toImage();
        int blue = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                blue += image.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        return blue;
    };
    const int enabledBlue = countBlue();
    // Without a caption drawn, both counts would be 0 and the comparison below would pass for
    // nothing.
    QVERIFY(enabledBlue > 20);
    panel.setEnabled(false);
    QCOMPARE(countBlue(), enabledBlue);
    // The raised bevel: light above and left, dark below and right.
    const QImage image = panel.grab().toImage();
    // The middles of opposite edges are compared, rows and columns 0 and 40 of the 41, away from
    // the corners where light and dark sides meet.
    QVERIFY(image.pixelColor(20, 0).lightness() > image.pixelColor(20, 40).lightness());
    QVERIFY(image.pixelColor(0, 20).lightness() > image.pixelColor(40, 20).lightness());
}

void TestToolkit::buttonAnswersEnterWhenFocused()
{
    QWidget window;
    tk::Button button(&window, QRect(0, 0, 75, 25), u"OK"_s);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    // Qt's push button ties Enter to being a default or auto-default button, which one outside a
    // dialog is not unless told so; here it must work without that.
    QTest::keyClick(&button, Qt::Key_Return);
    QTest::keyClick(&button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicks.count(), 3);
    // Escape is no way of pressing a button, so the count stays at 3.
    QTest::keyClick(&button, Qt::Key_Escape);
    QCOMPARE(clicks.count(), 3);
}

void TestToolkit::buttonsLookAsFusionDrawsThem()
{
    // The program's style only shares palettes and icons between windows; what it draws
    // must stay what Fusion draws.
    QWidget window;
    window.resize(120, 60);
    QWidget surface(&window);
    surface.setGeometry(0, 0, 120, 60);
    QPalette white = surface.palette();
    white.setColor(QPalette::Window, Qt::white);
    surface.setPalette(white);
    surface.setAutoFillBackground(true);
    tk::Button button(&surface, QRect(10, 10, 75, 25), u"OK"_s);
    // Grabbed first, while the button is still drawn by the program's own style.
    const QImage shared = button.grab().toImage();
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(u"Fusion"_s));
    QVERIFY(fusion);
    // A widget does not take ownership of a style set on it, so the pointer above has to keep the
    // style alive while the button uses it.
    button.setStyle(fusion.get());
    const QImage plain = button.grab().toImage();
    // The Fusion style is declared after the button and is destroyed before it, so the button has
    // to go back to the program's style first; otherwise it would be left with a dangling pointer.
    button.setStyle(nullptr);
    // Two null images would compare equal.
    QVERIFY(!plain.isNull());
    QCOMPARE(shared, plain);
}

void TestToolkit::boxesShareTheirStandardIcons()
{
    // A box's icons loaded anew for every box would be new pixmaps each time, each kept
    // in Qt's pixmap cache under a name of its own.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    QSKIP("only Qt 6.4 keeps the name of every pixmap it drops");
#endif
    // This is the style the boxes are drawn with, so what it hands out here is what they would
    // get.
    const QStyle *style = QApplication::style();
    for (QStyle::StandardPixmap which : {QStyle::SP_DialogOkButton, QStyle::SP_MessageBoxCritical}) {
        const QIcon first = style->standardIcon(which);
        const QIcon second = style->standardIcon(which);
        // Null icons all have the key 0 and would look shared.
        QVERIFY(!first.isNull());
        // Copies of one icon have the same key, while an icon loaded again gets a new one, so
        // equal keys show that the second call loaded nothing.
        QCOMPARE(first.cacheKey(), second.cacheKey());
    }
}

void TestToolkit::formHasFixedClientAreaBelowItsMenu()
{
    tk::MainForm form(u"Test"_s, QSize(614, 433), tk::TitleButtons::MinimiseAndClose);
    // An empty menu bar may have no height, and the client area's offset below it would then show
    // nothing.
    form.menuBar()->addAction(u"&Soubor"_s);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.client()->size(), QSize(614, 433));
    QCOMPARE(form.client()->y(), form.menuBar()->height());
    // Equal limits are what hold the window at one size; the larger size asked for below is cut
    // back to them.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    form.resize(800, 600);
    QCOMPARE(form.client()->size(), QSize(614, 433));
}

void TestToolkit::formRefusesToBeMaximised_data()
{
    QTest::addColumn<Qt::WindowStates>("asked");
    QTest::addColumn<Qt::WindowStates>("kept");
    // Only the maximised part of a request is refused. A minimised state asked for together with
    // it stays, and minimising alone is left as it is.
    QTest::newRow("maximised") << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowNoState);
    QTest::newRow("maximised and minimised")
        << (Qt::WindowMaximized | Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("minimised") << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowMinimized);
}

namespace {
// Every window state a widget is told of, as it stands when told.
class WindowStateWatcher : public QObject
{
public:
    // The widget must outlive the watcher, which keeps a plain pointer to it. A filter is told of
    // an event before the widget handles it, so the state is noted before the widget can answer.
    explicit WindowStateWatcher(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }
    const QList<Qt::WindowStates> &seen() const { return seen_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::WindowStateChange)
            seen_.append(widget_->windowState());
        // False lets the event go on to the widget, whose own answer is what is being tested.
        return false;
    }

private:
    QWidget *widget_;
    QList<Qt::WindowStates> seen_;
};
} // namespace

// As a title bar's maximise button asks it, where the window system draws one regardless.
void TestToolkit::formRefusesToBeMaximised()
{
    QFETCH(Qt::WindowStates, asked);
    QFETCH(Qt::WindowStates, kept);
    tk::MainForm form(u"Test"_s, QSize(614, 433), tk::TitleButtons::MinimiseAndClose);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QSize size = form.size();
    WindowStateWatcher states(&form);
    // Asked of the native window and not of the widget, so the form learns of it from the window
    // system. In the first row the state to be kept is also the one it starts in, and only the
    // watcher shows that anything happened.
    form.windowHandle()->setWindowStates(asked);
    // The window system's answer must reach the form before its refusal can be judged.
    QTRY_VERIFY(!states.seen().isEmpty());
    QTRY_COMPARE(form.windowState(), kept);
    // What the form queued in answer has run once a call queued after it has.
    QVERIFY(testing::settle(&form));
    QCOMPARE(form.windowState(), kept);
    QCOMPARE(form.size(), size);
}

void TestToolkit::formIsCentredOnTheScreen()
{
    tk::MainForm form(u"Test"_s, QSize(192, 236), tk::TitleButtons::None);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QRect area = form.screen()->availableGeometry();
    // Halving an odd difference loses half a pixel, so the centres may be one pixel apart.
    QVERIFY(qAbs(form.frameGeometry().center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(form.frameGeometry().center().y() - area.center().y()) <= 1);
}

void TestToolkit::placementKeepsTheWindowOnTheScreen_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fallback");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QPoint>("position");

    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const QRect root(0, 0, 1280, 1024);
    const QSize main(614, 470);
    // Half of what is left over on each side: (1280 - 614) / 2 is 333 and (1024 - 470) / 2 is 277.
    QTest::newRow("centred") << root << QRect() << main << QMargins() << QPoint(333, 277);
    // The area's own corner is added: 1280 + (1920 - 614) / 2 is 1933 and 32 + (1048 - 470) / 2 is
    // 321.
    QTest::newRow("centred on a work area off the origin")
        << QRect(1280, 32, 1920, 1048) << QRect() << main << QMargins() << QPoint(1933, 321);
    QTest::newRow("no output on: the X screen instead") << QRect() << root << main << QMargins() << QPoint(333, 277);
    QTest::newRow("an inverted area: the X screen instead") << QRect(QPoint(10, 10), QPoint(0, 0)) << root << main << QMargins()
                                                           << QPoint(333, 277);
    QTest::newRow("neither area: the origin") << QRect() << QRect() << main << QMargins() << QPoint(0, 0);
    QTest::newRow("scale 3 on 1280 x 1024: top-left on screen") << QRect(0, 0, 426, 341) << QRect() << main << QMargins()
                                                                << QPoint(0, 0);
    // Each direction is settled by itself: (683 - 614) / 2 gives 34, rounded down, while 450 is
    // more than 384, so the top stays at 0.
    QTest::newRow("scale 2 on 1366 x 768: wide enough, not tall enough")
        << QRect(0, 0, 683, 384) << QRect() << QSize(614, 450) << QMargins() << QPoint(34, 0);
    // A window too big for its area goes to the area's top-left corner, which need not be 0, 0.
    QTest::newRow("bigger than a screen off the origin") << QRect(-1024, 100, 400, 300) << QRect() << main << QMargins()
                                                         << QPoint(-1024, 100);
    // An area with sides this long is taken as no real screen, and the fallback is used. The next
    // one reaches from the lowest to the highest int, so its width does not even fit in one.
    QTest::newRow("absurdly wide area") << QRect(0, 0, kMax, 1024) << root << main << QMargins() << QPoint(333, 277);
    QTest::newRow("area from the far corner") << QRect(QPoint(kMin, kMin), QPoint(kMax, kMax)) << root << main << QMargins()
                                              << QPoint(333, 277);
    QTest::newRow("absurd fallback as well") << QRect() << QRect(kMax - 10, 0, 10, 10) << main << QMargins() << QPoint(0, 0);
    QTest::newRow("absurdly big window") << root << QRect() << QSize(kMax, kMax) << QMargins() << QPoint(0, 0);
    // A window manager's frame, title bar included, as openbox puts it round the main
    // window (1 pixel each side, a title bar of 20, in device pixels), is what is placed.
    QTest::newRow("framed, centred") << root << QRect() << QSize(614, 450) << QMargins(1, 20, 1, 1) << QPoint(333, 296);
    // The frame's corner goes to 0, 0 and the client area inside it to 1, 10. The title bar of 20
    // device pixels counts as 10 at scale 2, and as 7 at scale 3.
    QTest::newRow("framed, scale 2 on 1024 x 768: title bar on screen")
        << QRect(0, 0, 512, 384) << QRect() << QSize(614, 451) << QMargins(1, 10, 1, 1) << QPoint(1, 10);
    QTest::newRow("framed, scale 3 on 1280 x 1024: title bar on screen")
        << QRect(0, 0, 426, 341) << QRect() << QSize(614, 451) << QMargins(1, 7, 1, 1) << QPoint(1, 7);
    QTest::newRow("framed, wide enough but not tall enough")
        << QRect(0, 0, 683, 384) << QRect() << QSize(614, 451) << QMargins(1, 10, 1, 1) << QPoint(34, 10);
    QTest::newRow("framed, no output on: the X screen instead")
        << QRect() << QRect(0, 0, 426, 341) << QSize(614, 451) << QMargins(1, 7, 1, 1) << QPoint(1, 7);
    // A size that is not valid must not push the result off: it lands in the middle of the area.
    QTest::newRow("window of no size") << root << QRect() << QSize(-1, -1) << QMargins() << QPoint(640, 512);
}

void TestToolkit::placementKeepsTheWindowOnTheScreen()
{
    QFETCH(QRect, area);
    QFETCH(QRect, fallback);
    QFETCH(QSize, outer);
    QFETCH(QMargins, frame);
    QFETCH(QPoint, position);
    QCOMPARE(tk::clientPosition(area, fallback, outer, frame), position);
}

void TestToolkit::formReportsOnlyItsFirstActivation()
{
    tk::MainForm form(u"Main"_s, QSize(100, 100), tk::TitleButtons::Close);
    // The spy is connected before the form is shown, so the first activation cannot slip past it.
    QSignalSpy activations(&form, &tk::MainForm::activated);
    form.show();
    form.activate();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations.count(), 1);

    tk::MainForm other(u"Other"_s, QSize(50, 50), tk::TitleButtons::Close);
    // Another window has to take the activation away, or making the form active again would change
    // nothing. Coming back from minimised is tried after that, and the count stays at 1.
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.showMinimized();
    form.showNormal();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(activations.count(), 1);
}

void TestToolkit::surfaceMovesIgnoreControls()
{
    tk::MainForm form(u"Test"_s, QSize(200, 100), tk::TitleButtons::Close);
    // Both labels are children of the client area, which deletes them, so they are not deleted
    // here.
    auto *label = new tk::Label(form.client(), QPoint(10, 10), u"Odkaz"_s);
    auto *other = new tk::Label(form.client(), QPoint(10, 50), u"Jiný"_s);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy surface(form.client(), &tk::ClientArea::surfaceMouseMoved);
    QSignalSpy overLabel(label, &tk::Label::mouseMoved);
    testing::moveMouse(label, QPoint(2, 2));
    // The moves arrive through the event loop and not within the call, so the count has to be
    // waited for.
    QTRY_COMPARE(overLabel.count(), 1);
    testing::moveMouse(other, QPoint(2, 2));
    // An empty spot, right of and below both labels, so this move belongs to the surface.
    testing::moveMouse(form.client(), QPoint(150, 80));
    QTRY_COMPARE(surface.count(), 1);
    QCOMPARE(overLabel.count(), 1);
}

void TestToolkit::messageBoxes_data()
{
    QTest::addColumn<bool>("error");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("icon");
    // The markup in the text has to come through as it stands, and the caption is the title
    // computed from the program's name.
    QTest::newRow("plain") << false << u"Výtězem je: <b>Eva</b>"_s << u"test_toolkit"_s << int(QMessageBox::NoIcon);
    QTest::newRow("error") << true << u"Musíte zadat svá jména"_s << u"Error"_s << int(QMessageBox::Critical);
}

void TestToolkit::messageBoxes()
{
    QFETCH(bool, error);
    QFETCH(QString, text);
    QFETCH(QString, caption);
    QFETCH(int, icon);
    QMessageBox *seen = nullptr;
    QString seenText;
    QRect seenGeometry;
    int seenButtons = 0;
    Qt::TextFormat seenFormat = Qt::AutoText;
    // The starting values are ones no row expects, so an observer that was never called fails the
    // checks at the end.
    int seenIcon = -1;
    // Called while the box is up, since showing it does not return until it is closed. What is
    // wanted of the box is copied out here, because it is checked after the box has ended.
    const tk::ModalObserverScope observer([&](const tk::ModalShown &shown) {
        seen = qobject_cast<QMessageBox *>(shown.window);
        QVERIFY(seen);
        QCOMPARE(shown.caption, caption);
        QCOMPARE(seen->windowTitle(), caption);
        QVERIFY(seen->isModal());
        seenText = seen->text();
        seenFormat = seen->textFormat();
        seenIcon = seen->icon();
        seenButtons = static_cast<int>(seen->buttons().size());
        seenGeometry = seen->frameGeometry();
        // This is what lets the call that shows the box return.
        tk::closeModal(shown.window);
    });
    if (error)
        tk::showError(nullptr, text);
    else
        tk::showMessage(nullptr, text);
    QCOMPARE(seenText, text);
    QCOMPARE(seenFormat, Qt::PlainText);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenButtons, 1);
    // Both boxes are shown without an owner, so the middle of the screen is where they belong.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(qAbs(seenGeometry.center().x() - area.center().x()) <= 1);
    QVERIFY(qAbs(seenGeometry.center().y() - area.center().y()) <= 1);
}

void TestToolkit::errorBoxClosesWithEnterAndEscape_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

void TestToolkit::errorBoxClosesWithEnterAndEscape()
{
    QFETCH(int, key);
    bool wasActive = false;
    const tk::ModalObserverScope observer([&](const tk::ModalShown &shown) {
        // A key goes to whichever widget has the focus, and there is none to rely on before the
        // box is active.
        wasActive = testing::waitUntilActive(shown.window);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : shown.window.data(),
                        static_cast<Qt::Key>(key));
    });
    // Nothing but the key closes the box here, so that this call returns at all shows the key
    // worked.
    tk::showError(nullptr, u"Musíte zadat svá jména"_s);
    QVERIFY(wasActive);
}

void TestToolkit::modalWindowReturnsWhenHidden()
{
    tk::MainForm owner(u"Owner"_s, QSize(100, 100), tk::TitleButtons::Close);
    owner.show();
    owner.activate();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    auto owned = std::make_unique<tk::Form>(&owner, u"Side"_s, QSize(50, 50), tk::TitleButtons::None);
    tk::Form *side = owned.get();
    // Turns null when the form is destroyed, which the plain pointer above cannot show. That one
    // may be used only while the modal step runs.
    const QPointer<tk::Form> guarded = side;
    QSignalSpy sideActivations(side, &tk::Form::activated);
    bool sawModal = false;
    bool hiddenOnClose = false;
    const tk::ModalObserverScope observer([&](const tk::ModalShown &shown) {
        sawModal = shown.kind == tk::ModalKind::Window && shown.window == side && side->isVisible()
                   && QApplication::activeModalWidget() == side;
        // A close from the window system is refused without a close box; the window's own close works.
        QCloseEvent fromWindowSystem;
        // Marks the event as coming from the window system, which is how a form can tell a user's
        // close from one made by the program.
        QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
        QApplication::sendEvent(side, &fromWindowSystem);
        QVERIFY(side->isVisible());
        tk::closeModal(shown.window);
        hiddenOnClose = !side->isVisible();
    });
    // The form is handed over here: it also has an owner as its parent, but its life ends with the
    // modal step.
    QCOMPARE(tk::showModal(std::move(owned)), tk::ModalEnd::Closed);
    QVERIFY(sawModal);
    QVERIFY(hiddenOnClose);
    // The spy keeps its own record, so it can still be read although the form is gone.
    QCOMPARE(sideActivations.count(), 1);
    QVERIFY2(!guarded, "a closed window is released when its modal step ends, not kept for its owner");
    QVERIFY(owner.findChildren<tk::Form *>().isEmpty());
    // The activation comes back through the window system, some time after the step has ended.
    QTRY_VERIFY(owner.isActiveWindow());
}

// The key pressed, or 0 for the window manager's close (the close box, the system menu, Alt+F4).
void TestToolkit::keysEndOnlyWhatTheyMay_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<tk::TitleButtons>("buttons");
    QTest::addColumn<bool>("escapeButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    using tk::TitleButtons;
    constexpr int kClose = 0;
    QTest::newRow("main window, Esc") << false << TitleButtons::MinimiseAndClose << false << int(Qt::Key_Escape) << false;
    QTest::newRow("main window, Enter") << false << TitleButtons::MinimiseAndClose << false << int(Qt::Key_Return)
                                        << false;
    QTest::newRow("main window, close") << false << TitleButtons::MinimiseAndClose << false << kClose << true;
    // A close box and nothing to press, as the Winner window: only the close box ends it.
    for (const auto &[name, key] : {std::pair{"Esc", int(Qt::Key_Escape)}, std::pair{"Enter", int(Qt::Key_Return)},
                                    std::pair{"keypad Enter", int(Qt::Key_Enter)}, std::pair{"Space", int(Qt::Key_Space)}})
        QTest::addRow("owned, close box, no buttons: %s", name) << true << TitleButtons::Close << false << key << false;
    QTest::newRow("owned, close box, no buttons: close") << true << TitleButtons::Close << false << kClose << true;
    // A Storno for Esc, as the opponent window has.
    QTest::newRow("owned, escape button: Esc") << true << TitleButtons::Close << true << int(Qt::Key_Escape) << true;
    QTest::newRow("owned, no close box: Esc") << true << TitleButtons::None << false << int(Qt::Key_Escape) << false;
    QTest::newRow("owned, no close box: close") << true << TitleButtons::None << false << kClose << false;
}

void TestToolkit::keysEndOnlyWhatTheyMay()
{
    QFETCH(bool, owned);
    QFETCH(tk::TitleButtons, buttons);
    QFETCH(bool, escapeButton);
    QFETCH(int, key);
    QFETCH(bool, closes);
    // The key goes to the focused widget, as typing would, and to the window itself when nothing
    // has the focus.
    const auto press = [key](QWidget *window) {
        if (key == 0) {
            // As the window manager asks it.
            window->windowHandle()->close();
        } else {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, static_cast<Qt::Key>(key));
        }
    };
    tk::MainForm owner(u"Owner"_s, QSize(100, 100), tk::TitleButtons::MinimiseAndClose);
    owner.show();
    owner.activate();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    if (!owned) {
        press(&owner);
        QCOMPARE(!owner.isVisible(), closes);
        // The main window is not shown modally, so the observer and the modal step below concern
        // owned windows only.
        return;
    }
    auto side = std::make_unique<tk::Form>(&owner, u"Side"_s, QSize(50, 50), buttons);
    if (escapeButton) {
        auto *cancel = new tk::Button(side->client(), QRect(0, 0, 50, 20), u"Storno"_s);
        // The button only rejects the dialog; it is the call after it that ties Escape to the
        // button.
        QObject::connect(cancel, &QPushButton::clicked, side.get(), &QDialog::reject);
        side->setEscapeButton(cancel);
    }
    bool closedByKey = false;
    const tk::ModalObserverScope observer([&](const tk::ModalShown &shown) {
        press(shown.window);
        // Read straight after the press and before the close below, which would hide the window in
        // any case. The form still exists here, as it is released only when the step ends.
        closedByKey = !shown.window->isVisible();
        // A window the key left open has to be closed by hand, or the modal step would go on
        // waiting.
        if (!closedByKey)
            tk::closeModal(shown.window);
    });
    QCOMPARE(tk::showModal(std::move(side)), tk::ModalEnd::Closed);
    // The step ends as closed either way, so only the note taken in the observer tells the two
    // cases apart.
    QCOMPARE(closedByKey, closes);
}

// Told to end, the program leaves every modal step at once; the caller hears it was not a close.
void TestToolkit::modalStepLeftWhenTheProgramEnds()
{
    tk::MainForm owner(u"Owner"_s, QSize(100, 100), tk::TitleButtons::MinimiseAndClose);
    owner.show();
    auto owned = std::make_unique<tk::Form>(&owner, u"Side"_s, QSize(50, 50), tk::TitleButtons::Close);
    const QPointer<tk::Form> side = owned.get();
    // Ends the event loops without closing the window, so the step is left while the form is still
    // open.
    const tk::ModalObserverScope observer([](const tk::ModalShown &) { QCoreApplication::exit(0); });
    QCOMPARE(tk::showModal(std::move(owned)), tk::ModalEnd::Abandoned);
    // An abandoned step releases its window as well, while the owner stays as it was.
    QVERIFY(!side);
    QVERIFY(owner.isVisible());
}

// Makes the QApplication and runs the slots. The class is declared in a source file, so the code
// moc generates for it has to be included after it, or the program would not link.
QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
