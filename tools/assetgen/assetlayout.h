// Where things sit in the generated pictures; shared by the generator and the asset tests.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

namespace zenkolky::assets {

// File names, in the order the generator writes them.
inline constexpr const char *kWinnerFile = "winner.jpg";
inline constexpr const char *kAboutIconFile = "about-icon.png";
inline constexpr const char *kProgramIcoFile = "zenkolky.ico";
inline constexpr const char *kProgramPng32File = "zenkolky-32.png";
inline constexpr const char *kProgramPng48File = "zenkolky-48.png";
inline constexpr const char *kProgramPng64File = "zenkolky-64.png";
inline constexpr const char *kProgramPng128File = "zenkolky-128.png";

// --- Winner picture -------------------------------------------------------

inline constexpr int kWinnerWidth = 370;
inline constexpr int kWinnerHeight = 316;
inline constexpr int kWinnerJpegQuality = 65;

inline constexpr QRgb kWinnerBackground = qRgb(0xF7, 0xF2, 0xE4);
inline constexpr QRgb kSkinLight = qRgb(0xFF, 0xDC, 0xC2);
inline constexpr QRgb kSkinShade = qRgb(0xEE, 0xAE, 0x88);
inline constexpr QRgb kRomper = qRgb(0x4C, 0x8F, 0xD6);
inline constexpr QRgb kMouth = qRgb(0x96, 0x2A, 0x30);

// The head is lit from the upper left; inside this radius of the light
// spot its skin is flat kSkinLight, which keeps a stable spot for tests.
inline constexpr QPoint kHeadCentre{185, 160};
inline constexpr int kHeadRadiusX = 98;
inline constexpr int kHeadRadiusY = 104;
inline constexpr QPoint kSkinLightSpot{172, 128};
inline constexpr int kSkinFlatRadius = 52;

// Points well inside flat-coloured areas, away from edges, so that JPEG
// loss and chroma subsampling leave them close to the drawn colour.
inline constexpr QPoint kSampleBackgroundTopLeft{12, 12};
inline constexpr QPoint kSampleBackgroundTopRight{kWinnerWidth - 13, 12};
inline constexpr QPoint kSampleBackgroundLeft{14, 220};
inline constexpr QPoint kSampleForehead{185, 96};
inline constexpr QPoint kSampleRomper{110, 306};
inline constexpr QPoint kSampleMouth{160, 214};

// --- Icons ----------------------------------------------------------------

inline constexpr int kIconSize = 32;

// The dotted diagonal runs from the lower-left corner to the upper-right one,
// one dot on every other pixel, starting in the lower-left corner.
constexpr bool isDiagonalDot(int x, int y, int size = kIconSize)
{
    return x >= 0 && x < size && x + y == size - 1 && x % 2 == 0;
}

inline constexpr int kKnotSize = 11;
// The knot straddles the diagonal at its middle.
inline constexpr QRect kKnotRect{(kIconSize - kKnotSize) / 2, (kIconSize - kKnotSize) / 2 + 1, kKnotSize,
                                 kKnotSize};

inline constexpr QRgb kIconInk = qRgb(0, 0, 0);
inline constexpr QRgb kLogoGround = qRgb(0xFF, 0xFF, 0xFF);
inline constexpr QRgb kLogoLetters = qRgb(0x00, 0x00, 0xFF);

inline constexpr int kProgramIconPaletteSize = 16;
// The 64 and 128 pictures are the 32 one enlarged.
inline constexpr int kProgramIconScales[] = {1, 2, 4};

// The 48 x 48 program icon is drawn for its own size, as 1.5 times the 32 one cannot be
// in whole pixels: "Orv" and the knot at twice their size, the small lettering at its own,
// and the dotted diagonal one pixel wide.
inline constexpr int kIcon48Size = 48;
inline constexpr int kIcon48Scale = 2;
// Everything at twice the size keeps twice the 32 one's margin, so "Orv" is its 32 x 32
// pixels doubled. The knot sits a row below it, its middle on the diagonal as in the 32 one.
inline constexpr int kIcon48LettersMargin = 2;
inline constexpr QRect kKnot48Rect{9, 17, kKnotSize * kIcon48Scale, kKnotSize * kIcon48Scale};
static_assert(kKnot48Rect.left() + kKnot48Rect.top() + kKnot48Rect.width() - 1 == kIcon48Size - 1);

// --- Icon theme -------------------------------------------------------------

// The sizes the desktop's icon theme gets, each drawn for its size. The window keeps its
// own icons above; these are the logo on a card with rounded corners and a grey edge,
// transparent outside it, so it stands apart on any panel.
inline constexpr int kThemeIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
inline QString themeIconFile(int size) { return QStringLiteral("zenkolky-theme-%1.png").arg(size); }

inline constexpr QRgb kCardEdge = qRgb(0x80, 0x80, 0x80);
constexpr int cardCornerRadius(int size) { return size / 8; }

// Below 32 the lettering cannot be read: 16 shows the knot on the diagonal alone, 22 and
// 24 "Orv" above it. The knot's middle stays on the diagonal.
inline constexpr QPoint kSmallLettersAt{2, 2};
struct SmallThemeKnot {
    int size;
    QRect rect;
};
inline constexpr SmallThemeKnot kSmallThemeKnots[] = {
    {16, {2, 3, kKnotSize, kKnotSize}},
    {22, {1, 10, kKnotSize, kKnotSize}},
    {24, {3, 10, kKnotSize, kKnotSize}},
};
static_assert([] {
    for (const SmallThemeKnot &knot : kSmallThemeKnots) {
        if (knot.rect.left() + knot.rect.top() + kKnotSize - 1 != knot.size - 1)
            return false;
    }
    return true;
}());

} // namespace zenkolky::assets
