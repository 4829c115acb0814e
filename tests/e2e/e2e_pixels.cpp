// e2e_pixels.cpp: the screen grabber and pixel reader the end-to-end harness checks the game's pictures with.
// SPDX-License-Identifier: MIT
#include "boardlayout.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// The text goes to stderr because the scripts read results from stdout. It returns 2 so that main
// can end with "return usage()"; the same code marks an unreadable picture, a bad number or a
// place off the picture, while 1 is kept for a grab that failed.
int usage()
{
    std::fputs("usage: e2e_pixels board                   prints where the Board's cells stand in the client area:\n"
               "                                         ORIGIN PITCH CELL-SIZE CELLS-A-SIDE, in logical pixels\n"
               "       e2e_pixels shot FILE.png [WINDOW]                the screen, or one X window by its id\n"
               "       e2e_pixels at FILE.png X Y [X Y...]          prints R G B for each point, a line each\n"
               "       e2e_pixels count FILE.png R G B X Y W H [X Y W H...]\n"
               "                                         prints how many pixels of each rectangle have that colour\n"
               "       e2e_pixels alike FILE.png X Y PITCH COLUMNS ROWS\n"
               "                                         prints, on one line, the cells (numbered from 1 in reading\n"
               "                                         order) of a grid from X,Y whose PITCH x PITCH pixels differ\n"
               "                                         from the first cell's\n"
               "       e2e_pixels mirrored FILE.png X Y SIZE\n"
               "                                         prints how many pixels of the SIZE x SIZE square at X,Y differ\n"
               "                                         from the pixel mirrored across its diagonal\n"
               "       e2e_pixels lines FILE.png            prints the lines of ink (dark pixels: text, outlines), one\n"
               "                                         a line as TOP BOTTOM LEFT RIGHT: rows of ink between blank rows\n",
               stderr);
    return 2;
}

// Ends the program itself on failure, so callers use the result unchecked. The conversion to RGB32
// gives every pixel the same opaque alpha, which lets alike and mirrored compare whole pixel
// values and still compare colour alone.
QImage load(const char *path)
{
    QImage image(QString::fromLocal8Bit(path));
    if (image.isNull()) {
        std::fprintf(stderr, "e2e_pixels: cannot read %s\n", path);
        std::exit(2);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

// The whole text must be decimal: "12px" is refused, and so is a window id written as 0x1a, since
// parsing stops at the x. Negative values pass, so range checks are left to each command.
int number(const char *text)
{
    char *end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!end || *end != '\0') {
        std::fprintf(stderr, "e2e_pixels: not a number: %s\n", text);
        std::exit(2);
    }
    return static_cast<int>(value);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 2)
        return usage();
    const QString command = QString::fromLocal8Bit(argv[1]);
    // The scripts take the Board's figures from the header the window itself is laid out by.
    if (command == QLatin1String("board") && argc == 2) {
        std::printf("%d %d %d %d\n", boardlayout::kOrigin, boardlayout::kPitch, boardlayout::kCellExtent, board::kSize);
        return 0;
    }
    // Only "board" does without a further argument; from here on argv[2] exists.
    if (argc < 3)
        return usage();
    if (command == QLatin1String("shot") && (argc == 3 || argc == 4)) {
        // The whole root window as the X server holds it, in device pixels; stored uncompressed
        // as the harness grabs often.
        const WId window = argc == 4 ? WId(number(argv[3])) : 0;
        // Created for this command alone, so the others work on saved pictures without a display.
        QGuiApplication app(argc, argv);
        QScreen *screen = QGuiApplication::primaryScreen();
        // Window id 0 grabs the whole screen. Without a screen the pixmap stays null and ends in
        // the error below.
        const QPixmap grab = screen ? screen->grabWindow(window) : QPixmap();
        // A window's picture is one to keep, so it is compressed.
        const int quality = window ? -1 : 100;
        if (grab.isNull() || !grab.toImage().save(QString::fromLocal8Bit(argv[2]), "PNG", quality)) {
            std::fputs("e2e_pixels: the screen could not be grabbed\n", stderr);
            return 1;
        }
        return 0;
    }
    // Coordinates must come in pairs: 5 arguments make one point, 7 make two.
    if (command == QLatin1String("at") && argc >= 5 && (argc - 3) % 2 == 0) {
        const QImage image = load(argv[2]);
        for (int i = 3; i < argc; i += 2) {
            const QPoint p(number(argv[i]), number(argv[i + 1]));
            // Points are checked one by one, so lines for earlier points may already be printed
            // when this fails; the exit code tells.
            if (!image.rect().contains(p)) {
                std::fprintf(stderr, "e2e_pixels: %d,%d is off the picture\n", p.x(), p.y());
                return 2;
            }
            const QColor c = image.pixelColor(p);
            std::printf("%d %d %d\n", c.red(), c.green(), c.blue());
        }
        return 0;
    }
    // Three colour values come first, then groups of four: 10 arguments make one rectangle, 14
    // make two.
    if (command == QLatin1String("count") && argc >= 10 && (argc - 6) % 4 == 0) {
        const QImage image = load(argv[2]);
        const QRgb wanted = qRgb(number(argv[3]), number(argv[4]), number(argv[5]));
        for (int i = 6; i < argc; i += 4) {
            // Clipped rather than refused, unlike a point in "at": a rectangle wholly off the
            // picture counts 0.
            const QRect area = QRect(number(argv[i]), number(argv[i + 1]), number(argv[i + 2]), number(argv[i + 3]))
                                   .intersected(image.rect());
            int count = 0;
            // QRect's bottom and right are inclusive: Y 10 with H 5 covers rows 10 to 14.
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff) ? 1 : 0;
            }
            // All counts share one line, with a newline only after the last.
            std::printf(i + 4 < argc ? "%d " : "%d\n", count);
        }
        return 0;
    }
    if (command == QLatin1String("alike") && argc == 8) {
        const QImage image = load(argv[2]);
        const QPoint origin(number(argv[3]), number(argv[4]));
        const int pitch = number(argv[5]);
        const int columns = number(argv[6]);
        const int rows = number(argv[7]);
        // Checking the whole grid once keeps every copy below inside the picture; QImage::copy
        // would otherwise fill the part outside with blank pixels and compare those.
        if (pitch < 1 || columns < 1 || rows < 1
            || !image.rect().contains(QRect(origin, QSize(pitch * columns, pitch * rows)))) {
            std::fputs("e2e_pixels: the grid is empty or off the picture\n", stderr);
            return 2;
        }
        const QImage first = image.copy(QRect(origin, QSize(pitch, pitch)));
        QStringList differing;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QPoint corner = origin + QPoint(column * pitch, row * pitch);
                // The first cell is compared with itself, so 1 is never listed. With 10 columns,
                // row 2 and column 3 counted from 0 give cell 24.
                if (image.copy(QRect(corner, QSize(pitch, pitch))) != first)
                    differing.append(QString::number(row * columns + column + 1));
            }
        }
        // When all cells are alike this is an empty line, still with exit code 0.
        std::printf("%s\n", qPrintable(differing.join(QLatin1Char(' '))));
        return 0;
    }
    if (command == QLatin1String("mirrored") && argc == 6) {
        const QImage image = load(argv[2]);
        const QRect square(number(argv[3]), number(argv[4]), number(argv[5]), number(argv[5]));
        if (square.isEmpty() || !image.rect().contains(square)) {
            std::fputs("e2e_pixels: the square is empty or off the picture\n", stderr);
            return 2;
        }
        int differing = 0;
        // Both halves are walked, so one mismatched pair, such as (1,0) against (0,1), counts as
        // 2; pixels on the diagonal never count.
        for (int y = 0; y < square.height(); ++y) {
            for (int x = 0; x < square.width(); ++x)
                differing += image.pixel(square.left() + x, square.top() + y) != image.pixel(square.left() + y, square.top() + x) ? 1 : 0;
        }
        std::printf("%d\n", differing);
        return 0;
    }
    if (command == QLatin1String("lines") && argc == 3) {
        const QImage image = load(argv[2]);
        // qGray weighs the channels, so strong colours are ink too: pure red gives 87 and pure
        // blue 39, both under 128.
        const auto ink = [&image](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // A top of -1 means no line is open.
        int top = -1;
        int left = image.width();
        int right = -1;
        // Runs one row past the picture: that extra row reads no pixels, counts as blank, and so
        // closes a line that touches the bottom edge.
        for (int y = 0; y <= image.height(); ++y) {
            int rowLeft = image.width();
            int rowRight = -1;
            for (int x = 0; y < image.height() && x < image.width(); ++x) {
                if (ink(x, y)) {
                    rowLeft = std::min(rowLeft, x);
                    rowRight = x;
                }
            }
            // An inked row opens a line or widens the open one; the first blank row after it
            // prints it. Ink in rows 5 to 7 is printed at row 8 as 5 7 and its extent.
            if (rowRight >= 0) {
                if (top < 0)
                    top = y;
                left = std::min(left, rowLeft);
                right = std::max(right, rowRight);
            } else if (top >= 0) {
                std::printf("%d %d %d %d\n", top, y - 1, left, right);
                // Reset so that the next line's extent starts afresh.
                top = -1;
                left = image.width();
                right = -1;
            }
        }
        return 0;
    }
    // Reached by an unknown command and by a known one whose argument count does not fit.
    return usage();
}
