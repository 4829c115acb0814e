// test_e2e_xcb.cpp: the main window on a real X server, played with real X input from xdotool: layout, screen, names, a win, a draw and the side windows.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "version/version.h"

#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "boardlayout.h"
#include "mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// Our events are handled while a tool runs: xdotool maps a spare key to each letter it types
// outside the keyboard map and back again, and a program that reads its key events only after
// the map has been restored sees a key with no letter.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForStarted(5000)
        && QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, 15000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!finished)
        process.kill();
    process.waitForFinished(1000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

bool xdotool(const QStringList &arguments)
{
    bool ok = false;
    run(u"xdotool"_s, arguments, &ok);
    return ok;
}

QString xid(const QWidget *window)
{
    return QString::number(window->winId());
}

// The keyboard focus as the X server holds it.
bool waitForXFocus(const QWidget *window)
{
    return QTest::qWaitFor([window] { return run(u"xdotool"_s, {u"getwindowfocus"_s}) == xid(window); }, 10000);
}

struct ServerGeometry {
    QRect rect;
    QSize minimum;
    QSize maximum;
};

ServerGeometry serverGeometry(const QWidget *window)
{
    const QString info = run(u"xwininfo"_s, {u"-id"_s, xid(window)});
    const auto field = [&info](const QString &name) {
        const QRegularExpressionMatch m = QRegularExpression(u"^\\s*"_s + name + u":\\s*(-?\\d+)"_s,
                                                             QRegularExpression::MultilineOption)
                                              .match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    ServerGeometry g;
    g.rect = QRect(field(u"Absolute upper-left X"_s), field(u"Absolute upper-left Y"_s), field(u"Width"_s),
                   field(u"Height"_s));
    const QString hints = run(u"xprop"_s, {u"-id"_s, xid(window), u"WM_NORMAL_HINTS"_s});
    const auto size = [&hints](const QString &name) {
        const QRegularExpressionMatch m =
            QRegularExpression(u"program specified "_s + name + u" size: (\\d+) by (\\d+)"_s).match(hints);
        return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
    };
    g.minimum = size(u"minimum"_s);
    g.maximum = size(u"maximum"_s);
    return g;
}

// Every box and window the program shows is recorded and then closed with a real Enter,
// once the X server has given it the keyboard focus.
class EnterCloser
{
public:
    EnterCloser()
    {
        recorder_.onShown([this](const tk::ModalShown &shown) {
            if (handler_)
                handler_(shown);
            focusedOnServer_.append(shown.window && waitForXFocus(shown.window));
            serverCaptions_.append(shown.window ? run(u"xdotool"_s, {u"getwindowname"_s, xid(shown.window)})
                                                : QString());
            QProcess::startDetached(u"xdotool"_s, {u"key"_s, u"Return"_s});
            return false;
        });
    }
    const QList<testing::SeenModal> &seen() const { return recorder_.seen(); }
    const QList<bool> &focusedOnServer() const { return focusedOnServer_; }
    // The captions the X server holds, which a desktop shows.
    const QStringList &serverCaptions() const { return serverCaptions_; }
    // Reads the window while it is on screen.
    void whileShown(std::function<void(const tk::ModalShown &)> handler) { handler_ = std::move(handler); }

private:
    testing::ModalRecorder recorder_;
    QList<bool> focusedOnServer_;
    QStringList serverCaptions_;
    std::function<void(const tk::ModalShown &)> handler_;
};

bool noModalLeft()
{
    return QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000);
}

// The one side window seen: which it was, and its caption here and on the X server.
void expectOneWindow(const EnterCloser &boxes, const QString &objectName, const QString &caption)
{
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen()[0].objectName, objectName);
    QCOMPARE(boxes.seen()[0].caption, caption);
    QCOMPARE(boxes.serverCaptions()[0], caption);
    QVERIFY(boxes.focusedOnServer()[0]);
}

using boardlayout::cellLeft;
using boardlayout::cellTop;
using boardlayout::kCellExtent;
using boardlayout::kOrigin;
using boardlayout::kPitch;

// The colours the Fusion palette paints the window with; marks are pure red and blue.
constexpr QRgb kLight = qRgb(255, 255, 255);
constexpr QRgb kFace = qRgb(239, 239, 239);
constexpr QRgb kDark = qRgb(159, 159, 159);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);

// The OK button of the names panel and a point inside its first field.
constexpr QPoint kNamesOk(448 + 48 + 20, 54 + 82 + 8);
constexpr QPoint kFirstNameField(448 + 64 + 58, 54 + 32 + 11);
// Where "O = ..." stands once the game has started.
constexpr QRect kPlayerLineO(456, 216, 120, 19);

QList<int> allCells()
{
    QList<int> cells;
    for (int n = 1; n <= 100; ++n)
        cells.append(n);
    return cells;
}

// Cells of the draw: O takes OOXXOOXXOO, XXOOXXOOXX, ... (each row the one above shifted by
// two), X the rest; the clicks alternate between the two lists in reading order.
QList<int> drawOrder()
{
    QList<int> o;
    QList<int> x;
    for (int n = 1; n <= 100; ++n)
        (((board::columnOf(n) - 1) / 2 + board::rowOf(n) - 1) % 2 == 0 ? o : x).append(n);
    QList<int> order;
    for (qsizetype i = 0; i < o.size() || i < x.size(); ++i) {
        if (i < o.size())
            order.append(o[i]);
        if (i < x.size())
            order.append(x[i]);
    }
    return order;
}

// Independent of the game's own list of windows: walks rows, columns and both diagonals.
bool hasFive(const QString &board, QChar mark)
{
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int r = 0; r < 10; ++r) {
        for (int c = 0; c < 10; ++c) {
            for (const auto &step : steps) {
                int run = 0;
                while (run < 5) {
                    const int rr = r + run * step[0];
                    const int cc = c + run * step[1];
                    if (rr < 0 || rr > 9 || cc < 0 || cc > 9 || board[rr * 10 + cc] != mark)
                        break;
                    ++run;
                }
                if (run == 5)
                    return true;
            }
        }
    }
    return false;
}

} // namespace

class TestE2eXcb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void windowOnTheServer();
    void layout_data();
    void layout();
    void cellsOnScreen();
    void namesWithRealKeys();
    void winWithRealClicks();
    void highScoresShowTheWinner();
    void aboutWindow_data();
    void aboutWindow();
    void drawWithRealClicks();
    void sizeKeptAgainstAnotherClient();
    void closeFromTheMenu();
    void keysOfOtherGames();

private:
    // A real click at a point of the client area, in logical pixels of the design.
    bool clickClient(QPoint point, int clicks = 1);
    bool clickCells(const QList<int> &cells);
    bool moveMouse(QPoint point);
    // A positive sync point with the X server: returns once every X event sent before the
    // call has been handled here.
    bool syncWithServer();
    // Back to the main window after a box or window: nothing modal left, and the X server
    // has handed the keyboard focus back.
    bool backToMainWindow();
    QImage grabWindow() const;
    QRgb pixelAt(const QImage &shot, QPoint point) const;
    int countColour(const QImage &shot, const QRect &area, QRgb colour) const;
    // What the screen shows in each cell: O, X, . for no mark, ? for neither.
    QString marksOnScreen(const QImage &shot, const QList<int> &cells) const;

    std::unique_ptr<MainWindow> form_;
    int scale_ = 1;
    int bar_ = 0;
    QRect server_;

    // A player alone against the computer, chosen through the menu and played with real X input.
private Q_SLOTS:
    void computerChosenThroughTheMenu();
    void wholeGameAgainstTheComputer();
    void newGameWhileTheComputerThinks();
    void takeBackAndHintWithRealKeys();
    void wholeGameByRealKeys();

private:
    bool clickChild(QWidget *window, const char *name);
    bool openOpponentWindow(const EnterCloser &boxes);
    QLineEdit *playersField(game::Mark computer);
    // A fresh main window, on screen with the X keyboard focus.
    bool startOnServer(ComputerLimits limits);
};

void TestE2eXcb::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    bool ok = false;
    run(u"xdotool"_s, {u"version"_s}, &ok);
    QVERIFY2(ok, "xdotool is needed (scripts/deps.sh installs it)");
    testing::setUpGameApplication();
    form_ = testing::startMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY2(waitForXFocus(form_.get()), "the main window never got the keyboard focus from the X server");
    scale_ = qRound(form_->devicePixelRatio());
    QCOMPARE(scale_, qRound(qEnvironmentVariable("QT_SCALE_FACTOR", u"1"_s).toDouble()));
    bar_ = form_->findChild<QMenuBar *>(u"menuBar"_s)->height();
    server_ = serverGeometry(form_.get()).rect;
}

bool TestE2eXcb::clickClient(QPoint point, int clicks)
{
    QStringList arguments;
    for (int i = 0; i < clicks; ++i) {
        arguments << u"mousemove"_s << u"--window"_s << xid(form_.get()) << QString::number(scale_ * point.x())
                  << QString::number(scale_ * (bar_ + point.y())) << u"click"_s << u"--delay"_s << u"30"_s
                  << u"1"_s;
    }
    return xdotool(arguments);
}

bool TestE2eXcb::clickCells(const QList<int> &cells)
{
    QStringList arguments;
    for (int n : cells) {
        arguments << u"mousemove"_s << u"--window"_s << xid(form_.get())
                  << QString::number(scale_ * (cellLeft(n) + 20)) << QString::number(scale_ * (bar_ + cellTop(n) + 20))
                  << u"click"_s << u"--delay"_s << u"30"_s << u"1"_s;
    }
    return xdotool(arguments);
}

bool TestE2eXcb::moveMouse(QPoint point)
{
    return xdotool({u"mousemove"_s, u"--window"_s, xid(form_.get()), QString::number(scale_ * point.x()),
                    QString::number(scale_ * (bar_ + point.y()))});
}

bool TestE2eXcb::syncWithServer()
{
    // X input is handled in order: once the mouse, moved over bare surface and then over the
    // link, has turned the link black and then blue, all that came before has been handled.
    const auto *link = form_->findChild<tk::Label *>(u"webLink"_s);
    return moveMouse({420, 200}) && QTest::qWaitFor([link] { return link->colour() == QColor(0, 0, 0); }, 10000)
           && moveMouse({457, 405})
           && QTest::qWaitFor([link] { return link->colour() == QColor(0, 0, 255); }, 10000);
}

bool TestE2eXcb::backToMainWindow()
{
    return noModalLeft() && waitForXFocus(form_.get());
}

QImage TestE2eXcb::grabWindow() const
{
    // From the X server: what is really on screen, in device pixels.
    return form_->screen()->grabWindow(form_->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb TestE2eXcb::pixelAt(const QImage &shot, QPoint point) const
{
    return shot.pixel(scale_ * point.x(), scale_ * (bar_ + point.y())) | 0xff000000;
}

int TestE2eXcb::countColour(const QImage &shot, const QRect &area, QRgb colour) const
{
    int count = 0;
    for (int y = scale_ * (bar_ + area.top()); y < scale_ * (bar_ + area.top() + area.height()); ++y) {
        for (int x = scale_ * area.left(); x < scale_ * (area.left() + area.width()); ++x)
            count += (shot.pixel(x, y) & 0xffffff) == (colour & 0xffffff) ? 1 : 0;
    }
    return count;
}

QString TestE2eXcb::marksOnScreen(const QImage &shot, const QList<int> &cells) const
{
    QString marks;
    for (int n : cells) {
        const QRect inside(cellLeft(n) + 3, cellTop(n) + 3, kCellExtent - 6, kCellExtent - 6);
        const int red = countColour(shot, inside, kRed);
        const int blue = countColour(shot, inside, kBlue);
        // A bold 21-pixel glyph has dozens of fully covered pixels; antialiased edges never
        // hit the pure colour.
        marks += red >= 15 && blue == 0 ? u'O' : blue >= 15 && red == 0 ? u'X' : red == 0 && blue == 0 ? u'.' : u'?';
    }
    return marks;
}

void TestE2eXcb::windowOnTheServer()
{
    QCOMPARE(run(u"xdotool"_s, {u"getwindowname"_s, xid(form_.get())}), u"Orv Software CZ  Zenkolky ver. "_s + QLatin1String(version::kVersion));
    // The UTF-8 name a desktop reads, beside the old Latin-1 one.
    QCOMPARE(run(u"xprop"_s, {u"-id"_s, xid(form_.get()), u"_NET_WM_NAME"_s}).section(u" = "_s, 1),
             u"\"Orv Software CZ  Zenkolky ver. "_s + QLatin1String(version::kVersion) + u"\""_s);
    QCOMPARE(form_->client()->size(), QSize(614, 433));
    QCOMPARE(form_->client()->y(), bar_);
    QVERIFY2(bar_ >= 10 && bar_ <= 40, qPrintable(u"menu bar %1 high"_s.arg(bar_)));
    const QSize device = scale_ * QSize(614, 433 + bar_);
    const ServerGeometry server = serverGeometry(form_.get());
    QCOMPARE(server.rect.size(), device);
    QCOMPARE(server.minimum, device);
    QCOMPARE(server.maximum, device);
    // Centred in logical pixels: an odd margin rounds down by one of them.
    const int dx = 2 * server.rect.x() + device.width() - 1280;
    const int dy = 2 * server.rect.y() + device.height() - 1024;
    QVERIFY2(dx <= 0 && dx >= -2 * scale_ && dy <= 0 && dy >= -2 * scale_,
             qPrintable(u"window at %1,%2"_s.arg(server.rect.x()).arg(server.rect.y())));
}

void TestE2eXcb::layout_data()
{
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("design");
    QTest::addColumn<bool>("sizedToText");
    const QString client = u"client"_s;
    const QString names = u"namesPanel"_s;
    QTest::newRow("namesPanel") << client << QRect(448, 54, 139, 105) << false;
    QTest::newRow("namesPrompt") << names << QRect(8, 8, 100, 15) << true;
    QTest::newRow("nameMarkO") << names << QRect(40, 34, 12, 16) << true;
    QTest::newRow("nameMarkX") << names << QRect(41, 58, 10, 16) << true;
    QTest::newRow("nameFieldO") << names << QRect(64, 32, 65, 22) << false;
    QTest::newRow("nameFieldX") << names << QRect(64, 56, 65, 22) << false;
    QTest::newRow("confirmNamesButton") << names << QRect(48, 82, 41, 17) << false;
    QTest::newRow("turnHeading") << client << QRect(456, 168, 75, 19) << true;
    QTest::newRow("turnIndicator") << client << QRect(546, 171, 12, 16) << true;
    QTest::newRow("playersHeading") << client << QRect(456, 192, 42, 19) << true;
    QTest::newRow("playerLineO") << client << QRect(456, 216, 55, 19) << true;
    QTest::newRow("playerLineX") << client << QRect(456, 240, 55, 19) << true;
    QTest::newRow("countsHeading") << client << QRect(456, 264, 85, 19) << true;
    QTest::newRow("counterCaptionO") << client << QRect(552, 264, 24, 16) << true;
    QTest::newRow("markCounterO") << client << QRect(584, 264, 9, 16) << true;
    QTest::newRow("counterCaptionX") << client << QRect(554, 280, 22, 16) << true;
    QTest::newRow("markCounterX") << client << QRect(584, 280, 9, 16) << true;
    QTest::newRow("separator") << client << QRect(424, 312, 185, 9) << false;
    QTest::newRow("companyCredit") << client << QRect(445, 336, 143, 14) << true;
    QTest::newRow("authorCredit") << client << QRect(449, 352, 133, 14) << true;
    QTest::newRow("licenceWord") << client << QRect(480, 376, 68, 15) << true;
    QTest::newRow("webLink") << client << QRect(447, 400, 138, 14) << true;
    // The cells stand in the Board, which stands where the first one starts.
    QTest::newRow("board") << client << QRect(16, 16, 401, 401) << false;
    for (int n = 1; n <= 100; ++n) {
        QTest::addRow("cell%d", n) << u"board"_s << QRect(cellLeft(n) - kOrigin, cellTop(n) - kOrigin, kCellExtent, kCellExtent) << false;
    }
}

void TestE2eXcb::layout()
{
    QFETCH(QString, parentName);
    QFETCH(QRect, design);
    QFETCH(bool, sizedToText);
    auto *control = form_->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->pos(), design.topLeft());
    if (sizedToText) {
        // The stand-in faces keep the widths of the faces the window was drawn with, near enough.
        QVERIFY2(qAbs(control->width() - design.width()) <= qMax(3, design.width() / 8),
                 qPrintable(u"width %1, drawn %2"_s.arg(control->width()).arg(design.width())));
        QVERIFY2(qAbs(control->height() - design.height()) <= 3,
                 qPrintable(u"height %1, drawn %2"_s.arg(control->height()).arg(design.height())));
    } else {
        QCOMPARE(control->size(), design.size());
    }
    // Where the control really is on the X screen, from the window's place the server reports.
    const QString parent = control->parentWidget()->objectName();
    const QPoint inClient = design.topLeft()
                            + (parent == u"namesPanel"_s ? QPoint(448, 54)
                               : parent == u"board"_s    ? QPoint(kOrigin, kOrigin)
                                                         : QPoint(0, 0));
    QCOMPARE(control->mapToGlobal(QPoint(0, 0)) * scale_, server_.topLeft() + scale_ * (inClient + QPoint(0, bar_)));
}

void TestE2eXcb::cellsOnScreen()
{
    const QImage shot = grabWindow();
    QCOMPARE(shot.size(), scale_ * QSize(614, 433 + bar_));
    const QPalette palette = form_->cell(1)->palette();
    const QRgb light = palette.color(QPalette::Active, QPalette::Light).rgb();
    const QRgb face = palette.color(QPalette::Active, QPalette::Button).rgb();
    const QRgb dark = palette.color(QPalette::Active, QPalette::Dark).rgb();
    QCOMPARE(QColor(light), QColor(kLight));
    QCOMPARE(QColor(face), QColor(kFace));
    QCOMPARE(QColor(dark), QColor(kDark));
    const auto at = [&](int x, int y, int dx = 0, int dy = 0) {
        return shot.pixel(scale_ * x + dx, scale_ * (bar_ + y) + dy) | 0xff000000;
    };
    QStringList wrong;
    const auto expect = [&wrong](int n, const char *what, QRgb got, QRgb wanted) {
        if (got != wanted)
            wrong.append(u"cell %1 %2: %3, not %4"_s.arg(n).arg(QLatin1String(what), QColor(got).name(),
                                                                     QColor(wanted).name()));
    };
    // Neighbours share a border line and the later cell lies on top, so every cell shows its
    // light top and left edges; only the last row and column show the dark edge. A scale
    // widens the dark line towards the cell and leaves the light one a device pixel wide.
    for (int n = 1; n <= 100; ++n) {
        const int l = cellLeft(n);
        const int t = cellTop(n);
        expect(n, "left edge", at(l, t + 20), light);
        expect(n, "top edge", at(l + 20, t), light);
        expect(n, "face inside the left edge", at(l, t + 20, 1), face);
        expect(n, "face inside the top edge", at(l + 20, t, 0, 1), face);
        expect(n, "face before the left edge", at(l, t + 20, -scale_), face);
        expect(n, "face above the top edge", at(l + 20, t, 0, -scale_), face);
        // Right under the menu bar the client area begins: the row above the Board is no edge.
        if (n <= 10)
            expect(n, "face right above the top edge", at(l + 20, t, 0, -1), face);
        if (n % 10 == 0) {
            expect(n, "right edge", at(l + kPitch, t + 20), dark);
            expect(n, "beyond the right edge", at(l + kPitch, t + 20, 1), face);
        }
        if (n > 90) {
            expect(n, "bottom edge", at(l + 20, t + kPitch), dark);
            expect(n, "below the bottom edge", at(l + 20, t + kPitch, 0, 1), face);
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u"; "_s)));
}

void TestE2eXcb::namesWithRealKeys()
{
    auto *edit1 = form_->findChild<QLineEdit *>(u"nameFieldO"_s);
    auto *edit2 = form_->findChild<QLineEdit *>(u"nameFieldX"_s);
    {
        EnterCloser boxes;
        QVERIFY(clickClient(kNamesOk));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
        QVERIFY(backToMainWindow());
        QCOMPARE(boxes.seen()[0].kind, tk::ModalKind::Error);
        QCOMPARE(boxes.seen()[0].caption, u"Error"_s);
        QCOMPARE(boxes.serverCaptions()[0], u"Error"_s);
        QCOMPARE(boxes.seen()[0].text, u"Musíte zadat svá jména"_s);
        QVERIFY(boxes.focusedOnServer()[0]);
    }

    // Real key presses go through the X keyboard map, Czech letters included; the field
    // stops at ten letters.
    QVERIFY(clickClient({448 + 64 + 30, 54 + 32 + 11}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Žluťoučkýkůň"_s}));
    QTRY_COMPARE(edit1->text(), u"Žluťoučkýk"_s);
    QVERIFY(xdotool({u"key"_s, u"ctrl+a"_s, u"BackSpace"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Čeněk"_s}));
    QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Řehoř"_s}));
    QTRY_COMPARE(edit1->text(), u"Čeněk"_s);
    QTRY_COMPARE(edit2->text(), u"Řehoř"_s);
    QCOMPARE(QColor(pixelAt(grabWindow(), kFirstNameField)), QColor(kLight));

    QVERIFY(clickClient(kNamesOk));
    auto *line8 = form_->findChild<tk::Label *>(u"playerLineO"_s);
    QTRY_COMPARE(line8->caption(), u"O = Čeněk"_s);
    QCOMPARE(form_->findChild<tk::Label *>(u"playerLineX"_s)->caption(), u"X = Řehoř"_s);
    QVERIFY(line8->isVisible());
    QVERIFY(!form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    QVERIFY(form_->cell(1)->isEnabled());
    // On screen: the red player line where the names panel stood, and its white field gone.
    QTRY_VERIFY_WITH_TIMEOUT(countColour(grabWindow(), kPlayerLineO, kRed) > 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(QColor(pixelAt(grabWindow(), kFirstNameField)), QColor(kFace), 10000);
}

void TestE2eXcb::winWithRealClicks()
{
    EnterCloser boxes;
    // O down the diagonal from the corner, X along the top row beside it.
    const QList<int> moves{1, 2, 12, 3, 23, 4, 34, 5};
    // O's five, X's four, and two cells that stay empty.
    const QList<int> watched{1, 12, 23, 34, 45, 2, 3, 4, 5, 6, 20};
    QVERIFY(clickCells(moves));
    QTRY_COMPARE(testing::boardPicture(*form_).left(40),
                 u"OXXXX....."_s u".O........"_s u"..O......."_s u"...O......"_s);
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), watched), u"OOOO.XXXX.."_s, 10000);
    QVERIFY(boxes.seen().isEmpty());

    QVERIFY(clickCells({45}));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(backToMainWindow());
    const testing::SeenModal &box = boxes.seen()[0];
    QCOMPARE(box.kind, tk::ModalKind::Message);
    QCOMPARE(box.caption, tk::applicationTitle());
    QCOMPARE(boxes.serverCaptions()[0], tk::applicationTitle());
    QCOMPARE(box.text, u"Výtězem je: Čeněk"_s);
    QVERIFY(boxes.focusedOnServer()[0]);
    QCOMPARE(box.state.marksPlaced(game::Mark::O), 5);
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), watched), u"OOOOOXXXX.."_s, 10000);
    QCOMPARE(form_->game().record(game::Mark::O).marks, 5);
    QCOMPARE(form_->game().record(game::Mark::O).holder, u"Čeněk"_s);

    // The Board is locked after the win: clicks handled before the sync point left no mark.
    QVERIFY(clickCells({6, 20}));
    QVERIFY(syncWithServer());
    QCOMPARE(form_->cell(6)->caption(), QString());
    QCOMPARE(form_->cell(20)->caption(), QString());
    QCOMPARE(marksOnScreen(grabWindow(), watched), u"OOOOOXXXX.."_s);
    QCOMPARE(boxes.seen().size(), 1);
}

void TestE2eXcb::highScoresShowTheWinner()
{
    EnterCloser boxes;
    QStringList shown;
    boxes.whileShown([&shown](const tk::ModalShown &window) {
        for (const char *name : {"recordHolderO", "recordO", "recordHolderX", "recordX"})
            shown.append(window.window->findChild<tk::Label *>(QLatin1String(name))->caption());
    });
    QVERIFY(xdotool({u"key"_s, u"alt+h"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(backToMainWindow());
    expectOneWindow(boxes, u"highScoresWindow"_s, u"High Scores"_s);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(shown, (QStringList{u"Čeněk"_s, u"5"_s, u"None2"_s, u"0"_s}));
}

void TestE2eXcb::aboutWindow_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("a click on its item in the menu bar") << false;
    // Left from the first menu wraps round to the last item of the bar.
    QTest::newRow("Alt+S, then Left and Enter") << true;
}

void TestE2eXcb::aboutWindow()
{
    QFETCH(bool, byKeys);
    EnterCloser boxes;
    auto *bar = form_->findChild<QMenuBar *>(u"menuBar"_s);
    auto *about = form_->findChild<QAction *>(u"aboutAction"_s);
    if (byKeys) {
        // The mouse away from the menu bar first: over an item it would pick that one.
        QVERIFY(syncWithServer());
        QVERIFY(xdotool({u"key"_s, u"alt+s"_s}));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QVERIFY(QTest::qWaitForWindowExposed(QApplication::activePopupWidget()));
        QVERIFY(xdotool({u"key"_s, u"Left"_s}));
        QTRY_COMPARE(bar->activeAction(), about);
        QVERIFY(xdotool({u"key"_s, u"Return"_s}));
    } else {
        const QRect item = bar->actionGeometry(about);
        QVERIFY(item.isValid());
        QVERIFY(clickClient(item.center() - QPoint(0, bar_)));
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(backToMainWindow());
    expectOneWindow(boxes, u"aboutWindow"_s, u"About ..."_s);
}

void TestE2eXcb::drawWithRealClicks()
{
    const QList<int> order = drawOrder();
    QString full(100, u'.');
    for (qsizetype i = 0; i < order.size(); ++i)
        full[order[i] - 1] = i % 2 == 0 ? u'O' : u'X';
    QVERIFY2(!full.contains(u'.'), "the order leaves a cell out");
    QCOMPARE(QSet<int>(order.begin(), order.end()).size(), 100);
    // Marks are never taken back: no five on the full Board means none at any moment before.
    QVERIFY(!hasFive(full, u'O'));
    QVERIFY(!hasFive(full, u'X'));
    QVERIFY(hasFive(u"OOOOO"_s + QString(95, u'.'), u'O')); // the checker itself can see a five

    // A new game from a click on Soubor in the menu bar: the Board empties, the names stay.
    EnterCloser boxes;
    auto *bar = form_->findChild<QMenuBar *>(u"menuBar"_s);
    QAction *fileMenu = bar->actions().value(0);
    QVERIFY(fileMenu);
    QCOMPARE(fileMenu->text(), u"&Soubor"_s);
    QVERIFY(clickClient(bar->actionGeometry(fileMenu).center() - QPoint(0, bar_)));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QVERIFY(xdotool({u"key"_s, u"n"_s}));
    QTRY_VERIFY(form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), allCells()), QString(100, u'.'), 10000);
    QCOMPARE(form_->findChild<QLineEdit *>(u"nameFieldO"_s)->text(), u"Čeněk"_s);
    QCOMPARE(form_->findChild<QLineEdit *>(u"nameFieldX"_s)->text(), u"Řehoř"_s);
    QTRY_COMPARE_WITH_TIMEOUT(QColor(pixelAt(grabWindow(), kFirstNameField)), QColor(kLight), 10000);
    QVERIFY(clickClient(kNamesOk));
    QTRY_VERIFY(form_->cell(1)->isEnabled());

    QVERIFY(clickCells(order.mid(0, 99)));
    QString allButLast = full;
    allButLast[order.last() - 1] = u'.';
    QTRY_COMPARE_WITH_TIMEOUT(testing::boardPicture(*form_), allButLast, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), allCells()), allButLast, 10000);
    QVERIFY(boxes.seen().isEmpty());
    QVERIFY(clickCells({order.last()}));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(backToMainWindow());
    QCOMPARE(boxes.seen()[0].text, u"Remíza"_s);
    QCOMPARE(boxes.seen()[0].caption, tk::applicationTitle());
    QCOMPARE(boxes.serverCaptions()[0], tk::applicationTitle());
    QVERIFY(boxes.focusedOnServer()[0]);
    QCOMPARE(testing::boardPicture(*form_), full);
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), allCells()), full, 10000);
    QCOMPARE(form_->game().phase(), game::Phase::Drawn);
    QVERIFY(!form_->cell(1)->isEnabled());
}

// Without a window manager nothing enforces the size hints: the program takes its size back.
void TestE2eXcb::sizeKeptAgainstAnotherClient()
{
    const QSize device = scale_ * QSize(614, 433 + bar_);
    QCOMPARE(serverGeometry(form_.get()).rect.size(), device);
    QSignalSpy resized(form_->windowHandle(), &QWindow::widthChanged);
    QVERIFY(xdotool({u"windowsize"_s, xid(form_.get()), u"800"_s, u"600"_s}));
    // Seen arriving here, so what follows is the answer to it.
    QTRY_VERIFY_WITH_TIMEOUT(!resized.isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(serverGeometry(form_.get()).rect.size(), device, 10000);
    QVERIFY(syncWithServer());
    QCOMPARE(serverGeometry(form_.get()).rect.size(), device);
    QCOMPARE(form_->client()->size(), QSize(614, 433));
    QCOMPARE(form_->client()->y(), bar_);
}

void TestE2eXcb::closeFromTheMenu()
{
    QVERIFY(waitForXFocus(form_.get()));
    QVERIFY(xdotool({u"key"_s, u"alt+s"_s}));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QVERIFY(xdotool({u"key"_s, u"z"_s}));
    QTRY_VERIFY(!form_->isVisible());
    QCOMPARE(run(u"xwininfo"_s, {u"-id"_s, xid(form_.get())}).contains(u"IsViewable"_s), false);
}

// Ctrl+N, F2 and Ctrl+Q through the X keyboard, in a window of their own after the first is closed.
void TestE2eXcb::keysOfOtherGames()
{
    form_ = testing::startMainWindow();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(waitForXFocus(form_.get()));
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    QVERIFY(clickCells({1, 2}));
    QTRY_COMPARE(testing::boardPicture(*form_).left(3), u"OX."_s);

    // Under a window the keys reach that window and do nothing.
    {
        EnterCloser boxes;
        bool keysSent = false;
        // The Enter that closes the window comes after the keys, so they reach the window first.
        boxes.whileShown([&keysSent](const tk::ModalShown &shown) {
            keysSent = waitForXFocus(shown.window) && xdotool({u"key"_s, u"ctrl+n"_s, u"F2"_s, u"ctrl+q"_s});
        });
        QVERIFY(xdotool({u"key"_s, u"alt+h"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
        QVERIFY(backToMainWindow());
        QVERIFY(keysSent);
        QCOMPARE(boxes.seen()[0].objectName, u"highScoresWindow"_s);
    }
    // A later move must show: the game went on, neither started anew nor closed.
    QVERIFY(clickCells({3}));
    QTRY_COMPARE(testing::boardPicture(*form_).left(4), u"OXO."_s);
    QVERIFY(form_->isVisible());

    for (const QString &key : {u"ctrl+n"_s, u"F2"_s}) {
        QVERIFY(xdotool({u"key"_s, key}));
        QTRY_VERIFY(form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
        QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
        QVERIFY(clickClient(kNamesOk));
        QTRY_VERIFY(form_->cell(1)->isEnabled());
        QVERIFY(clickCells({1}));
        QTRY_COMPARE(testing::boardPicture(*form_).left(2), u"O."_s);
    }

    QVERIFY(xdotool({u"key"_s, u"ctrl+q"_s}));
    QTRY_VERIFY(!form_->isVisible());
}

// ---- A player alone against the computer ----

#include <QAbstractButton>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>

namespace {

// The player's side of a game with the computer: a five, else the block of the computer's
// five, else the cell that adds most to its own longest open line (nearest the middle on
// a tie). Fixed, so a game against a node-limited computer is the same on every run.
int playersChoice(const QString &picture, QChar own, QChar computer)
{
    const auto count = [&picture](const lines::Line &line, QChar mark) {
        return std::count_if(line.begin(), line.end(), [&](int index) { return picture[index] == mark; });
    };
    int best = 0;
    long bestValue = -1;
    for (int cell = 1; cell <= board::kCells; ++cell) {
        if (picture[cell - 1] != u'.')
            continue;
        long longest = 0;
        bool blocks = false;
        const lines::CellLines &through = board::linesThrough(cell);
        for (int i = 0; i < through.count; ++i) {
            const lines::Line &line = lines::kLines[through.line[i]];
            if (count(line, computer) == 0)
                longest = std::max<long>(longest, count(line, own));
            blocks = blocks || (count(line, computer) == 4 && count(line, own) == 0);
        }
        const int fromMiddle = qAbs(2 * board::rowOf(cell) - 11) + qAbs(2 * board::columnOf(cell) - 11);
        const long value = (longest == 4 ? 3000 : 0) + (blocks ? 2000 : 0) + 100 * longest + (20 - fromMiddle);
        if (value > bestValue) {
            best = cell;
            bestValue = value;
        }
    }
    return best;
}

// A node limit and no clock: the computer's moves are the same on every run.
const ComputerLimits kSteadyComputer{3000, 7, std::chrono::milliseconds(0)};

QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

} // namespace

bool TestE2eXcb::startOnServer(ComputerLimits limits)
{
    form_ = testing::startMainWindow(limits);
    return QTest::qWaitForWindowExposed(form_.get()) && waitForXFocus(form_.get());
}

// A real click on the centre of a control of a window shown over the main one.
bool TestE2eXcb::clickChild(QWidget *window, const char *name)
{
    auto *control = window->findChild<QWidget *>(QLatin1String(name));
    if (!control)
        return false;
    const QPoint centre = control->mapTo(window, control->rect().center());
    return xdotool({u"mousemove"_s, u"--window"_s, xid(window), QString::number(scale_ * centre.x()),
                    QString::number(scale_ * centre.y()), u"click"_s, u"1"_s});
}

// Alt+S, then P, as a player opens the opponent window; true once it has been seen and closed.
bool TestE2eXcb::openOpponentWindow(const EnterCloser &boxes)
{
    return waitForXFocus(form_.get()) && xdotool({u"key"_s, u"alt+s"_s})
        && QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000)
        && xdotool({u"key"_s, u"p"_s}) && QTest::qWaitFor([&boxes] { return !boxes.seen().isEmpty(); }, 10000)
        && noModalLeft() && boxes.seen().size() == 1 && boxes.seen()[0].objectName == u"opponentWindow"_s;
}

// Names entry against the computer: its field says "Počítač" and is closed to keys and
// focus, and the player's field has the X keyboard focus; that field, or null on a failure.
QLineEdit *TestE2eXcb::playersField(game::Mark computer)
{
    auto *computersField = form_->findChild<QLineEdit *>(computer == game::Mark::X ? u"nameFieldX"_s : u"nameFieldO"_s);
    auto *field = form_->findChild<QLineEdit *>(computer == game::Mark::X ? u"nameFieldO"_s : u"nameFieldX"_s);
    [&] {
        QTRY_VERIFY(form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
        QCOMPARE(computersField->text(), u"Počítač"_s);
        QVERIFY(computersField->isReadOnly());
        QCOMPARE(computersField->focusPolicy(), Qt::NoFocus);
        QVERIFY(waitForXFocus(form_.get()));
        QTRY_COMPARE(QApplication::focusWidget(), field);
    }();
    return QTest::currentTestFailed() ? nullptr : field;
}

// Alt+S, P opens the opponent window; an arrow key chooses the computer, a click its
// strength, and Enter is OK. Names entry then has the computer's name in its field.
void TestE2eXcb::computerChosenThroughTheMenu()
{
    QVERIFY(startOnServer(kSteadyComputer));

    EnterCloser boxes;
    QStringList shown;
    boxes.whileShown([this, &shown](const tk::ModalShown &window) {
        QWidget *dialog = window.window;
        const auto checked = [dialog](const char *name) {
            return dialog->findChild<QAbstractButton *>(QLatin1String(name))->isChecked();
        };
        if (!waitForXFocus(dialog))
            return;
        const QWidget *focus = QApplication::focusWidget();
        shown.append(u"focus on %1"_s.arg(focus ? focus->objectName() : u"nothing"_s));
        shown.append(u"strengths open %1"_s.arg(dialog->findChild<QWidget *>(u"strengthBeginner"_s)->isEnabled()));
        if (!xdotool({u"key"_s, u"Right"_s}) || !QTest::qWaitFor([&] { return checked("opponentComputer"); }))
            return;
        shown.append(u"strengths open %1"_s.arg(dialog->findChild<QWidget *>(u"strengthBeginner"_s)->isEnabled()));
        if (!clickChild(dialog, "strengthBeginner") || !QTest::qWaitFor([&] { return checked("strengthBeginner"); }))
            return;
        shown.append(u"computer plays X %1"_s.arg(checked("computerPlaysX")));
    });
    QVERIFY(openOpponentWindow(boxes));
    QCOMPARE(boxes.seen()[0].caption, u"Hra proti počítači"_s);
    QVERIFY(boxes.focusedOnServer()[0]);
    QCOMPARE(shown, (QStringList{u"focus on opponentHuman"_s, u"strengths open 0"_s, u"strengths open 1"_s,
                                 u"computer plays X 1"_s}));

    QLineEdit *fieldO = playersField(game::Mark::X);
    QVERIFY(fieldO);
    auto *fieldX = form_->findChild<QLineEdit *>(u"nameFieldX"_s);
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Jiřina"_s}));
    QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Zlo"_s}));
    QTRY_COMPARE(fieldO->text(), u"Jiřina"_s);
    QVERIFY(clickClient({448 + 48 + 20, 54 + 82 + 8}));
    QTRY_COMPARE(form_->findChild<tk::Label *>(u"playerLineX"_s)->caption(), u"X = Počítač"_s);
    QCOMPARE(form_->findChild<tk::Label *>(u"playerLineO"_s)->caption(), u"O = Jiřina"_s);
    // X input is handled in order: the letters typed after Tab came before the click on OK.
    QCOMPARE(fieldX->text(), u"Počítač"_s);
    QVERIFY(!(form_->match().searching() == game::ComputerRequest::Task::Move));
    QCOMPARE(boxes.seen().size(), 1);
}

// The player clicks empty cells until a box ends the game; each computer mark is framed
// where it stands on the screen, and the Board is locked afterwards.
void TestE2eXcb::wholeGameAgainstTheComputer()
{
    QVERIFY(form_->cell(1)->isEnabled());
    EnterCloser boxes;
    QSignalSpy moved(form_.get(), &MainWindow::computerMoved);
    const QWidget *frame = form_->findChild<QWidget *>(u"lastComputerMark"_s);
    QVERIFY(frame);
    QVERIFY(!frame->isVisible());
    int clicks = 0;
    while (boxes.seen().isEmpty()) {
        const QString before = testing::boardPicture(*form_);
        const int cell = playersChoice(before, u'O', u'X');
        QVERIFY(cell > 0);
        QVERIFY(clickCells({cell}));
        ++clicks;
        QTRY_VERIFY_WITH_TIMEOUT(moved.size() == clicks || !boxes.seen().isEmpty(), 15000);
        const QString after = testing::boardPicture(*form_);
        QCOMPARE(after[cell - 1], QChar(u'O'));
        if (moved.size() < clicks)
            break; // the player's mark ended the game
        const int answer = moved.last().at(0).toInt();
        QCOMPARE(before[answer - 1], QChar(u'.'));
        QCOMPARE(after[answer - 1], QChar(u'X'));
        QCOMPARE(after.count(u'.'), before.count(u'.') - 2);
        if (!boxes.seen().isEmpty())
            break;
        QVERIFY(!(form_->match().searching() == game::ComputerRequest::Task::Move));
        QVERIFY(frame->isVisible());
        QVERIFY2(globalRect(form_->cell(answer)).contains(globalRect(frame)),
                 qPrintable(u"the frame stands at %1,%2, not over cell %3"_s.arg(frame->mapToGlobal(QPoint()).x())
                                .arg(frame->mapToGlobal(QPoint()).y())
                                .arg(answer)));
        QCOMPARE(form_->findChild<QWidget *>(u"turnIndicator"_s)->accessibleName(), u"Na řadě je: O"_s);
        QVERIFY2(clicks <= 50, "the game outlasted the Board");
    }
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(noModalLeft());
    const QString full = testing::boardPicture(*form_);
    const bool playerWon = hasFive(full, u'O');
    const bool computerWon = hasFive(full, u'X');
    QVERIFY(!(playerWon && computerWon));
    const testing::SeenModal &box = boxes.seen()[0];
    QCOMPARE(box.kind, tk::ModalKind::Message);
    QCOMPARE(box.caption, tk::applicationTitle());
    QCOMPARE(box.text, playerWon ? u"Výtězem je: Jiřina"_s : computerWon ? u"Výtězem je: Počítač"_s : u"Remíza"_s);
    QVERIFY(boxes.focusedOnServer()[0]);
    if (playerWon || computerWon) {
        const game::Mark winner = playerWon ? game::Mark::O : game::Mark::X;
        QCOMPARE(form_->game().phase(), game::Phase::Won);
        QCOMPARE(form_->game().record(winner).holder, playerWon ? u"Jiřina"_s : u"Počítač"_s);
        QCOMPARE(form_->game().record(winner).marks, int(full.count(playerWon ? u'O' : u'X')));
    }
    qInfo("the game ended after %d clicks: %s", clicks, qPrintable(box.text));

    // Locked: a click on an empty cell does nothing, and the computer does not move.
    QVERIFY(testing::allCellsEnabled(*form_, false));
    const int empty = int(full.indexOf(u'.')) + 1;
    if (empty > 0) {
        QVERIFY(clickCells({empty}));
        QVERIFY(syncWithServer());
        QVERIFY(testing::settle(form_.get()));
        QCOMPARE(testing::boardPicture(*form_), full);
    }
    QVERIFY(!(form_->match().searching() == game::ComputerRequest::Task::Move));
    QCOMPARE(boxes.seen().size(), 1);
}

// Mistr as O thinks from the moment the names are confirmed; "Nová hra" from the keyboard
// stops it, and so does closing the program, and no mark comes afterwards.
void TestE2eXcb::newGameWhileTheComputerThinks()
{
    // A clock far beyond the test and no node limit: the search is certainly still running.
    ComputerLimits limits;
    limits.moveTime = std::chrono::minutes(2);
    QVERIFY(startOnServer(limits));

    EnterCloser boxes;
    bool chosen = false;
    boxes.whileShown([this, &chosen](const tk::ModalShown &window) {
        QWidget *dialog = window.window;
        const auto checked = [dialog](const char *name) {
            return dialog->findChild<QAbstractButton *>(QLatin1String(name))->isChecked();
        };
        chosen = waitForXFocus(dialog) && clickChild(dialog, "opponentComputer")
            && clickChild(dialog, "computerPlaysO") && clickChild(dialog, "strengthMaster")
            && QTest::qWaitFor([&] {
                   return checked("opponentComputer") && checked("computerPlaysO") && checked("strengthMaster");
               });
    });
    QVERIFY(openOpponentWindow(boxes));
    QVERIFY(chosen);
    QLineEdit *fieldX = playersField(game::Mark::O);
    QVERIFY(fieldX);
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Ota"_s}));
    QTRY_COMPARE(fieldX->text(), u"Ota"_s);

    QSignalSpy moved(form_.get(), &MainWindow::computerMoved);
    QVERIFY(clickClient({448 + 48 + 20, 54 + 82 + 8}));
    QTRY_VERIFY((form_->match().searching() == game::ComputerRequest::Task::Move));
    QCOMPARE(form_->findChild<QWidget *>(u"turnIndicator"_s)->accessibleName(), u"Na řadě je: O"_s);
    // A click while it thinks is ignored; the menu opening after it shows it was handled.
    QVERIFY(clickCells({1}));
    QVERIFY(xdotool({u"key"_s, u"alt+s"_s}));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
    QVERIFY((form_->match().searching() == game::ComputerRequest::Task::Move));
    QVERIFY(xdotool({u"key"_s, u"n"_s}));
    QTRY_VERIFY(form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    QVERIFY(!(form_->match().searching() == game::ComputerRequest::Task::Move));

    // The search is joined: anything it sent is already queued, and handled before the marker.
    QVERIFY(testing::settle(form_.get()));
    QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
    QCOMPARE(moved.size(), 0);
    QVERIFY(!form_->findChild<QWidget *>(u"lastComputerMark"_s)->isVisible());
    // The choice holds: the new game is against the computer again.
    QCOMPARE(form_->findChild<QLineEdit *>(u"nameFieldO"_s)->text(), u"Počítač"_s);
    QCOMPARE(boxes.seen().size(), 1);

    // Closing the program while it thinks stops it too.
    if (fieldX->text().isEmpty())
        QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Ota"_s}));
    QTRY_COMPARE(fieldX->text(), u"Ota"_s);
    QVERIFY(clickClient({448 + 48 + 20, 54 + 82 + 8}));
    QTRY_VERIFY((form_->match().searching() == game::ComputerRequest::Task::Move));
    QVERIFY(xdotool({u"key"_s, u"ctrl+q"_s}));
    QTRY_VERIFY(!form_->isVisible());
    QVERIFY(!(form_->match().searching() == game::ComputerRequest::Task::Move));
    QVERIFY(testing::settle(form_.get()));
    QCOMPARE(moved.size(), 0);
    QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
}

// A mark, the computer's answer, Ctrl+Z and the Board is empty again; Ctrl+H frames a cell
// on the screen, and a click there puts the player's mark in it.
void TestE2eXcb::takeBackAndHintWithRealKeys()
{
    QVERIFY(startOnServer(kSteadyComputer));
    EnterCloser boxes;
    bool chosen = false;
    boxes.whileShown([this, &chosen](const tk::ModalShown &window) {
        chosen = waitForXFocus(window.window) && clickChild(window.window, "opponentComputer")
            && QTest::qWaitFor([&window] {
                   return window.window->findChild<QAbstractButton *>(u"opponentComputer"_s)->isChecked();
               });
    });
    QVERIFY(openOpponentWindow(boxes));
    QVERIFY(chosen);
    QLineEdit *field = playersField(game::Mark::X);
    QVERIFY(field);
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Ema"_s}));
    QTRY_COMPARE(field->text(), u"Ema"_s);
    QVERIFY(clickClient(kNamesOk));
    QTRY_VERIFY(form_->cell(45)->isEnabled());

    QSignalSpy moved(form_.get(), &MainWindow::computerMoved);
    QSignalSpy hinted(form_.get(), &MainWindow::hintShown);
    QVERIFY(clickCells({45}));
    QTRY_COMPARE_WITH_TIMEOUT(moved.size(), 1, 15000);
    QCOMPARE(testing::boardPicture(*form_).count(u'.'), 98);
    QVERIFY(waitForXFocus(form_.get()));
    QVERIFY(xdotool({u"key"_s, u"ctrl+z"_s}));
    QTRY_COMPARE(testing::boardPicture(*form_), QString(100, u'.'));
    // The screen follows once the repaint has reached the X server.
    QTRY_COMPARE(marksOnScreen(grabWindow(), allCells()), QString(100, u'.'));
    QVERIFY(!form_->findChild<QWidget *>(u"lastComputerMark"_s)->isVisible());

    // The next click lands on the cell clicked a moment ago; within the double-click time
    // the click rule would take the two for one click, as it does for a person too.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QVERIFY(xdotool({u"key"_s, u"ctrl+h"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(hinted.size(), 1, 15000);
    const int cell = hinted.last().at(0).toInt();
    const QWidget *frame = form_->findChild<QWidget *>(u"hintFrame"_s);
    QVERIFY(frame->isVisible());
    QVERIFY(QTest::qWaitFor([&] {
        return countColour(grabWindow(), QRect(cellLeft(cell) + 3, cellTop(cell) + 3, 35, 2), kRed) > 0;
    }));
    QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
    QVERIFY(clickCells({cell}));
    QTRY_COMPARE(testing::boardPicture(*form_).at(cell - 1), QChar(u'O'));
    QVERIFY(!frame->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(moved.size(), 2, 15000);
    QCOMPARE(boxes.seen().size(), 1);
    QVERIFY(xdotool({u"key"_s, u"ctrl+q"_s}));
    QTRY_VERIFY(!form_->isVisible());
}

// A game of two with the keyboard alone, through the X server's keyboard: the names typed,
// OK reached by Tab, and every mark placed by the arrows and Space on the Board.
void TestE2eXcb::wholeGameByRealKeys()
{
    QVERIFY(startOnServer({}));
    EnterCloser boxes;
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Adam"_s}));
    QVERIFY(xdotool({u"key"_s, u"Tab"_s}));
    QVERIFY(xdotool({u"type"_s, u"--delay"_s, u"40"_s, u"Eva"_s}));
    QVERIFY(xdotool({u"key"_s, u"Tab"_s, u"Return"_s}));
    QTRY_VERIFY_WITH_TIMEOUT(form_->cell(1)->isEnabled(), 10000);
    // The first Space shows the cursor in the middle; then O along row 5 from column 5,
    // X along row 6 under it, and O's fifth mark.
    QStringList keys{u"key"_s, u"--delay"_s, u"30"_s, u"space"_s};
    for (int i = 0; i < 4; ++i)
        keys << u"space"_s << u"Down"_s << u"space"_s << u"Up"_s << u"Right"_s;
    QVERIFY(xdotool(keys));
    QTRY_COMPARE_WITH_TIMEOUT(testing::boardPicture(*form_).mid(40, 20), u"....OOOO.."_s u"....XXXX.."_s, 10000);
    QVERIFY(boxes.seen().isEmpty());
    QVERIFY(xdotool({u"key"_s, u"space"_s}));
    QTRY_COMPARE_WITH_TIMEOUT(boxes.seen().size(), 1, 10000);
    QVERIFY(backToMainWindow());
    QCOMPARE(boxes.seen()[0].text, u"Výtězem je: Adam"_s);
    QCOMPARE(testing::boardPicture(*form_).mid(40, 20), u"....OOOOO."_s u"....XXXX.."_s);
    // On screen too: O's five in row 5.
    QTRY_COMPARE_WITH_TIMEOUT(marksOnScreen(grabWindow(), {45, 46, 47, 48, 49, 55}), u"OOOOOX"_s, 10000);
}

QTEST_MAIN(TestE2eXcb)
#include "test_e2e_xcb.moc"
