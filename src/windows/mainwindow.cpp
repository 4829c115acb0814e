// mainwindow.cpp: the main window: the Board, the names panel, the status lines and the menu.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "aboutwindow.h"
#include "boardlayout.h"
#include "cellframe.h"
#include "highscoreswindow.h"
#include "markcolours.h"
#include "namefield.h"
#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/group.h"
#include "toolkit/label.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "winnerwindow.h"

#include "maker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QShortcut>

#include <memory>

using namespace Qt::StringLiterals;
using game::Mark;
using Phase = MainWindow::Phase;
using Happening = MainWindow::Happening;

namespace {

// What may happen in each phase of a game, the one place that says it. The menu's
// commands run only while no box or window stands over the game; the computer's answer
// may come under a window, and a new game may come from the opponent window's OK.
constexpr int kHappenings = 6;
constexpr struct {
    Phase phase;
    bool may[kHappenings]; // mark, computer's answer, take-back, hint, new game, window opens
} kPhaseRules[] = {
    {Phase::NamesEntry, {false, false, false, false, true, true}},
    {Phase::PersonToMove, {true, false, true, true, true, true}},
    {Phase::ComputerToMove, {false, true, true, false, true, true}},
    {Phase::EndWaiting, {false, false, false, false, true, false}},
    {Phase::Ending, {false, false, false, false, false, false}},
    {Phase::Over, {false, false, false, false, true, true}},
};
static_assert(int(Happening::WindowOpens) + 1 == kHappenings);
static_assert([] {
    for (int i = 0; i < int(std::size(kPhaseRules)); ++i)
        if (int(kPhaseRules[i].phase) != i)
            return false;
    return true;
}());

const QString kTimes = u"Times New Roman"_s;
constexpr QSize kClientSize{614, 433};
constexpr int kNameLength = 10;
const QColor kGreen{0, 128, 0};
const QColor kLinkHover{0, 0, 255};
const QColor kLinkRest{0, 0, 0};
// The computer's name, in its name field, its player line and its records.
const QString kComputerName = u"Počítač"_s;

constexpr tk::FontDesign kWindowFont{};
constexpr tk::FontDesign kHeading{"Times New Roman", 16, true};
constexpr tk::FontDesign kSymbol{"MS Sans Serif", 13, true};
constexpr tk::FontDesign kBoldTimes13{"Times New Roman", 13, true};

// What a screen reader says of a cell: its place, then what it holds.
QString cellName(int cell, std::optional<Mark> mark)
{
    return u"řádek %1, sloupec %2: %3"_s.arg(board::rowOf(cell))
        .arg(board::columnOf(cell))
        .arg(mark ? symbolOf(*mark) : u"prázdné"_s);
}

// What a reader hears of the computer's move or of a hint at a cell ("Počítač: řádek 3,
// sloupec 7"), and the Board's description while it stands.
QString cellAnnouncement(const QString &who, int cell)
{
    return u"%1: řádek %2, sloupec %3"_s.arg(who).arg(board::rowOf(cell)).arg(board::columnOf(cell));
}

const QString kHint = u"Rada"_s;

// The player line under "Hráči:", with the makers' joke titles.
QString playerLine(Mark mark, const QString &name)
{
    switch (game::titleOf(name)) {
    case game::Title::Super:
        return symbolOf(mark) + u"=Super a nej "_s + name;
    case game::Title::Brother:
        return symbolOf(mark) + u"=Ten nej nej "_s + name;
    case game::Title::None:
        break;
    }
    return symbolOf(mark) + u" = "_s + name;
}

// What the Winner window's picture says when clicked.
QString childOfFortuneText(game::ChildOfFortune child)
{
    return child == game::ChildOfFortune::Orv ? u"Orv - dítě štěstiny .."_s : u"ZeVRIKek - dítě štěstiny .."_s;
}

} // namespace

QIcon programIcon()
{
    QIcon icon;
    for (int size : {32, 48, 64, 128})
        icon.addFile(u":/assets/zenkolky-%1.png"_s.arg(size), QSize(size, size));
    return icon;
}

MainWindow::MainWindow(game::Game &game, ComputerLimits computerLimits)
    : tk::MainForm(u"Orv Software CZ  Zenkolky ver. 1.4"_s, kClientSize, TitleButtons::MinimiseAndClose)
    , game_(game)
    , computer_(new ComputerPlayer(computerLimits, this))
{
    setObjectName(u"mainWindow"_s);
    setFont(tk::font(kTimes, 11));
    buildLayout();
    buildMenu();
    installShortcuts();
    computer_->setStrength(opponent_.strength);
    connect(computer_, &ComputerPlayer::moveChosen, this, &MainWindow::takeComputerMove);
    connect(computer_, &ComputerPlayer::hintFound, this, &MainWindow::showHint);
    enableCommands();
}

MainWindow::~MainWindow()
{
    computer_->stop();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The search is stopped before anything else goes, and no answer comes after it.
    computer_->stop();
    tk::MainForm::closeEvent(event);
}

void MainWindow::buildLayout()
{
    QWidget *surface = client();
    const QFont cellFont = tk::font(kTimes, 21, true);
    // A reader walks the cells row by row, as one object.
    auto *boardArea = new tk::Group(surface, QRect(boardlayout::kOrigin, boardlayout::kOrigin, boardlayout::kExtent,
                                                   boardlayout::kExtent), u"Hrací plocha"_s);
    boardArea->setObjectName(u"board"_s);
    boardArea_ = boardArea;
    for (int n = 1; n <= board::kCells; ++n) {
        auto *panel = new tk::Panel(boardArea, QRect(boardlayout::cellLeft(n) - boardlayout::kOrigin,
                                                     boardlayout::cellTop(n) - boardlayout::kOrigin,
                                                     boardlayout::kCellExtent, boardlayout::kCellExtent));
        panel->setObjectName(u"cell"_s + QString::number(n));
        panel->setFont(cellFont);
        panel->setCaptionColour(Qt::black);
        panel->setEnabled(false);
        tk::setAccessibleName(panel, cellName(n, game_.at(n)));
        connect(panel, &tk::Panel::clicked, this, [this, n] { playCell(n); });
        cells_[static_cast<std::size_t>(n - 1)] = panel;
    }

    namesPanel_ = new tk::Bevel(surface, QRect(448, 54, 139, 105), QAccessible::Grouping);
    namesPanel_->setObjectName(u"namesPanel"_s);
    nameFieldO_ = new NameField(namesPanel_, QRect(64, 32, 65, 22), kNameLength);
    nameFieldO_->setObjectName(u"nameFieldO"_s);
    nameFieldX_ = new NameField(namesPanel_, QRect(64, 56, 65, 22), kNameLength);
    nameFieldX_->setObjectName(u"nameFieldX"_s);
    confirmNamesButton_ = new tk::Button(namesPanel_, QRect(48, 82, 41, 17), u"OK"_s);
    confirmNamesButton_->setObjectName(u"confirmNamesButton"_s);
    confirmNamesButton_->setFont(tk::font(kTimes, 11, true));
    setTabOrder(nameFieldO_, nameFieldX_);
    setTabOrder(nameFieldX_, confirmNamesButton_);
    connect(confirmNamesButton_, &QPushButton::clicked, this, &MainWindow::confirmNames);

    separator_ = new tk::Bevel(surface, QRect(424, 312, 185, 9), QAccessible::Separator);
    separator_->setObjectName(u"separator"_s);

    const QColor red = markColour(Mark::O);
    const QColor blue = markColour(Mark::X);
    const QString company = QString::fromUtf8(maker::kCompanyCredit);
    const QString author = QString::fromUtf8(maker::kAuthorCredit);
    const QString licence = QString::fromUtf8(maker::kLicenceWord);
    const QString address = QString::fromUtf8(maker::kWebAddress);
    struct Placed {
        tk::Label *MainWindow::*member;
        bool inNamesPanel;
        tk::LabelDesign design;
    };
    const Placed labels[] = {
        {&MainWindow::namesPrompt_, true, {"namesPrompt", {8, 8}, u"Zadejte svá jména:"_s, kBoldTimes13, {}}},
        {&MainWindow::nameMarkO_, true, {"nameMarkO", {40, 34}, u"O"_s, kSymbol, red}},
        {&MainWindow::nameMarkX_, true, {"nameMarkX", {41, 58}, u"X"_s, kSymbol, blue}},
        {&MainWindow::turnHeading_, false, {"turnHeading", {456, 168}, u"Na řadě je:"_s, kHeading, {}, false}},
        {&MainWindow::turnIndicator_, false, {"turnIndicator", {546, 171}, u"O"_s, kSymbol, red, false}},
        {&MainWindow::playersHeading_, false, {"playersHeading", {456, 192}, u"Hráči:"_s, kHeading, {}, false}},
        {&MainWindow::playerLineO_, false, {"playerLineO", {456, 216}, u"Player 1"_s, kHeading, red, false}},
        {&MainWindow::playerLineX_, false, {"playerLineX", {456, 240}, u"Player 2"_s, kHeading, blue, false}},
        {&MainWindow::countsHeading_, false, {"countsHeading", {456, 264}, u"Počet znaků:"_s, kHeading, {}, false}},
        {&MainWindow::counterCaptionO_, false, {"counterCaptionO", {552, 264}, u"O ="_s, kSymbol, red, false}},
        {&MainWindow::markCounterO_, false, {"markCounterO", {584, 264}, u"0"_s, kSymbol, {}, false}},
        {&MainWindow::counterCaptionX_, false, {"counterCaptionX", {554, 280}, u"X ="_s, kSymbol, blue, false}},
        {&MainWindow::markCounterX_, false, {"markCounterX", {584, 280}, u"0"_s, kSymbol, {}, false}},
        {&MainWindow::companyCredit_, false, {"companyCredit", {445, 336}, company, kWindowFont, {}}},
        {&MainWindow::authorCredit_, false, {"authorCredit", {449, 352}, author, kWindowFont, {}}},
        {&MainWindow::licenceWord_, false, {"licenceWord", {480, 376}, licence, kBoldTimes13, kGreen}},
        {&MainWindow::webLink_, false, {"webLink", {447, 400}, address, kWindowFont, {}}},
    };
    for (const Placed &placed : labels)
        this->*placed.member = new tk::Label(placed.inNamesPanel ? static_cast<QWidget *>(namesPanel_) : surface,
                                             placed.design);

    // Over the Board and its cells, a sibling of the Board so a reader's walk of the
    // cells stays a hundred long.
    lastComputerMark_ = new CellFrame(surface, u"lastComputerMark"_s, CellFrame::Line::Solid);
    hintFrame_ = new CellFrame(surface, u"hintFrame"_s, CellFrame::Line::Dashed);

    webLink_->makeLink(client(), kLinkHover, kLinkRest);
    connect(webLink_, &tk::Label::clicked, this, &MainWindow::openWebSite);

    // The marks beside the fields say whose they are only to the eye.
    tk::setAccessibleName(namesPanel_, namesPrompt_->caption());
    tk::setAccessibleName(nameFieldO_, u"Jméno hráče O"_s);
    tk::setAccessibleName(nameFieldX_, u"Jméno hráče X"_s);
    showTurn();
    for (Mark mark : {Mark::O, Mark::X})
        showCount(mark);

    nameFieldO_->setFocus();
}

void MainWindow::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(u"menuBar"_s);
    QMenu *fileMenu = bar->addMenu(u"&Soubor"_s);
    fileMenu->setObjectName(u"fileMenu"_s);
    const struct {
        QWidget *holder;
        const char *name;
        QString text;
        void (MainWindow::*command)();
    } commands[] = {
        {fileMenu, "newGameAction", u"&Nová hra"_s, &MainWindow::newGame},
        {fileMenu, "computerGameAction", u"Hra proti &počítači…"_s, &MainWindow::chooseOpponent},
        {fileMenu, "takeBackAction", u"&Vrátit tah"_s, &MainWindow::takeBack},
        {fileMenu, "hintAction", u"&Rada"_s, &MainWindow::askForHint},
        {fileMenu, "quitAction", u"&Zavřít"_s, &MainWindow::quit},
        {bar, "highScoresAction", u"&High Scores"_s, &MainWindow::showHighScores},
        {bar, "aboutAction", u"About ..."_s, &MainWindow::showAbout},
    };
    for (const auto &command : commands) {
        auto *action = new QAction(command.text, command.holder);
        action->setObjectName(QLatin1String(command.name));
        command.holder->addAction(action);
        // Queued: a screen reader's press triggers the action inside its call, which would
        // wait for any window the command opens. And a reader reaches the menu even under
        // a box or modal window, where a mouse cannot: the command is refused there.
        connect(
            action, &QAction::triggered, this,
            [this, run = command.command] {
                if (!QApplication::activeModalWidget())
                    (this->*run)();
            },
            Qt::QueuedConnection);
    }
    takeBackAction_ = findChild<QAction *>(u"takeBackAction"_s);
    hintAction_ = findChild<QAction *>(u"hintAction"_s);
}

void MainWindow::installShortcuts()
{
    // The keys players expect from other games. They stay off the menus, which show only
    // their captions, and trigger the menu's own command. Qt offers a window's shortcuts
    // only while it takes input, so they work exactly when the player could choose the
    // command: never while a box or window stands over the game.
    const struct {
        const char *action;
        QList<QKeySequence> keys;
    } shortcuts[] = {
        {"newGameAction", {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::Key_F2)}},
        {"quitAction", {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {"takeBackAction", {QKeySequence(Qt::CTRL | Qt::Key_Z)}},
        {"hintAction", {QKeySequence(Qt::CTRL | Qt::Key_H)}},
    };
    for (const auto &shortcut : shortcuts) {
        QAction *action = findChild<QAction *>(QLatin1String(shortcut.action));
        auto *keys = new QShortcut(this);
        keys->setKeys(shortcut.keys);
        connect(keys, &QShortcut::activated, action, &QAction::trigger);
    }
}

NameField *MainWindow::nameField(Mark mark) const
{
    return mark == Mark::O ? nameFieldO_ : nameFieldX_;
}

tk::Label *MainWindow::markCounter(Mark mark) const
{
    return mark == Mark::O ? markCounterO_ : markCounterX_;
}

void MainWindow::setBoardEnabled(bool enabled)
{
    for (tk::Panel *panel : cells_)
        panel->setEnabled(enabled);
}

void MainWindow::showTurn()
{
    const Mark next = game_.toMove();
    turnIndicator_->setCaption(symbolOf(next));
    turnIndicator_->setColour(markColour(next));
    // The mark alone, out of its place under the heading, would tell a listener nothing.
    tk::setAccessibleName(turnIndicator_, turnHeading_->caption() + u' ' + symbolOf(next));
}

void MainWindow::showCount(Mark mark)
{
    const QString count = QString::number(game_.marksPlaced(mark));
    markCounter(mark)->setCaption(count);
    tk::setAccessibleName(markCounter(mark), u"Počet znaků %1: %2"_s.arg(symbolOf(mark), count));
}

void MainWindow::showCell(int number)
{
    tk::Panel *panel = cell(number);
    const std::optional<Mark> mark = game_.at(number);
    panel->setCaption(mark ? symbolOf(*mark) : QString());
    if (mark)
        panel->setCaptionColour(markColour(*mark));
    tk::setAccessibleName(panel, cellName(number, mark));
}

void MainWindow::showStatus(bool shown)
{
    for (tk::Label *label : {playerLineO_, playerLineX_, turnHeading_, turnIndicator_, playersHeading_,
                             markCounterO_, markCounterX_, countsHeading_, counterCaptionO_, counterCaptionX_})
        label->setVisible(shown);
}

void MainWindow::quit()
{
    close();
}

void MainWindow::newGame()
{
    // Stopped first, without waiting for the search: no answer of it can land on the new
    // Board, and the next game draws a fresh seed.
    computer_->forget();
    waitingEnd_.reset();
    game_.newGame(opponent_.computer ? std::optional(opponent_.computerMark) : std::nullopt);
    hintFrame_->hide();
    frameComputersMark();
    showTurn();
    showStatus(false);
    playerLineO_->setCaption(u"O Hráč 1"_s);
    playerLineX_->setCaption(u"X Hráč 2"_s);
    for (Mark mark : {Mark::O, Mark::X})
        showCount(mark);
    for (int n = 1; n <= board::kCells; ++n)
        showCell(n);
    showNamesEntry();
    namesPanel_->show();
    // The names come first, typed where the player's name goes.
    if (!namesPanel_->isAncestorOf(focusWidget()))
        nameField(game_.computerMark() == Mark::O ? Mark::X : Mark::O)->setFocus();
    setBoardEnabled(false);
    enableCommands();
}

void MainWindow::showNamesEntry()
{
    const std::optional<Mark> computer = game_.computerMark();
    if (computer) {
        NameField *playerField = nameField(opponentOf(*computer));
        NameField *computerField = nameField(*computer);
        // A player whose mark changed takes the name typed for the old one along.
        if (playerField->isReadOnly()) {
            playerField->setText(computerField->text());
            playerField->setReadOnly(false);
        }
        computerField->setText(kComputerName);
        playerField->setFocus();
    }
    for (Mark mark : {Mark::O, Mark::X}) {
        NameField *field = nameField(mark);
        const bool computers = computer == mark;
        // A field the computer no longer holds is the player's again, empty.
        if (!computers && field->isReadOnly())
            field->clear();
        field->setReadOnly(computers);
        field->setFocusPolicy(computers ? Qt::NoFocus : Qt::StrongFocus);
    }
}

void MainWindow::chooseOpponent()
{
    auto window = std::make_unique<OpponentWindow>(this, opponent_);
    std::optional<OpponentChoice> chosen;
    connect(window.get(), &OpponentWindow::chosen, this, [this, &chosen](const OpponentChoice &choice) {
        // The search stops at OK, before the window has even gone.
        computer_->stop();
        chosen = choice;
    });
    if (tk::showModal(std::move(window)) != tk::ModalEnd::Closed)
        return;
    if (!chosen) {
        finishWaitingGame();
        return;
    }
    opponent_ = *chosen;
    computer_->setStrength(opponent_.strength);
    newGame();
}

void MainWindow::takeBack()
{
    if (!mayHappen(Happening::TakeBack))
        return;
    // The computer's search for an answer, or a hint's, ends with the mark it was for.
    computer_->stop();
    for (int number : game_.takeBack())
        showCell(number);
    showTurn();
    for (Mark mark : {Mark::O, Mark::X})
        showCount(mark);
    hintFrame_->hide();
    frameComputersMark();
    enableCommands();
}

Phase MainWindow::phase() const
{
    if (ending_)
        return Phase::Ending;
    if (waitingEnd_ && waitingEnd_->gameNumber == game_.gameNumber())
        return Phase::EndWaiting;
    switch (game_.phase()) {
    case game::Phase::NamesEntry:
        return Phase::NamesEntry;
    case game::Phase::Playing:
        return game_.computerToMove() ? Phase::ComputerToMove : Phase::PersonToMove;
    case game::Phase::Won:
    case game::Phase::Drawn:
        break;
    }
    return Phase::Over;
}

bool MainWindow::mayHappen(Happening what) const
{
    if (!kPhaseRules[int(phase())].may[int(what)])
        return false;
    switch (what) {
    case Happening::TakeBack:
        return game_.canTakeBack();
    case Happening::Hint:
        return game_.computerMark().has_value();
    default:
        return true;
    }
}

void MainWindow::askForHint()
{
    if (mayHappen(Happening::Hint))
        computer_->hint(game_);
}

void MainWindow::showHint(int gameNumber, int number)
{
    // Whatever ended the player's turn also stopped the search; this guards the rest.
    if (gameNumber != game_.gameNumber() || !mayHappen(Happening::Hint) || game_.at(number))
        return;
    hintFrame_->showOver(cell(number)->geometry().translated(boardArea_->pos()), markColour(game_.toMove()),
                         cellAnnouncement(kHint, number));
    showBoardDescription();
    Q_EMIT hintShown(number);
}

void MainWindow::hideHint()
{
    if (hintFrame_->isHidden())
        return;
    hintFrame_->hide();
    showBoardDescription();
}

void MainWindow::enableCommands()
{
    takeBackAction_->setEnabled(mayHappen(Happening::TakeBack));
    hintAction_->setEnabled(mayHappen(Happening::Hint));
}

void MainWindow::confirmNames()
{
    // The computer's field is read-only to the keyboard, not to a screen reader's text
    // interface: its name is the program's, never what the field was made to hold.
    const auto nameOf = [this](Mark mark) {
        return game_.computerMark() == mark ? kComputerName : nameField(mark)->text();
    };
    switch (game_.confirmNames(nameOf(Mark::O), nameOf(Mark::X))) {
    case game::NamesVerdict::NameMissing:
        tk::showError(this, u"Musíte zadat svá jména"_s);
        return;
    case game::NamesVerdict::NotAsked:
        return;
    case game::NamesVerdict::Accepted:
        break;
    }
    // The keys belong to the game now, however OK was pressed: a reader's press leaves
    // the focus in a name field, which would keep Ctrl+Z and the letters typed in play.
    boardArea_->setFocus();
    namesPanel_->hide();
    playerLineO_->setCaption(playerLine(Mark::O, game_.name(Mark::O)));
    playerLineX_->setCaption(playerLine(Mark::X, game_.name(Mark::X)));
    showStatus(true);
    setBoardEnabled(true);
    // The computer as O moves at once.
    letComputerMove();
    enableCommands();
}

void MainWindow::playCell(int number)
{
    if (mayHappen(Happening::Mark))
        placeMark(number, game::Player::Person);
}

void MainWindow::placeMark(int number, game::Player by)
{
    const game::Move move = game_.place(number, by);
    if (move.outcome == game::Move::Outcome::Ignored)
        return;
    const bool computers = by == game::Player::Computer;
    // The player's own mark ends the search for a hint, and the hint with it.
    if (!computers && computer_->hinting())
        computer_->stop();
    showCell(number);
    showTurn();
    showCount(move.mover);
    if (computers)
        frameComputersMark();
    else
        lastComputerMark_->hide();
    hideHint();
    enableCommands();

    if (move.outcome == game::Move::Outcome::Placed) {
        letComputerMove();
    } else if (QApplication::activeModalWidget()) {
        // Only the computer's answer can arrive under a window: its box waits for that
        // window to go (the end waiting), as a player's move would only have come once it had.
        waitingEnd_ = WaitingEnd{move, game_.gameNumber()};
    } else {
        finishGame(move);
    }
    if (computers)
        Q_EMIT computerMoved(number);
}

void MainWindow::finishGame(game::Move move)
{
    // A box runs the event loop; should a new game have started under it, the Board is
    // that game's and this move has nothing more to do.
    const int gameNumber = game_.gameNumber();
    const QScopedValueRollback ending(ending_, true);
    switch (move.outcome) {
    case game::Move::Outcome::Won: {
        // The board stays open under the announcement, as the player last saw it.
        const tk::ModalEnd announced = tk::showMessage(this, u"Výtězem je: "_s + game_.name(move.mover));
        if (game_.gameNumber() != gameNumber)
            return;
        setBoardEnabled(false);
        // A program told to quit during the announcement opens nothing more.
        if (announced == tk::ModalEnd::Closed && game_.winnerWindowOpens())
            showModalWindow(std::make_unique<WinnerWindow>(this, childOfFortuneText(game_.childOfFortune())));
        break;
    }
    case game::Move::Outcome::Drawn:
        tk::showMessage(this, u"Remíza"_s);
        if (game_.gameNumber() != gameNumber)
            return;
        setBoardEnabled(false);
        break;
    case game::Move::Outcome::Placed:
    case game::Move::Outcome::Ignored:
        break;
    }
}

void MainWindow::showModalWindow(std::unique_ptr<tk::Form> window)
{
    if (tk::showModal(std::move(window)) == tk::ModalEnd::Closed)
        finishWaitingGame();
}

void MainWindow::finishWaitingGame()
{
    if (!waitingEnd_ || QApplication::activeModalWidget())
        return;
    const WaitingEnd waiting = *std::exchange(waitingEnd_, std::nullopt);
    if (waiting.gameNumber == game_.gameNumber())
        finishGame(waiting.move);
}

void MainWindow::frameComputersMark()
{
    const std::optional<int> last = game_.lastMove();
    const std::optional<Mark> computer = game_.computerMark();
    if (!last || !computer || game_.at(*last) != computer) {
        lastComputerMark_->hide();
        lastComputerMark_->setAccessibleName(QString());
    } else {
        lastComputerMark_->showOver(cell(*last)->geometry().translated(boardArea_->pos()), markColour(*computer),
                                    cellAnnouncement(kComputerName, *last));
    }
    showBoardDescription();
}

void MainWindow::showBoardDescription()
{
    // The hint while it stands, else the computer's latest move: its frame keeps the move's
    // name after the player's next mark has hidden it.
    boardArea_->setAccessibleDescription((hintFrame_->isHidden() ? lastComputerMark_ : hintFrame_)->accessibleName());
}

void MainWindow::letComputerMove()
{
    if (game_.computerToMove())
        computer_->think(game_);
}

void MainWindow::takeComputerMove(int gameNumber, int cell)
{
    if (gameNumber == game_.gameNumber() && mayHappen(Happening::ComputersAnswer))
        placeMark(cell, game::Player::Computer);
}

void MainWindow::openWebSite()
{
    openWebAddress(QString::fromUtf8(maker::kWebAddress));
}

void MainWindow::showAbout()
{
    showModalWindow(std::make_unique<AboutWindow>(this));
}

void MainWindow::showHighScores()
{
    showModalWindow(std::make_unique<HighScoresWindow>(this, game_.record(Mark::O), game_.record(Mark::X)));
}
