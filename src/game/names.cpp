// names.cpp: what a player's name may hold, one rule for a typed name and a name read from a file.
// SPDX-License-Identifier: MIT
#include "game/names.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace game {

namespace {

// C0, DEL and C1: Unicode's Cc.
bool isControl(char32_t c)
{
    return QChar::category(c) == QChar::Other_Control;
}

// Every mandatory line break of Unicode: LF, VT, FF, CR, NEL, LS and PS.
bool isLineBreak(char32_t c)
{
    return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

// The text up to its first line break, without control characters.
QString withoutControls(QStringView text)
{
    QString kept;
    for (const char32_t c : text.toUcs4()) {
        if (isLineBreak(c))
            break;
        if (!isControl(c))
            kept.append(QStringView(QChar::fromUcs4(c)));
    }
    return kept;
}

// The longest start of text made of whole grapheme clusters with at most room code points.
QString wholeCharactersWithin(const QString &text, qsizetype room)
{
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    for (qsizetype boundary = clusters.toNextBoundary(); boundary > 0; boundary = clusters.toNextBoundary()) {
        if (codePointCount(QStringView(text).left(boundary)) > room)
            break;
        fits = boundary;
    }
    return text.left(fits);
}

} // namespace

qsizetype codePointCount(QStringView text)
{
    return text.toUcs4().size();
}

QString keptOfName(QStringView text, qsizetype room)
{
    return wholeCharactersWithin(withoutControls(text), room);
}

} // namespace game
