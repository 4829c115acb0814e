// namespanel.h: the names panel: where the players type their names before a game, and its OK.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/match.h"

#include <QObject>

#include <array>

class NameField;
class QWidget;
namespace tk {
class Bevel;
class Button;
class Label;
} // namespace tk

class NamesPanel : public QObject
{
    Q_OBJECT

public:
    explicit NamesPanel(QWidget *surface);

    QWidget *panel() const;
    NameField *field(game::Mark mark) const { return fields_[slot(mark)]; }
    // The names as confirmed: the computer's is the program's, whatever its field holds.
    QString name(const game::Match &match, game::Mark mark) const;
    // Up for a new game: the computer's field shows its name and takes no keys, and the
    // keys go where the player's name is typed.
    void showNamesEntry(const game::Match &match);
    void hide();

Q_SIGNALS:
    void confirmed();

private:
    static constexpr std::size_t slot(game::Mark mark) { return mark == game::Mark::O ? 0 : 1; }

    tk::Bevel *panel_ = nullptr;
    std::array<NameField *, 2> fields_{};
    tk::Button *confirmButton_ = nullptr;
};
