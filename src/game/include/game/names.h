// names.h: what a player's name may hold, one rule for a typed name and a name read from a file.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringView>

namespace game {

// A name holds at most this many characters.
inline constexpr int kNameLength = 10;

// Characters are Unicode code points; a lone surrogate counts as one.
qsizetype codePointCount(QStringView text);

// What a name keeps of text: the part up to its first line break, without control
// characters (C0, DEL, C1), and of that as many whole user-perceived characters (a letter
// with its accents, an emoji sequence) as fit room code points.
QString keptOfName(QStringView text, qsizetype room);

} // namespace game
