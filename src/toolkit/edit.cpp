// edit.cpp: a one-line edit field for a name: at most a given number of characters, none of them a control character.
// SPDX-License-Identifier: MIT
#include "toolkit/edit.h"

#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>

namespace tk {

namespace {

constexpr char32_t kLastC0Control = 0x1F;
constexpr char32_t kDelete = 0x7F;
constexpr char32_t kLastC1Control = 0x9F;

bool isControl(char32_t c)
{
    return c <= kLastC0Control || (c >= kDelete && c <= kLastC1Control);
}

// Every mandatory line break of Unicode: LF, VT, FF, CR, NEL, LS and PS.
bool isLineBreak(char32_t c)
{
    return (c >= U'\n' && c <= U'\r') || c == U'\u0085' || c == U'\u2028' || c == U'\u2029';
}

qsizetype codePointCount(QStringView text)
{
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

// The part of text the edit put in: [start, end), end being the cursor. What stands
// after the cursor stayed as it was; what stands before it and in both texts stayed too.
struct Inserted {
    qsizetype start;
    qsizetype end;
};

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
    if (head > 0 && text.at(head - 1).isHighSurrogate() && head < text.size() && text.at(head).isLowSurrogate())
        --head;
    return {head, cursor};
}

// The inserted text up to its first line break, without control characters.
QString withoutControls(QStringView inserted)
{
    QString kept;
    for (const char32_t c : inserted.toUcs4()) {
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
        pos = acceptEdit(accepted_, input, pos, limit_);
        accepted_ = input;
        return Acceptable;
    }

private:
    int limit_;
    mutable QString accepted_;
};

} // namespace

int acceptEdit(const QString &before, QString &text, int cursor, int limit)
{
    cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
    const Inserted inserted = insertedPart(before, text, cursor);
    const QStringView head = QStringView(text).left(inserted.start);
    const QStringView tail = QStringView(text).mid(inserted.end);
    const qsizetype room = std::max<qsizetype>(0, limit - codePointCount(head) - codePointCount(tail));
    const QString kept = wholeCharactersWithin(withoutControls(QStringView(text).sliced(inserted.start, inserted.end - inserted.start)), room);
    text = head.toString() + kept + tail.toString();
    return static_cast<int>(inserted.start + kept.size());
}

Edit::Edit(QWidget *parent, const QRect &geometry, int maxCharacters)
    : QLineEdit(parent)
    , maxCharacters_(maxCharacters)
{
    setGeometry(geometry);
    setValidator(new NameValidator(maxCharacters, this));
}

} // namespace tk
