// edit.cpp: a one-line edit field that holds at most a given number of characters.
// SPDX-License-Identifier: MIT
#include "edit.h"

#include <QValidator>

#include <algorithm>

namespace tk {

namespace {

int codePointCount(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int limit, QObject *parent)
        : QValidator(parent)
        , limit_(limit)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        pos = limitCodePoints(input, pos, limit_);
        return Acceptable;
    }

private:
    int limit_;
};

} // namespace

int limitCodePoints(QString &text, int cursor, int limit)
{
    int excess = codePointCount(text) - limit;
    cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    while (excess > 0) {
        // Remove one code point: the one before the cursor if there is one, else the last.
        int end = cursor > 0 ? cursor : static_cast<int>(text.size());
        int start = end - 1;
        if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate())
            --start;
        text.remove(start, end - start);
        if (cursor > 0)
            cursor = start;
        --excess;
    }
    return cursor;
}

Edit::Edit(QWidget *parent, const QRect &geometry, int maxCharacters)
    : QLineEdit(parent)
    , maxCharacters_(maxCharacters)
{
    setGeometry(geometry);
    setValidator(new CharacterLimit(maxCharacters, this));
}

} // namespace tk
