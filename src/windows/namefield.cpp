// namefield.cpp: the field a player types a name in: at most a given number of characters, none of them a control character.
// SPDX-License-Identifier: MIT
#include "namefield.h"

#include "game/names.h"

#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// The part of text the edit put in: [start, end), end being the cursor. What stands
// after the cursor stayed as it was; what stands before it and in both texts stayed too.
struct Inserted {
    qsizetype start;
    qsizetype end;
};

bool splitsPair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate();
}

Inserted insertedPart(const QString &before, const QString &text, qsizetype cursor)
{
    const QStringView tail = QStringView(text).mid(cursor);
    // Not an edit at the cursor (the whole text set at once): all of it is new.
    if (tail.size() > before.size() || !QStringView(before).endsWith(tail))
        return {0, text.size()};
    const qsizetype headLimit = std::min(cursor, before.size() - tail.size());
    qsizetype head = 0;
    while (head < headLimit && before.at(head) == text.at(head))
        ++head;
    if (splitsPair(text, head))
        --head;
    if (!tail.isEmpty())
        return {head, cursor};
    // The cursor at the end is also where a whole new text leaves it, as a screen reader's
    // insertion does: the end both texts share stayed too.
    qsizetype end = text.size();
    for (qsizetype kept = before.size(); kept > head && end > head && before.at(kept - 1) == text.at(end - 1); --kept)
        --end;
    if (splitsPair(text, end))
        ++end;
    return {head, end};
}

class NameValidator : public QValidator
{
public:
    NameValidator(int limit, QObject *parent)
        : QValidator(parent)
        , limit_(limit)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        // Only what the field shows passes through here, so the last text kept is what
        // the field held before this edit.
        pos = acceptNameEdit(accepted_, input, pos, limit_);
        accepted_ = input;
        return Acceptable;
    }

private:
    int limit_;
    mutable QString accepted_;
};

} // namespace

int acceptNameEdit(const QString &before, QString &text, int cursor, int limit)
{
    cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    const Inserted inserted = insertedPart(before, text, cursor);
    const QStringView head = QStringView(text).left(inserted.start);
    const QStringView tail = QStringView(text).mid(inserted.end);
    const qsizetype room = std::max<qsizetype>(0, limit - game::codePointCount(head) - game::codePointCount(tail));
    const QString kept = game::keptOfName(QStringView(text).sliced(inserted.start, inserted.end - inserted.start), room);
    text = head.toString() + kept + tail.toString();
    return static_cast<int>(inserted.start + kept.size());
}

NameField::NameField(QWidget *parent, const QRect &geometry, int maxCharacters)
    : QLineEdit(parent)
{
    setGeometry(geometry);
    // Qt cuts a new text at the field's length before the validator sees it; a reader's
    // insertion, which sets the whole text, would then lose the end the field had. The
    // validator alone keeps the field within its characters.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new NameValidator(maxCharacters, this));
}
