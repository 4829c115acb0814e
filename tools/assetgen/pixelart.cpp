// Pixel-art drawing of the About icon and the program icon.
// SPDX-License-Identifier: MIT
#include "pixelart.h"

#include "assetlayout.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace zenkolky::assets {
namespace {

// Letters are drawn from tables rather than with QPainter text so that the
// output does not depend on which fonts happen to be installed.
template <std::size_t Height>
struct Glyph {
    // Matched exactly by findGlyph, so upper and lower case are different glyphs.
    char ch;
    // Rows run top to bottom; X is ink and anything else leaves the image untouched. The length of
    // the first row is taken as the glyph's width, so all rows of a glyph should be equally long.
    std::array<std::string_view, Height> rows;
};

constexpr std::size_t kLargeHeight = 7;
// Holds just the letters the drawings need. A character without a glyph is skipped silently, so
// new text may need new entries here and a higher count.
constexpr std::array<Glyph<kLargeHeight>, 3> kLargeFont{{
    {'O', {".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."}},
    {'r', {"....", "....", "X.XX", "XX..", "X...", "X...", "X..."}},
    {'v', {".....", ".....", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."}},
}};

constexpr std::size_t kMicroHeight = 5;
constexpr std::array<Glyph<kMicroHeight>, 11> kMicroFont{{
    {'S', {".XX", "X..", ".X.", "..X", "XX."}},
    {'o', {"...", ".X.", "X.X", "X.X", ".X."}},
    {'f', {".X", "X.", "XX", "X.", "X."}},
    {'t', {"X.", "XX", "X.", "X.", ".X"}},
    {'w', {".....", "X...X", "X...X", "X.X.X", ".X.X."}},
    {'a', {"...", ".XX", "X.X", "X.X", ".XX"}},
    {'r', {"..", "X.", "XX", "X.", "X."}},
    {'e', {"...", ".X.", "XXX", "X..", ".XX"}},
    {'C', {".XX", "X..", "X..", "X..", ".XX"}},
    {'Z', {"XXX", "..X", ".X.", "X..", "XXX"}},
    {' ', {"..", "..", "..", "..", ".."}},
}};

// A trefoil knot of one-pixel strands; the gaps next to crossings show
// which strand passes under.
constexpr std::array<std::string_view, kKnotSize> kKnot{
    "....XXX....",
    "...X...X...",
    "..X.....X..",
    "..X.....X..",
    "...X.XXX...",
    "..X.X...X..",
    ".X....X..X.",
    "X....X....X",
    "X...X.....X",
    "X..X...X..X",
    ".XX.....XX.",
};

// Blank columns after each letter, in unscaled pixels; drawText multiplies them by its scale.
constexpr int kLetterGap = 1;

template <std::size_t Height, std::size_t Count>
const Glyph<Height> *findGlyph(const std::array<Glyph<Height>, Count> &font, char ch)
{
    for (const auto &glyph : font) {
        if (glyph.ch == ch)
            return &glyph;
    }
    return nullptr;
}

// Width at scale 1, used to right-align the small lettering. "CZ" gives (3 + 1) + (3 + 1) - 1 = 7
// and "Software" gives 30. Characters without a glyph add nothing, just as drawText doesn't
// advance for them.
template <std::size_t Height, std::size_t Count>
int textWidth(const std::array<Glyph<Height>, Count> &font, std::string_view text)
{
    int width = 0;
    for (char ch : text) {
        if (const auto *glyph = findGlyph(font, ch))
            width += int(glyph->rows[0].size()) + kLetterGap;
    }
    // Each glyph added a gap, so the one after the last letter is taken off. Empty text has no
    // such gap and would otherwise come out as -1.
    return text.empty() ? 0 : width - kLetterGap;
}

// Clips to the image, so glyphs and bitmaps may hang over an edge without harm.
void setIndex(QImage &image, int x, int y, uint index)
{
    if (image.valid(x, y))
        image.setPixel(x, y, index);
}

// Each pixel of the bitmap becomes a square of scale x scale.
template <std::size_t Rows>
void drawBitmap(QImage &image, int left, int top, const std::array<std::string_view, Rows> &rows, uint index,
                int scale = 1)
{
    for (std::size_t row = 0; row < Rows; ++row) {
        for (std::size_t col = 0; col < rows[row].size(); ++col) {
            if (rows[row][col] != 'X')
                continue;
            // At scale 2, column 3 fills x offsets 6 and 7.
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx)
                    setIndex(image, left + int(col) * scale + dx, top + int(row) * scale + dy, index);
            }
        }
    }
}

// Here left and top name the upper left corner of the first glyph. Glyphs are set on a common top
// line, so lower-case letters get their height from blank rows in the font.
template <std::size_t Height, std::size_t Count>
void drawText(QImage &image, const std::array<Glyph<Height>, Count> &font, int left, int top, std::string_view text,
              uint index, int scale = 1)
{
    int x = left;
    for (char ch : text) {
        const auto *glyph = findGlyph(font, ch);
        if (!glyph)
            continue;
        drawBitmap(image, x, top, glyph->rows, index, scale);
        x += (int(glyph->rows[0].size()) + kLetterGap) * scale;
    }
}

// Dots that would touch something already drawn are left out, so the line
// never blurs into letters or the knot.
void drawDottedDiagonal(QImage &image, uint groundIndex, uint inkIndex)
{
    // Works on square images and walks from the bottom left corner to the top right one. It has to
    // run after everything else is drawn, because it judges free space by what is already in the
    // image.
    const int size = image.width();
    for (int x = 0; x < size; ++x) {
        const int y = size - 1 - x;
        if (!isDiagonalDot(x, y, size))
            continue;
        // Looks at the pixel and its eight neighbours; places outside the image count as free.
        // Dots set earlier count as drawn too, so two diagonally adjacent pixels never both become
        // dots.
        bool crowded = false;
        for (int dy = -1; dy <= 1 && !crowded; ++dy) {
            for (int dx = -1; dx <= 1 && !crowded; ++dx) {
                const int nx = x + dx;
                const int ny = y + dy;
                crowded = image.valid(nx, ny) && image.pixelIndex(nx, ny) != int(groundIndex);
            }
        }
        if (!crowded)
            image.setPixel(x, y, inkIndex);
    }
}

// A new QImage holds undefined pixels, so the fill is what gives the picture its ground. The index
// refers to the palette passed in.
QImage makeIndexed(const QList<QRgb> &palette, uint groundIndex, int size = kIconSize)
{
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    image.fill(groundIndex);
    // Fixed resolution so the PNG's pHYs chunk does not follow the screen.
    constexpr int kDotsPerMeter72Dpi = 2835;
    image.setDotsPerMeterX(kDotsPerMeter72Dpi);
    image.setDotsPerMeterY(kDotsPerMeter72Dpi);
    return image;
}

// The classic 16-colour palette, so the icon looks right on any display.
const QList<QRgb> &vgaPalette()
{
    // Built on first use and kept for the life of the program, so the returned reference stays
    // valid.
    static const QList<QRgb> palette{
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00), qRgb(0x80, 0x80, 0x00),
        qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80), qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0),
        qRgb(0x80, 0x80, 0x80), qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF), qRgb(0xFF, 0xFF, 0xFF),
    };
    static_assert(kProgramIconPaletteSize == 16);
    return palette;
}

// The colour must match an entry exactly, alpha included. For a missing colour indexOf returns -1,
// which is no usable index after the cast.
uint paletteIndex(const QList<QRgb> &palette, QRgb colour)
{
    return uint(palette.indexOf(colour));
}

} // namespace

QImage drawAboutIcon()
{
    constexpr uint kClear = 0;
    constexpr uint kInk = 1;
    QImage image = makeIndexed({qRgba(0, 0, 0, 0), kIconInk}, kClear);
    drawBitmap(image, kKnotRect.left(), kKnotRect.top(), kKnot, kInk);
    drawDottedDiagonal(image, kClear, kInk);
    return image;
}

// Letters and knot go in first, and the dotted line last, so that it can keep clear of them.
QImage drawProgramIcon()
{
    const QList<QRgb> &palette = vgaPalette();
    const uint ground = paletteIndex(palette, kLogoGround);
    const uint ink = paletteIndex(palette, kIconInk);
    const uint letters = paletteIndex(palette, kLogoLetters);
    QImage image = makeIndexed(palette, ground);

    constexpr int kMargin = 1;
    drawText(image, kLargeFont, kMargin, kMargin, "Orv", letters);
    drawBitmap(image, kKnotRect.left(), kKnotRect.top(), kKnot, ink);

    constexpr std::string_view kMaker = "Software";
    constexpr std::string_view kCountry = "CZ";
    // Stacks the two small lines from the bottom up. With a 32-pixel icon "Software" starts at row
    // 25 and "CZ" at row 19, leaving one blank row between them.
    constexpr int kMakerTop = kIconSize - kMargin - int(kMicroHeight) - 1;
    constexpr int kCountryTop = kMakerTop - int(kMicroHeight) - 1;
    // Right-aligned by subtracting the text width: 32 - 1 - 30 puts "Software" at column 1.
    drawText(image, kMicroFont, kIconSize - kMargin - textWidth(kMicroFont, kMaker), kMakerTop, kMaker, letters);
    drawText(image, kMicroFont, kIconSize - kMargin - textWidth(kMicroFont, kCountry), kCountryTop, kCountry,
             letters);

    drawDottedDiagonal(image, ground, ink);
    return image;
}

// The large letters and the knot are enlarged by kIcon48Scale, while the small lettering and the
// dots stay one pixel fine. That is why this size is drawn afresh instead of being scaled up from
// the smaller icon.
QImage drawProgramIcon48()
{
    const QList<QRgb> &palette = vgaPalette();
    const uint ground = paletteIndex(palette, kLogoGround);
    const uint ink = paletteIndex(palette, kIconInk);
    const uint letters = paletteIndex(palette, kLogoLetters);
    QImage image = makeIndexed(palette, ground, kIcon48Size);

    drawText(image, kLargeFont, kIcon48LettersMargin, kIcon48LettersMargin, "Orv", letters, kIcon48Scale);
    drawBitmap(image, kKnot48Rect.left(), kKnot48Rect.top(), kKnot, ink, kIcon48Scale);

    constexpr int kMargin = 1;
    constexpr std::string_view kMaker = "Software";
    constexpr std::string_view kCountry = "CZ";
    constexpr int kMakerTop = kIcon48Size - kMargin - int(kMicroHeight) - 1;
    constexpr int kCountryTop = kMakerTop - int(kMicroHeight) - 1;
    drawText(image, kMicroFont, kIcon48Size - kMargin - textWidth(kMicroFont, kMaker), kMakerTop, kMaker, letters);
    drawText(image, kMicroFont, kIcon48Size - kMargin - textWidth(kMicroFont, kCountry), kCountryTop, kCountry,
             letters);

    drawDottedDiagonal(image, ground, ink);
    return image;
}

namespace {

QImage drawSmallLogo(const SmallThemeKnot &knot)
{
    const QList<QRgb> &palette = vgaPalette();
    const uint ground = paletteIndex(palette, kLogoGround);
    QImage image = makeIndexed(palette, ground, knot.size);
    // At 16 pixels and below the letters are left out and only the knot and the line remain. The
    // small lettering is missing at every size drawn here.
    if (knot.size > 16)
        drawText(image, kLargeFont, kSmallLettersAt.x(), kSmallLettersAt.y(), "Orv", paletteIndex(palette, kLogoLetters));
    drawBitmap(image, knot.rect.left(), knot.rect.top(), kKnot, paletteIndex(palette, kIconInk));
    drawDottedDiagonal(image, ground, paletteIndex(palette, kIconInk));
    return image;
}

// Clears the corners outside a quarter circle of the given radius and edges what is left
// with one pixel of kCardEdge.
QImage cutCard(const QImage &picture, int radius)
{
    // Converted first because setPixel on an indexed image takes a palette index, while the code
    // below writes colours with alpha.
    QImage card = picture.convertToFormat(QImage::Format_ARGB32);
    const int size = card.width();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's middle from the middle of its corner's circle.
            const double dx = std::max(0.0, radius - std::min(x, size - 1 - x) - 0.5);
            const double dy = std::max(0.0, radius - std::min(y, size - 1 - y) - 0.5);
            if (dx * dx + dy * dy > double(radius) * radius)
                card.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    // The edge is judged on this copy of the cut shape, not on the image being painted. Writing to
    // card detaches it, so cut stays unchanged.
    const QImage cut = card;
    // Positions outside the image count as clear, which gives the straight sides an edge as well
    // as the rounded corners.
    const auto clear = [&cut](int x, int y) { return !cut.valid(x, y) || qAlpha(cut.pixel(x, y)) == 0; };
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!clear(x, y) && (clear(x - 1, y) || clear(x + 1, y) || clear(x, y - 1) || clear(x, y + 1)))
                card.setPixel(x, y, kCardEdge);
        }
    }
    return card;
}

} // namespace

// Picks one of three sources by size: a small logo with its own knot placement, the 48-pixel
// drawing, or a whole-number enlargement of the program icon. All of them end up in cutCard.
QImage drawThemeIcon(int size)
{
    QImage picture;
    for (const SmallThemeKnot &knot : kSmallThemeKnots) {
        if (knot.size == size)
            picture = drawSmallLogo(knot);
    }
    // Still null means no small layout matched. The division drops any remainder, so other sizes
    // must be multiples of kIconSize to come out as large as asked.
    if (picture.isNull())
        picture = size == kIcon48Size ? drawProgramIcon48() : scaleUpIndexed(drawProgramIcon(), size / kIconSize);
    return cutCard(picture, cardCornerRadius(size));
}

// Copies palette indexes rather than colours, so the result stays indexed. The factor must be at
// least 1; with 3, target columns 0 to 2 all read source column 0.
QImage scaleUpIndexed(const QImage &image, int factor)
{
    QImage scaled(image.width() * factor, image.height() * factor, QImage::Format_Indexed8);
    scaled.setColorTable(image.colorTable());
    // A new image would take its resolution from defaults, so the fixed one set by makeIndexed is
    // carried over.
    scaled.setDotsPerMeterX(image.dotsPerMeterX());
    scaled.setDotsPerMeterY(image.dotsPerMeterY());
    for (int y = 0; y < scaled.height(); ++y) {
        for (int x = 0; x < scaled.width(); ++x)
            scaled.setPixel(x, y, uint(image.pixelIndex(x / factor, y / factor)));
    }
    return scaled;
}

} // namespace zenkolky::assets
