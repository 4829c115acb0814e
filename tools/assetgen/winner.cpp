// Vector drawing of the Winner picture: a grinning baby.
// SPDX-License-Identifier: MIT
#include "winner.h"

#include "assetlayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace zenkolky::assets {
namespace {

// Colours used only for this drawing; names such as kSkinLight and kMouth that are used below but
// not defined here come from the shared layout.
constexpr QRgb kOutline = qRgb(0x8A, 0x4E, 0x33);
constexpr QRgb kHalo = qRgb(0xFF, 0xF7, 0xD6);
constexpr QRgb kEarInner = qRgb(0xE8, 0x98, 0x80);
constexpr QRgb kHair = qRgb(0x7A, 0x4B, 0x22);
constexpr QRgb kEyeWhite = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kPupil = qRgb(0x2E, 0x20, 0x18);
constexpr QRgb kIris = qRgb(0x4E, 0x7F, 0xB8);
constexpr QRgb kTongue = qRgb(0xF0, 0x7E, 0x84);
constexpr QRgb kCheek = qRgb(0xFF, 0x86, 0x86);
constexpr QRgb kRomperShade = qRgb(0x35, 0x6E, 0xB0);
constexpr QRgb kCollar = qRgb(0xFF, 0xFF, 0xFF);
constexpr QRgb kButton = qRgb(0xFF, 0xD2, 0x4A);
constexpr qreal kOutlineWidth = 3.0;

// QColor::fromRgb ignores the alpha in its argument, so the opacity is set separately.
QColor colour(QRgb rgb, int alpha = 255)
{
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// Round caps and joins keep the ends of open strokes and the corners of shapes soft.
QPen outlinePen(qreal width = kOutlineWidth)
{
    return QPen(colour(kOutline), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Flat light skin around the light spot, darkening towards the rim.
QBrush skinBrush(QPointF lightSpot, qreal radius, qreal flatRadius)
{
    // Gradient stops are fractions of the radius, so the flat part is converted: 16 of 48 for the
    // ears puts the stop at a third. flatRadius must stay below radius. Beyond the radius the
    // shade colour simply continues.
    QRadialGradient gradient(lightSpot, radius);
    const qreal flat = flatRadius / radius;
    gradient.setColorAt(0.0, colour(kSkinLight));
    gradient.setColorAt(flat, colour(kSkinLight));
    gradient.setColorAt(1.0, colour(kSkinShade));
    return gradient;
}

// Fills the whole image, which starts out with undefined pixels, so this has to be the first step.
void drawBackground(QPainter &p)
{
    p.fillRect(0, 0, kWinnerWidth, kWinnerHeight, colour(kWinnerBackground));
    QRadialGradient halo(QPointF(kHeadCentre), 165);
    halo.setColorAt(0.0, colour(kHalo));
    halo.setColorAt(0.7, colour(kHalo));
    // The halo ends in the background colour, so the rim of its circle doesn't show. It stays flat
    // up to 0.7 * 165 = 115.5 pixels from the centre.
    halo.setColorAt(1.0, colour(kWinnerBackground));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(kHeadCentre), 165, 165);
}

void drawBody(QPainter &p)
{
    // Neck first so the romper's neckline covers its lower end.
    p.setPen(outlinePen());
    p.setBrush(colour(kSkinShade));
    p.drawRect(QRectF(150, 236, 70, 50));

    QPainterPath body;
    // The path starts and ends 10 pixels below the picture, so the outline along its closing edge
    // falls out of sight.
    body.moveTo(-10, kWinnerHeight + 10);
    body.cubicTo(0, 300, 40, 276, 120, 272);
    body.lineTo(250, 272);
    body.cubicTo(330, 276, 370, 300, 380, kWinnerHeight + 10);
    body.closeSubpath();
    p.setBrush(colour(kRomper));
    p.drawPath(body);

    // Shoulder seams give the romper a little shape.
    p.setPen(QPen(colour(kRomperShade), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath seams;
    // Two separate strokes in one path, mirrored about x = 185: each pair of x values adds up to
    // 370, as in 70 and 300.
    seams.moveTo(70, 316);
    seams.quadTo(78, 296, 96, 282);
    seams.moveTo(300, 316);
    seams.quadTo(292, 296, 274, 282);
    p.drawPath(seams);

    // Round collar either side of the neck.
    p.setPen(outlinePen(2.5));
    p.setBrush(colour(kCollar));
    QPainterPath collar;
    // Runs down the left half and back up the right one, ending where it began. The halves mirror
    // each other about x = 185, so a change to one needs the same change in the other.
    collar.moveTo(185, 276);
    collar.cubicTo(170, 270, 140, 266, 132, 278);
    collar.cubicTo(128, 292, 160, 300, 185, 284);
    collar.cubicTo(210, 300, 242, 292, 238, 278);
    collar.cubicTo(230, 266, 200, 270, 185, 276);
    p.drawPath(collar);

    p.setPen(outlinePen(2));
    p.setBrush(colour(kButton));
    p.drawEllipse(QPointF(185, 300), 6, 6);
}

// Moves the origin to the ear's centre before rotating, so the ear turns about itself and its
// shapes and gradient are given in local coordinates. The save and restore keep this out of later
// drawing.
void drawEar(QPainter &p, qreal centreX, qreal tilt)
{
    p.save();
    p.translate(centreX, 165);
    p.rotate(tilt);
    p.setPen(outlinePen());
    p.setBrush(skinBrush(QPointF(0, -10), 48, 16));
    p.drawEllipse(QPointF(0, 0), 34, 42);
    p.setPen(Qt::NoPen);
    p.setBrush(colour(kEarInner));
    // The inner part is shifted 6 pixels away from the head, to the side that the head doesn't
    // cover.
    p.drawEllipse(QPointF(centreX < kHeadCentre.x() ? -6 : 6, 2), 17, 26);
    p.restore();
}

// Drawn over the neck and ears, hiding the parts that reach behind it.
void drawHead(QPainter &p)
{
    p.setPen(outlinePen());
    p.setBrush(skinBrush(QPointF(kSkinLightSpot), 118, kSkinFlatRadius));
    p.drawEllipse(QPointF(kHeadCentre), kHeadRadiusX, kHeadRadiusY);
}

void drawHair(QPainter &p)
{
    // A tuft of upright strands, springing from one spot on the crown.
    p.setPen(QPen(colour(kHair), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The roots sit 6 pixels below the top of the head's ellipse, so the strands overlap the skin
    // and leave no gap. This needs the head to be drawn first.
    const qreal rootY = kHeadCentre.y() - kHeadRadiusY + 6;
    QPainterPath strands;
    strands.moveTo(176, rootY);
    strands.cubicTo(168, 40, 150, 30, 142, 22);
    strands.moveTo(181, rootY);
    strands.cubicTo(178, 36, 168, 20, 170, 8);
    strands.moveTo(186, rootY);
    strands.cubicTo(188, 34, 194, 18, 190, 4);
    strands.moveTo(191, rootY);
    strands.cubicTo(198, 38, 212, 26, 216, 12);
    strands.moveTo(195, rootY);
    strands.cubicTo(206, 44, 228, 36, 236, 28);
    p.drawPath(strands);
}

// lookX shifts iris, pupil and highlight together. With 2, the iris reaches 2 + 11 = 13 pixels
// sideways, inside the white's 17; nothing clips it, so larger values may spill over.
void drawEye(QPainter &p, QPointF centre, qreal lookX)
{
    p.setPen(outlinePen(2.5));
    p.setBrush(colour(kEyeWhite));
    p.drawEllipse(centre, 17, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(colour(kIris));
    p.drawEllipse(centre + QPointF(lookX, 3), 11, 12);
    p.setBrush(colour(kPupil));
    p.drawEllipse(centre + QPointF(lookX, 3), 6.5, 7);
    p.setBrush(colour(kEyeWhite));
    // Offset to the left of the pupil in both eyes, as if lit from one side, and drawn last to
    // stay on top.
    p.drawEllipse(centre + QPointF(lookX - 4, -2), 3.5, 3.5);

    // Eyebrows raised in delight.
    p.setPen(QPen(colour(kHair, 200), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath brow;
    brow.moveTo(centre + QPointF(-16, -30));
    brow.quadTo(centre + QPointF(0, -42), centre + QPointF(16, -30));
    p.drawPath(brow);
}

void drawCheek(QPainter &p, QPointF centre)
{
    QRadialGradient blush(centre, 26);
    blush.setColorAt(0.0, colour(kCheek, 150));
    // Fades to the same colour at zero opacity, so the blush blends into the skin without a
    // visible rim.
    blush.setColorAt(1.0, colour(kCheek, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(blush);
    p.drawEllipse(centre, 26, 26);
}

void drawNose(QPainter &p)
{
    p.setPen(QPen(colour(kOutline, 180), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(colour(kSkinShade));
    p.drawEllipse(QPointF(185, 176), 10, 7);
}

void drawGrin(QPainter &p)
{
    // One outline serves three times: as the dark fill, as the clip for tongue and teeth, and as
    // the line drawn on top.
    QPainterPath mouth;
    mouth.moveTo(126, 194);
    mouth.cubicTo(150, 204, 220, 204, 244, 194);
    mouth.cubicTo(236, 262, 134, 262, 126, 194);
    mouth.closeSubpath();

    p.setPen(Qt::NoPen);
    p.setBrush(colour(kMouth));
    p.drawPath(mouth);

    p.save();
    // The tongue reaches below the lower lip and the teeth start above the upper one; the clip
    // trims both to the mouth's curve. At the middle the lip lies near y = 201, so the teeth show
    // from there to 210.
    p.setClipPath(mouth);
    p.setBrush(colour(kTongue));
    p.drawEllipse(QPointF(185, 250), 38, 20);
    // Two front teeth hanging from the upper gum.
    p.setPen(QPen(colour(kOutline, 120), 1.5));
    p.setBrush(colour(kEyeWhite));
    p.drawRoundedRect(QRectF(171, 190, 14, 20), 4, 4);
    p.drawRoundedRect(QRectF(186, 190, 14, 20), 4, 4);
    // Lifts the clip before the outline is drawn; otherwise the outer half of the line and the
    // dimples would be cut off.
    p.restore();

    p.setPen(outlinePen());
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    // Dimples at the corners of the grin.
    QPainterPath dimples;
    dimples.moveTo(120, 188);
    dimples.quadTo(122, 196, 128, 200);
    dimples.moveTo(250, 188);
    dimples.quadTo(248, 196, 242, 200);
    p.drawPath(dimples);
}

} // namespace

QImage drawWinner()
{
    QImage image(kWinnerWidth, kWinnerHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Painted back to front, each part covering what lies behind it, so the order of these calls
    // matters.
    drawBackground(p);
    drawBody(p);
    // The ears are centred 4 pixels outside the head's edge, so the head later hides nearly half
    // of each. The opposite tilts lean their tops outwards.
    drawEar(p, kHeadCentre.x() - kHeadRadiusX - 4, -14);
    drawEar(p, kHeadCentre.x() + kHeadRadiusX + 4, 14);
    drawHead(p);
    drawHair(p);
    drawCheek(p, QPointF(124, 196));
    drawCheek(p, QPointF(246, 196));
    // The opposite offsets turn both eyes slightly towards the nose.
    drawEye(p, QPointF(145, 140), 2);
    drawEye(p, QPointF(225, 140), -2);
    drawNose(p);
    drawGrin(p);
    // Finishes painting before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}

} // namespace zenkolky::assets
