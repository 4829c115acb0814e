// namefield.h: the field a player types a name in: at most a given number of characters, none of them a control character.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

// A character is a Unicode code point; the limit never splits what a reader sees as one
// character (a letter with its accents, an emoji sequence).
class NameField : public QLineEdit
{
    Q_OBJECT

public:
    NameField(QWidget *parent, const QRect &geometry, int maxCharacters);
};

// What a name field keeps of an edit that turned the text before into text, with the
// cursor just after what the edit put in (typed, pasted or dropped). Of that it keeps the
// part up to its first line break, leaves out control characters (C0, DEL, C1), and then
// as many whole user-perceived characters as fit the limit of code points; the text that
// was there before stays. A cursor at the end may also come from the whole text set at
// once, as a screen reader's insertion does it: the end both texts share stayed then too.
// Answers the new cursor position.
int acceptNameEdit(const QString &before, QString &text, int cursor, int limit);
