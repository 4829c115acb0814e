// mainwindow.cpp: the main window: the Board, the names panel, the status lines and the menu, showing the match.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"

#include "aboutwindow.h"
#include "boardview.h"
#include "highscoreswindow.h"
#include "namespanel.h"
#include "opponentwindow.h"
#include "readernotice.h"
#include "recordmessages.h"
#include "statuslines.h"
#include "toolkit/application.h"
#include "toolkit/group.h"
#include "toolkit/label.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "winnerwindow.h"
#include "markcolours.h"
#include "words.h"

#include "maker.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStandardPaths>

using namespace Qt::StringLiterals;
using game::Mark;
using Happening = game::Match::Happening;
using StepTo = game::Match::StepTo;

namespace {

constexpr QSize kClientSize{614, 433};

QString winnerText(const QString &name)
{
    return u"Výtězem je: "_s + name;
}

tk::FileChoice recordChoice(tk::FileChoice::Purpose purpose, const QString &folder)
{
    const bool save = purpose == tk::FileChoice::Purpose::Save;
    return {purpose, save ? u"Uložit hru"_s : u"Otevřít hru"_s, folder, QString(),
            {u"Záznamy her (*.psq)"_s, u"Všechny soubory (*)"_s}, u"psq"_s};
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

game::OpponentChoice defaultOpponent()
{
    return {.computer = false, .computerMark = Mark::X, .strength = static_cast<int>(engine::Strength::Advanced)};
}

MainWindow::MainWindow(game::Match &match, ComputerLimits computerLimits)
    : tk::MainForm(words::mainWindowTitle(), kClientSize, TitleButtons::MinimiseAndClose)
    , match_(match)
    , computer_(new ComputerPlayer(computerLimits, this))
{
    setObjectName(u"mainWindow"_s);
    setFont(tk::font(u"Times New Roman"_s, 11));
    buildLayout();
    buildMenu();
    installShortcuts();
    connect(computer_, &ComputerPlayer::answered, this, &MainWindow::takeAnswer);
    match_.setComputer(computer_);
    showMatch();
}

MainWindow::~MainWindow()
{
    match_.setComputer(nullptr);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The search is stopped before anything else goes, and no answer is waited for.
    match_.setComputer(nullptr);
    tk::MainForm::closeEvent(event);
}

void MainWindow::buildLayout()
{
    QWidget *surface = client();
    board_ = new BoardView(surface);
    connect(board_, &BoardView::cellClicked, this, &MainWindow::playCell);
    namesPanel_ = new NamesPanel(surface);
    connect(namesPanel_, &NamesPanel::confirmed, this, &MainWindow::confirmNames);
    auto *separator = new tk::Bevel(surface, QRect(424, 312, 185, 9), QAccessible::Separator);
    separator->setObjectName(u"separator"_s);
    statusLines_ = new StatusLines(surface);

    constexpr tk::FontDesign kBoldTimes13{"Times New Roman", 13, true};
    const tk::LabelDesign credits[] = {
        {"companyCredit", {445, 336}, QString::fromUtf8(maker::kCompanyCredit), {}, {}},
        {"authorCredit", {449, 352}, QString::fromUtf8(maker::kAuthorCredit), {}, {}},
        {"licenceWord", {480, 376}, QString::fromUtf8(maker::kLicenceWord), kBoldTimes13, words::kGreen},
        {"webLink", {447, 400}, QString::fromUtf8(maker::kWebAddress), {}, {}},
    };
    tk::Label *webLink = nullptr;
    for (const tk::LabelDesign &design : credits)
        webLink = new tk::Label(surface, design);
    webLink->makeLink(client(), words::kLinkHover, words::kLinkRest);
    connect(webLink, &tk::Label::clicked, this, &MainWindow::openWebSite);
    notice_ = new ReaderNotice(surface);
    statusLines_->show(game());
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
        {fileMenu, "saveGameAction", u"&Uložit hru…"_s, &MainWindow::saveGame},
        {fileMenu, "openGameAction", u"&Otevřít hru…"_s, &MainWindow::openGame},
        {fileMenu, "takeBackAction", u"&Vrátit tah"_s, &MainWindow::takeBack},
        {fileMenu, "hintAction", u"&Rada"_s, &MainWindow::askForHint},
        {fileMenu, "quitAction", u"&Zavřít"_s, &MainWindow::quit},
        {bar, "highScoresAction", u"&High Scores"_s, &MainWindow::showHighScores},
        {bar, "aboutAction", words::about(), &MainWindow::showAbout},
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
    saveAction_ = findChild<QAction *>(u"saveGameAction"_s);
    openAction_ = findChild<QAction *>(u"openGameAction"_s);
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
        {"saveGameAction", {QKeySequence(Qt::CTRL | Qt::Key_S)}},
        {"openGameAction", {QKeySequence(Qt::CTRL | Qt::Key_O)}},
    };
    for (const auto &shortcut : shortcuts) {
        QAction *action = findChild<QAction *>(QLatin1String(shortcut.action));
        auto *keys = new QShortcut(this);
        keys->setKeys(shortcut.keys);
        connect(keys, &QShortcut::activated, action, &QAction::trigger);
    }
    // Stepping through a game has no menu command. The keys are on only while the match
    // allows a step, so they reach the window's controls at every other time.
    const struct {
        QKeySequence key;
        StepTo to;
    } steps[] = {
        {QKeySequence(Qt::Key_PageUp), StepTo::Back},
        {QKeySequence(Qt::Key_PageDown), StepTo::Forward},
        {QKeySequence(Qt::CTRL | Qt::Key_Home), StepTo::Start},
        {QKeySequence(Qt::CTRL | Qt::Key_End), StepTo::End},
    };
    for (const auto &step : steps) {
        auto *keys = new QShortcut(step.key, this);
        keys->setObjectName(u"step:"_s + step.key.toString());
        connect(keys, &QShortcut::activated, this, [this, to = step.to] { stepTo(to); });
        stepKeys_.push_back(keys);
    }
}

tk::Panel *MainWindow::cell(int number) const
{
    return board_->cell(number);
}

void MainWindow::showMatch()
{
    board_->show(match_);
    showStatus();
}

void MainWindow::showStatus()
{
    statusLines_->show(game());
    takeBackAction_->setEnabled(match_.allows(Happening::TakeBack));
    hintAction_->setEnabled(match_.allows(Happening::Hint));
    saveAction_->setEnabled(match_.allows(Happening::Save));
    openAction_->setEnabled(match_.allows(Happening::Open));
    const bool stepping = match_.allows(Happening::Step);
    for (QShortcut *keys : stepKeys_)
        keys->setEnabled(stepping);
}

void MainWindow::quit()
{
    close();
}

void MainWindow::newGame()
{
    if (!match_.newGame())
        return;
    notice_->hide();
    statusLines_->setShown(false);
    statusLines_->showPlaceholders();
    showMatch();
    namesPanel_->showNamesEntry(match_);
}

void MainWindow::chooseOpponent()
{
    auto window = std::make_unique<OpponentWindow>(this, match_.opponent());
    bool chosen = false;
    connect(window.get(), &OpponentWindow::chosen, this, [this, &chosen](const game::OpponentChoice &choice) {
        // The new game starts at OK, before the window has even gone: no answer of the
        // computer's searched meanwhile lands on the Board.
        chosen = match_.chooseOpponent(choice);
    });
    if (tk::showModal(std::move(window)) != tk::ModalEnd::Closed)
        return;
    if (!chosen) {
        showEndIfDue();
        return;
    }
    notice_->hide();
    statusLines_->setShown(false);
    statusLines_->showPlaceholders();
    showMatch();
    namesPanel_->showNamesEntry(match_);
}

void MainWindow::takeBack()
{
    const std::vector<int> cleared = match_.takeBack();
    if (cleared.empty())
        return;
    board_->showTakenBack(match_);
    showStatus();
    notice_->tell(takenBackText(match_, cleared));
}

void MainWindow::askForHint()
{
    match_.askForHint();
}

void MainWindow::confirmNames()
{
    switch (match_.confirmNames(namesPanel_->name(match_, Mark::O), namesPanel_->name(match_, Mark::X))) {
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
    board_->area()->setFocus();
    namesPanel_->hide();
    statusLines_->showNames(game());
    statusLines_->setShown(true);
    showMatch();
}

void MainWindow::playCell(int number)
{
    if (match_.place(number).outcome == game::Move::Outcome::Ignored)
        return;
    showMatch();
    showEndIfDue();
}

void MainWindow::takeAnswer(std::uint64_t ticket, int cell)
{
    switch (match_.answer(ticket, cell)) {
    case game::Match::Answer::Dropped:
        return;
    case game::Match::Answer::Moved:
        showMatch();
        showEndIfDue();
        Q_EMIT computerMoved(cell);
        return;
    case game::Match::Answer::HintShown:
        showMatch();
        Q_EMIT hintShown(cell);
        return;
    }
}

void MainWindow::showEndIfDue()
{
    // Only the computer's mark can end a game under a window: its end waits for that
    // window to go, as a player's move would only have come once it had.
    if (QApplication::activeModalWidget())
        return;
    const std::optional<game::Match::End> end = match_.showEnd();
    if (!end)
        return;
    // The Board stays open under the announcement, as the player last saw it.
    const bool won = end->outcome == game::Move::Outcome::Won;
    const tk::ModalEnd announced = tk::showMessage(this, won ? winnerText(game().name(end->mover)) : u"Remíza"_s);
    match_.endAnnounced();
    showMatch();
    // A program told to quit during the announcement opens nothing more.
    if (announced == tk::ModalEnd::Closed && end->winnerWindowOpens)
        tk::showModal(std::make_unique<WinnerWindow>(this, childOfFortuneText(game().childOfFortune())));
    match_.endShown();
    showMatch();
}

void MainWindow::showModalWindow(std::unique_ptr<tk::Form> window)
{
    if (tk::showModal(std::move(window)) == tk::ModalEnd::Closed)
        showEndIfDue();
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
    showModalWindow(std::make_unique<HighScoresWindow>(this, game().record(Mark::O), game().record(Mark::X)));
}

QString MainWindow::recordFolder() const
{
    return lastFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : lastFolder_;
}

void MainWindow::saveGame()
{
    if (!match_.allows(Happening::Save))
        return;
    tk::FileChoice choice = recordChoice(tk::FileChoice::Purpose::Save, recordFolder());
    choice.fileName = game::defaultRecordFileName(QDateTime::currentDateTime(), game().name(Mark::O),
                                                  game().name(Mark::X));
    const tk::ChosenFile chosen = tk::chooseFile(this, choice);
    if (chosen.end != tk::ModalEnd::Closed)
        return;
    if (!chosen.path.isEmpty()) {
        lastFolder_ = QFileInfo(chosen.path).absolutePath();
        // The game as it stands now: the computer may have moved while the dialog was up.
        if (const std::optional<game::GameRecord> record = match_.recordToSave()) {
            const game::WriteResult written = game::writeRecordFile(chosen.path, *record);
            if (written != game::WriteResult::Written
                && tk::showError(this, recordMessage(written)) != tk::ModalEnd::Closed)
                return;
        }
    }
    showEndIfDue();
}

void MainWindow::openGame()
{
    if (!match_.allows(Happening::Open))
        return;
    // A game with no mark has nothing to lose.
    if (!match_.marks().empty()) {
        switch (tk::askQuestion(this, u"Opustit hru na hrací ploše?"_s)) {
        case tk::Reply::Yes:
            break;
        case tk::Reply::No:
            showEndIfDue();
            return;
        case tk::Reply::Abandoned:
            return;
        }
    }
    const tk::ChosenFile chosen = tk::chooseFile(this, recordChoice(tk::FileChoice::Purpose::Open, recordFolder()));
    if (chosen.end != tk::ModalEnd::Closed)
        return;
    if (chosen.path.isEmpty()) {
        showEndIfDue();
        return;
    }
    lastFolder_ = QFileInfo(chosen.path).absolutePath();
    const game::RecordReading reading = game::readRecordFile(chosen.path);
    if (reading.problem) {
        if (tk::showError(this, recordMessage(*reading.problem)) == tk::ModalEnd::Closed)
            showEndIfDue();
        return;
    }
    if (!match_.openRecord(reading.record)) {
        showEndIfDue();
        return;
    }
    // Shown as a game whose names were just confirmed, at its last mark.
    namesPanel_->hide();
    statusLines_->showNames(game());
    statusLines_->setShown(true);
    showMatch();
    board_->area()->setFocus();
    if (game().winner())
        notice_->tell(winnerText(game().name(*game().winner())));
    else if (game().phase() == game::Phase::Drawn)
        notice_->tell(u"Remíza"_s);
    else
        notice_->tell(stepText());
    if (reading.namesAdjusted)
        tk::showMessage(this, adjustedNamesMessage());
}

QString MainWindow::stepText() const
{
    const int reached = match_.marksReached();
    const QString of = u"Tah %1 z %2: "_s.arg(reached).arg(match_.marks().size());
    if (reached == 0)
        return of + u"prázdná hrací plocha"_s;
    // Marks alternate from O.
    const Mark mover = reached % 2 == 1 ? Mark::O : Mark::X;
    return of + symbolOf(mover) + u", "_s + words::cellPlace(*game().lastMove());
}

void MainWindow::stepTo(StepTo to)
{
    if (!match_.step(to))
        return;
    showMatch();
    notice_->tell(stepText());
}
