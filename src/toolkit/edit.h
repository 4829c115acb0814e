// edit.h: a one-line edit field that holds at most a given number of characters.
// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace tk {

class Edit : public QLineEdit
{
    Q_OBJECT

public:
    // A character is a Unicode code point, so a limit never splits one in two.
    Edit(QWidget *parent, const QRect &geometry, int maxCharacters);

    int maxCharacters() const { return maxCharacters_; }

private:
    int maxCharacters_;
};

// Cuts what the last edit inserted before the cursor until text holds at most limit
// code points; answers the new cursor position. A pasted text that does not fit is
// shortened, the text that was there before stays.
int limitCodePoints(QString &text, int cursor, int limit);

} // namespace tk
