// edit.h: a one-line edit field for a name: at most a given number of characters, none of them a control character.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace tk {

class Edit : public QLineEdit
{
    Q_OBJECT

public:
    // A character is a Unicode code point; the limit never splits what a reader sees as
    // one character (a letter with its accents, an emoji sequence).
    Edit(QWidget *parent, const QRect &geometry, int maxCharacters);

    int maxCharacters() const { return maxCharacters_; }

private:
    int maxCharacters_;
};

// What a name field keeps of an edit that turned the text before into text, with the
// cursor just after what the edit put in (typed, pasted or dropped). Of that it keeps the
// part up to its first line break, leaves out control characters (C0, DEL, C1), and then
// as many whole user-perceived characters as fit the limit of code points; the text that
// was there before stays. A cursor at the end may also come from the whole text set at
// once, as a screen reader's insertion does it: the end both texts share stayed then too.
// Answers the new cursor position.
int acceptEdit(const QString &before, QString &text, int cursor, int limit);

} // namespace tk
