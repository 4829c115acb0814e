// mainwindow.h: the main window: the Board, the names panel, the status lines and the menu.
// SPDX-License-Identifier: MIT
#pragma once

#include "computerplayer.h"
#include "game/game.h"
#include "opponentwindow.h"
#include "toolkit/form.h"
#include "toolkit/mainform.h"

#include <QIcon>

#include <array>
#include <memory>
#include <optional>

class CellFrame;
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
class MainWindow : public tk::MainForm
{
    Q_OBJECT

public:
    // The program plays the computer with the default limits; tests hold it to a node limit.
    explicit MainWindow(game::Game &game, ComputerLimits computerLimits = {});
    // Stops the computer's search before any control goes.
    ~MainWindow() override;

    // What the player can do here. A click on the Board while the computer is to move
    // is ignored, not kept for later.
    void playCell(int cell);
    void confirmNames();
    void newGame();
    // Opens the opponent window; its OK starts a new game against the opponent chosen.
    void chooseOpponent();
    // Against the computer: the player's latest mark goes, with the computer's answer
    // to it or its search for one.
    void takeBack();
    // Against the computer, on the player's turn: the computer's own choice for the
    // player, framed on the Board; no mark goes down.
    void askForHint();
    void quit();
    void showHighScores();
    void showAbout();
    void openWebSite();

    // Where a game stands in this window. A game of two goes from names entry to a person
    // to move, mark after mark, to the ending its last mark brings, and is then over.
    // Against the computer its turns come between the player's, and a last mark of its
    // that came under a window waits there for the window to go. A new game leads back
    // to names entry. Which phase allows what is one table, in mainwindow.cpp.
    enum class Phase {
        NamesEntry,     // the names panel is up, the Board locked
        PersonToMove,   // a person's mark is awaited
        ComputerToMove, // the computer searches for its answer
        EndWaiting,     // the computer's last mark came under a window; its box waits for it to go
        Ending,         // the winner's or the draw box, or the Winner window after it, is up
        Over,           // won or drawn, the Board locked
    };
    enum class Happening {
        Mark,            // a person's mark on the Board
        ComputersAnswer, // the computer's mark
        TakeBack,        // the player's latest mark goes, with the computer's answer to it
        Hint,            // the computer's choice for the player, framed
        NewGame,         // "Nová hra", or the opponent window's OK
        WindowOpens,     // High Scores, About or the opponent window, from the menu
    };
    Phase phase() const;
    // Whether it may happen now. A take-back and a hint happen only against the computer,
    // and a take-back only while the player has a mark on the Board.
    bool mayHappen(Happening what) const;

    tk::Panel *cell(int number) const { return cells_[static_cast<std::size_t>(number - 1)]; }
    const game::Game &game() const { return game_; }
    bool computerThinking() const { return computer_->thinking(); }
    bool hintSearched() const { return computer_->hinting(); }

Q_SIGNALS:
    // The computer's mark has gone the whole way a player's click goes, boxes included.
    void computerMoved(int cell);
    // The hint's frame is up over this cell.
    void hintShown(int cell);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The one way a mark goes on the Board, a player's click or the computer's answer.
    void placeMark(int cell, game::Player by);
    // The winner or draw box and what follows it, for a move that ended the game.
    void finishGame(game::Move move);
    // A box the computer's move brings waits for the window standing over the game.
    void showModalWindow(std::unique_ptr<tk::Form> window);
    void finishWaitingGame();
    void letComputerMove();
    void takeComputerMove(int gameNumber, int cell);
    void showHint(int gameNumber, int cell);
    void hideHint();
    // The frame over the computer's latest mark on the Board, if it is the latest mark.
    void frameComputersMark();
    void showBoardDescription();
    // Takes back and asks for a hint only where the game allows it.
    void enableCommands();
    void showNamesEntry();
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
    ComputerPlayer *computer_;
    OpponentChoice opponent_;
    // A game the computer ended while a window stood over it, until that window goes.
    struct WaitingEnd {
        game::Move move;
        int gameNumber;
    };
    std::optional<WaitingEnd> waitingEnd_;
    // The winner's or the draw box, or the Winner window, is up.
    bool ending_ = false;
    QWidget *boardArea_ = nullptr;
    CellFrame *lastComputerMark_ = nullptr;
    CellFrame *hintFrame_ = nullptr;
    QAction *takeBackAction_ = nullptr;
    QAction *hintAction_ = nullptr;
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
