// mainwindow.h: the main window: the Board, the names panel, the status lines and the menu, showing the match.
// SPDX-License-Identifier: MIT
#pragma once

#include "computerplayer.h"
#include "game/match.h"
#include "toolkit/form.h"
#include "toolkit/mainform.h"

#include <QIcon>

#include <memory>

class BoardView;
class NamesPanel;
class QAction;
class QShortcut;
class ReaderNotice;
class StatusLines;
namespace tk {
class Panel;
} // namespace tk

// The maker's logo, at the sizes the desktop asks for.
QIcon programIcon();

// The players' choice of opponent when the program starts: another person, and against
// the computer the middle strength.
game::OpponentChoice defaultOpponent();

// Shows the match and hands every click, name and menu command to it. What may happen,
// whose turn it is and what the computer was asked are the match's; the window only
// delivers what the match says is due (the end's boxes) once no other window stands
// over the game.
class MainWindow : public tk::MainForm
{
    Q_OBJECT

public:
    // The program plays the computer with the default limits; tests hold it to a node limit.
    explicit MainWindow(game::Match &match, ComputerLimits computerLimits = {});
    // Stops the computer's search before any control goes.
    ~MainWindow() override;

    // What the player can do here; each is handed to the match, which may refuse it.
    void playCell(int cell);
    void confirmNames();
    void newGame();
    // Opens the opponent window; its OK starts a new game against the opponent chosen.
    void chooseOpponent();
    void takeBack();
    void askForHint();
    // The game on the Board into a file, and a file's game onto the Board, through Qt's
    // file dialog; any problem is told in a box and leaves the game as it was.
    void saveGame();
    void openGame();
    // Page Up and Down, Ctrl+Home and Ctrl+End through a game that is over or shown.
    void stepTo(game::Match::StepTo to);
    void quit();
    void showHighScores();
    void showAbout();
    void openWebSite();

    tk::Panel *cell(int number) const;
    const game::Match &match() const { return match_; }
    const game::Game &game() const { return match_.game(); }

Q_SIGNALS:
    // The computer's mark has gone the whole way a player's click goes, boxes included.
    void computerMoved(int cell);
    // The hint's frame is up over this cell.
    void hintShown(int cell);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void takeAnswer(std::uint64_t ticket, int cell);
    // The Board, the status lines and the commands as the match now stands.
    void showMatch();
    // The status lines and the commands alone.
    void showStatus();
    // The end the match has due, with its boxes, once no window stands over the game.
    void showEndIfDue();
    // Every box and window of the menu's goes through here: an end that came under it is
    // shown once it has gone.
    void showModalWindow(std::unique_ptr<tk::Form> window);
    void buildLayout();
    void buildMenu();
    void installShortcuts();
    // Where the file dialog opens: the documents folder, then the folder last used this run.
    QString recordFolder() const;
    // What a reader hears of the mark the Board has reached.
    QString stepText() const;

    game::Match &match_;
    ComputerPlayer *computer_;
    BoardView *board_ = nullptr;
    NamesPanel *namesPanel_ = nullptr;
    StatusLines *statusLines_ = nullptr;
    QAction *takeBackAction_ = nullptr;
    QAction *hintAction_ = nullptr;
    QAction *saveAction_ = nullptr;
    QAction *openAction_ = nullptr;
    std::vector<QShortcut *> stepKeys_;
    ReaderNotice *notice_ = nullptr;
    QString lastFolder_;
};
