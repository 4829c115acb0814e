// mainwindow.h: the main window: the Board, the names panel, the status lines and the menu.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/game.h"
#include "toolkit/form.h"

#include <QIcon>

#include <array>

class QAction;
class NameField;
namespace tk {
class Bevel;
class Button;
class Label;
class Panel;
} // namespace tk

// The maker's logo, at the sizes the desktop asks for.
QIcon programIcon();

// Shows the game and hands every move, name and menu command to it; the window
// itself remembers nothing about the game.
class MainWindow : public tk::Form
{
    Q_OBJECT

public:
    explicit MainWindow(game::Game &game);

    // What the player can do here.
    void playCell(int cell);
    void confirmNames();
    void newGame();
    void quit();
    void showHighScores();
    void showAbout();
    void openWebSite();

    tk::Panel *cell(int number) const { return cells_[static_cast<std::size_t>(number - 1)]; }
    const game::Game &game() const { return game_; }

private:
    void buildLayout();
    void buildMenu();
    void installShortcuts();
    void setBoardEnabled(bool enabled);
    void showTurn();
    void showCount(game::Mark mark);
    void showCell(int number);
    void showStatus(bool shown);
    NameField *nameField(game::Mark mark) const;
    tk::Label *markCounter(game::Mark mark) const;

    game::Game &game_;
    std::array<tk::Panel *, board::kCells> cells_{};
    tk::Bevel *namesPanel_ = nullptr;
    NameField *nameFieldO_ = nullptr;
    NameField *nameFieldX_ = nullptr;
    tk::Button *confirmNamesButton_ = nullptr;
    tk::Bevel *separator_ = nullptr;
    tk::Label *namesPrompt_ = nullptr;
    tk::Label *nameMarkO_ = nullptr;
    tk::Label *nameMarkX_ = nullptr;
    tk::Label *turnHeading_ = nullptr;
    tk::Label *turnIndicator_ = nullptr;
    tk::Label *playersHeading_ = nullptr;
    tk::Label *playerLineO_ = nullptr;
    tk::Label *playerLineX_ = nullptr;
    tk::Label *countsHeading_ = nullptr;
    tk::Label *counterCaptionO_ = nullptr;
    tk::Label *markCounterO_ = nullptr;
    tk::Label *counterCaptionX_ = nullptr;
    tk::Label *markCounterX_ = nullptr;
    tk::Label *companyCredit_ = nullptr;
    tk::Label *authorCredit_ = nullptr;
    tk::Label *licenceWord_ = nullptr;
    tk::Label *webLink_ = nullptr;
};
