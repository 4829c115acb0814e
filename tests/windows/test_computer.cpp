// test_computer.cpp: one player against the computer: choosing it, its moves, stopping it, the framed mark, the end of a game, what a reader hears.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "boardlayout.h"
#include "computerplayer.h"
#include "mainwindow.h"
#include "markcolours.h"
#include "toolkit/label.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

// Offscreen, Qt sends no accessibility event until the platform says a reader is there.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using engine::Strength;
using game::Mark;

namespace {

// A node limit and no clock: the same moves on every machine, each in a few milliseconds.
constexpr ComputerLimits kSteady{20'000, 1, 0ms};
// A search far longer than any test waits for: only a stop ends it.
constexpr ComputerLimits kEndless{std::uint64_t{1} << 40, 1, 0ms};

const QString kComputer = u"Počítač"_s;

// One accessibility event as it was when it was sent. Name and role are copied at once, since the
// object may be called something else by the time a test looks. The QPointer turns null if the
// object is destroyed, so an old entry cannot match a new object at the same address.
struct Heard {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name;
    QAccessible::Role role;
};

// The handler that Qt calls is a plain function with no place for a test's own data, so the events
// are gathered in one list shared by the tests. init() empties it before each test, and tests
// empty it again just before the step they listen to.
QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // An object may have no accessible interface; its event is still recorded, with an empty name
    // and NoRole, so that the order and number of events stay true.
    heard().append({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                    iface ? iface->role() : QAccessible::NoRole});
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QLineEdit *nameField(const MainWindow &form, Mark mark)
{
    return form.findChild<QLineEdit *>(mark == Mark::O ? u"nameFieldO"_s : u"nameFieldX"_s);
}

QWidget *frame(const MainWindow &form)
{
    return form.findChild<QWidget *>(u"lastComputerMark"_s);
}

// The opponent window on screen, while an observer holds it open.
QWidget *opponentWindow()
{
    return QApplication::activeModalWidget() && QApplication::activeModalWidget()->objectName() == u"opponentWindow"_s
        ? QApplication::activeModalWidget()
        : nullptr;
}

QRadioButton *radio(QWidget *window, const char *name)
{
    return window->findChild<QRadioButton *>(QLatin1String(name));
}

// Types the player's name into the one field the player has and presses OK.
void enterPlayerName(MainWindow &form, const QString &name)
{
    // Needs a game against the computer: computerMark() is dereferenced, and it is empty in a game
    // of two. The player's field is the one of the other mark, so with the computer as X the name
    // goes into nameFieldO.
    QLineEdit *field = nameField(form, opponentOf(*form.game().computerMark()));
    // The field may still hold the player's name from the game before, and typing would add to it.
    field->clear();
    testing::typeText(field, name);
    QTest::mouseClick(form.findChild<QPushButton *>(u"confirmNamesButton"_s), Qt::LeftButton);
}

// A main window where the player has just started a game against the computer.
std::unique_ptr<MainWindow> startGameAgainstComputer(testing::ModalRecorder &boxes, ComputerLimits limits,
                                                     Mark computerMark, Strength strength,
                                                     const QString &player = u"Eva"_s)
{
    // The order matters: choosing the opponent starts a new names entry, and confirming the name
    // starts the game. With the computer as O its search is on from that moment, so a test that
    // must see the opening move has to connect its spy before the event loop runs again.
    auto form = testing::startMainWindow(limits);
    testing::chooseComputer(boxes, *form, computerMark, strength);
    enterPlayerName(*form, player);
    return form;
}

int marksOnBoard(const MainWindow &form)
{
    return form.game().marksPlaced(Mark::O) + form.game().marksPlaced(Mark::X);
}

// Waits until the computer has made its move number count of this test.
bool waitForComputerMoves(const QSignalSpy &moves, qsizetype count)
{
    // Runs the event loop while waiting, which the computer's answer needs to be delivered. The
    // count is the total since the spy was made or cleared, not the number still to come, and ten
    // seconds without it give false.
    return QTest::qWaitFor([&moves, count] { return moves.size() >= count; }, 10'000);
}

// Plays the game out: the player's moves come from the given choice, the computer's
// from its own search. Answers false if the computer fell silent.
bool playOut(MainWindow &form, const std::function<int(const game::Game &)> &playerMove)
{
    // A spy of its own, so moves made before the call do not count. The loop can be entered with
    // either side to move.
    QSignalSpy computerMoves(&form, &MainWindow::computerMoved);
    while (form.game().inPlay()) {
        if (form.game().computerToMove()) {
            // While the computer is to move, its answer has not landed yet, so exactly one more
            // signal is due whatever the spy has counted so far. After it the loop asks again
            // whether the game is still on, as that answer may have won.
            if (!waitForComputerMoves(computerMoves, computerMoves.size() + 1))
                return false;
            continue;
        }
        testing::clickCell(form, playerMove(form.game()));
    }
    return true;
}

// A player who never answers a threat: the first empty cell of a scattered list.
int carelessMove(const game::Game &game)
{
    // The list begins with the four corners, 1, 10, 91 and 100, and goes on with cells spread
    // along the edges, so the player builds no early row of five. A cell taken by either side is
    // passed over.
    for (int cell : {1, 10, 91, 100, 3, 8, 93, 98, 21, 30, 71, 80, 6, 96, 41, 50, 61, 70})
        if (!game.at(cell))
            return cell;
    // With the list used up, the first empty cell in board order is taken. A full Board gives 0,
    // which is no cell number, as cells run from 1 to kCells.
    for (int cell = 1; cell <= board::kCells; ++cell)
        if (!game.at(cell))
            return cell;
    return 0;
}

// A player who plays as the strongest engine does with a wide node limit.
int masterlyMove(engine::Engine &engine, const game::Game &game)
{
    // Copies the position as it stands into a request of the same kind the match makes. Cells are
    // numbered from 1 on the Board, so board::indexOf turns each into its place in the array.
    game::ComputerRequest asked;
    for (int cell = 1; cell <= board::kCells; ++cell)
        asked.cells[std::size_t(board::indexOf(cell))] = game.at(cell);
    asked.toMove = game.toMove();
    // Strength and node limit are set after requestFor, so that these values are the ones that
    // hold. The limit is ten times that of kSteady, which gives the player the upper hand over a
    // Beginner.
    engine::Request request = requestFor(asked);
    request.strength = Strength::Master;
    request.maxNodes = 200'000;
    // The engine counts cells from 0 and the Board from 1, so the engine's 44 is cell 45.
    return engine.play(request).cell + 1;
}

QString moveAnnouncement(int cell, const QString &who = u"Počítač"_s)
{
    // Ten cells to a row, numbered from 1: for cell 45, 44 / 10 + 1 gives row 5 and 44 % 10 + 1
    // column 5. Without taking 1 off first, cell 50 would land in row 6 instead of row 5, column
    // 10.
    return u"%1: řádek %2, sloupec %3"_s.arg(who).arg((cell - 1) / 10 + 1).arg((cell - 1) % 10 + 1);
}

QAction *command(const MainWindow &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

// A key pressed where the player's focus is, and the command it brings run.
void press(MainWindow &form, const char *key)
{
    // The key goes to the focused widget only if that is inside this window, and otherwise to the
    // window itself, so a shortcut works even when nothing in it has the focus.
    QWidget *focus = QApplication::focusWidget();
    QTest::keySequence(focus && focus->window() == &form ? focus : &form, QKeySequence(QLatin1String(key)));
    QVERIFY(testing::settle(&form));
}

QWidget *hintFrame(const MainWindow &form)
{
    return form.findChild<QWidget *>(u"hintFrame"_s);
}

QString counters(const MainWindow &form)
{
    // Both counters in one string, O first: "2/1" is two O and one X.
    return form.findChild<tk::Label *>(u"markCounterO"_s)->caption() + u'/'
        + form.findChild<tk::Label *>(u"markCounterX"_s)->caption();
}

// The player's moves of a game played the same way twice: the first empty cell of a fixed list.
int fixedMove(const game::Game &game)
{
    // These cells all lie on the diagonal from 1 to 100 and grow outwards from 45, at row 5,
    // column 5. Unlike carelessMove, this player builds a row, which gives the computer something
    // to answer. Where the list runs out, carelessMove takes over.
    for (int cell : {45, 56, 34, 67, 23, 78, 12, 89, 1, 100})
        if (!game.at(cell))
            return cell;
    return carelessMove(game);
}

// Runs an action at the moment the computer's answer is about to be read on the GUI
// thread: its search has ended and posted it, and nothing has read it yet.
class BeforeDelivery : public QObject
{
public:
    // The filter sits on the ComputerPlayer, so it must live in the same thread, and Qt drops it
    // when this object is destroyed. It fires once, for the first queued call that arrives after
    // construction; make it once earlier answers have been delivered.
    BeforeDelivery(ComputerPlayer *computer, std::function<void()> action)
        : action_(std::move(action))
    {
        computer->installEventFilter(this);
    }
    bool ran() const { return !action_; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A queued call reaches its receiver as a MetaCall event. The action is taken out of
        // action_ before it runs, because it may open a window with an event loop of its own or
        // start another search, and the next MetaCall would otherwise run it a second time.
        if (event->type() == QEvent::MetaCall && action_)
            std::exchange(action_, nullptr)();
        // The event is let through, so the late answer really is delivered to a game that has
        // moved on. Holding it back here would leave nothing to test.
        return false;
    }

private:
    std::function<void()> action_;
};

ComputerPlayer *computerOf(const MainWindow &form)
{
    return form.findChild<ComputerPlayer *>();
}

QString phaseName(game::Match::Phase phase)
{
    // The names stand in the order of the values of game::Match::Phase, as the phase is used as
    // the index. A phase added or moved there needs the same change here, or the wrong name is
    // shown.
    static const char *const kNames[] = {"names entry", "person to move", "computer to move",
                                         "end due",     "ending",         "over"};
    return QString::fromLatin1(kNames[int(phase)]);
}

bool thinking(const MainWindow &form)
{
    // True only for a search for the computer's own move. A search for a hint runs on the player's
    // turn and is told apart by hintSearched(), so a plain "is it searching" would mix the two.
    return form.match().searching() == game::ComputerRequest::Task::Move;
}

bool hintSearched(const MainWindow &form)
{
    return form.match().searching() == game::ComputerRequest::Task::Hint;
}

} // namespace

class TestComputer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this before each data row and not just once per function, so no row sees the
    // accessibility events of the one before it.
    void init() { heard().clear(); }

    void menuOffersTheComputer();
    void opponentWindowAsItOpens();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void windowShowsTheChoiceInForce();
    void opponentWindowByKeyboard();
    void opponentWindowIsNamed();

    void namesEntryAgainstTheComputer_data();
    void namesEntryAgainstTheComputer();
    void backToTwoPlayers();
    void computerAsOMovesAtOnce();
    void computerAsXAnswers();
    void clicksAreIgnoredWhileItThinks();
    void stopLeavesNoLateMark_data();
    void stopLeavesNoLateMark();
    void searchGoesOnUnderStorno();

    void lastMarkIsFramed();
    void twoPlayerGameFramesNothing();
    void endOfGame_data();
    void endOfGame();
    void answerUnderAboutWindowWaitsWithItsBox();
    void moveIsAnnounced();
    void takeBackIsAnnounced_data();
    void takeBackIsAnnounced();

    void commandsInEachState_data();
    void commandsInEachState();
    void takeBackThenANewMark();
    void takeBackToTheStart();
    void hintIsFramedAndPlacesNothing();
    void hintGoes_data();
    void hintGoes();
    void sameMovesMeetOtherAnswersWithAnotherSeed_data();
    void sameMovesMeetOtherAnswersWithAnotherSeed();

    void phasesOfAGame_data();
    void phasesOfAGame();

    // Answers already on their way when the game moved on.
    void postedAnswerOfAStoppedSearch_data();
    void postedAnswerOfAStoppedSearch();
    void postedAnswerMeetsTheGameMovedOn_data();
    void postedAnswerMeetsTheGameMovedOn();
};

void TestComputer::initTestCase()
{
    // The application comes first: the platform integration asked for its accessibility below
    // exists only once there is one. Setting it active is what makes the events reach listen(),
    // and without them the announcement tests would find an empty list.
    testing::setUpGameApplication();
    QAccessible::installUpdateHandler(listen);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    platform->setActive(true);
}

void TestComputer::menuOffersTheComputer()
{
    auto form = testing::startMainWindow(kSteady);
    auto *file = form->findChild<QMenu *>(u"fileMenu"_s);
    const QList<QAction *> actions = file->actions();
    QStringList items;
    // Each item is flattened to "object name, mnemonic, enabled", with 1 or 0 for the last, so one
    // comparison covers the order of the menu, its keys and what is grey, and a failure shows
    // which item differs.
    for (QAction *action : actions)
        items << u"%1 %2 %3"_s.arg(action->objectName(), QKeySequence::mnemonic(action->text()).toString())
                     .arg(action->isEnabled());
    // Alt+S, then P, V or R; the two commands of a game against the computer are grey until one runs,
    // and there is no game to save before the names are in.
    QCOMPARE(items, (QStringList{u"newGameAction Alt+N 1"_s, u"computerGameAction Alt+P 1"_s,
                                 u"saveGameAction Alt+U 0"_s, u"openGameAction Alt+O 1"_s,
                                 u"takeBackAction Alt+V 0"_s, u"hintAction Alt+R 0"_s, u"quitAction Alt+Z 1"_s}));
}

void TestComputer::opponentWindowAsItOpens()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    QStringList seen;
    // What the window shows is written into a list and compared after it has closed, since a
    // failed check inside the callback would not leave the test function. The callback answers
    // true while the window is still up, leaving it to the recorder to close, and false once it
    // has closed it itself.
    boxes.onShown([&seen, &form](const tk::ModalShown &shown) {
        QWidget *window = shown.window;
        seen << window->objectName() << window->windowTitle();
        seen << QString::number(window->parentWidget() == form.get());
        for (const char *name : {"opponentHuman", "opponentComputer", "computerPlaysX", "computerPlaysO",
                                 "strengthBeginner", "strengthAdvanced", "strengthMaster"}) {
            QRadioButton *button = radio(window, name);
            seen << u"%1 %2 %3 %4"_s.arg(QLatin1String(name), button->text(), button->isChecked() ? u"on"_s : u"off"_s,
                                         button->isEnabled() ? u"enabled"_s : u"disabled"_s);
        }
        QStringList titles;
        for (QGroupBox *group : window->findChildren<QGroupBox *>())
            titles << group->title();
        seen << titles.join(u'|');
        // The default button is recorded between the two captions: "OK/1Storno" means that OK is
        // the default.
        seen << window->findChild<QPushButton *>(u"okButton"_s)->text() + u'/'
                + QString::number(window->findChild<QPushButton *>(u"okButton"_s)->isDefault())
                + window->findChild<QPushButton *>(u"cancelButton"_s)->text();
        // "Počítač" brings the two groups under it to life, "Druhý hráč" puts them back.
        QTest::mouseClick(radio(window, "opponentComputer"), Qt::LeftButton);
        seen << QString::number(radio(window, "computerPlaysO")->isEnabled())
                    + QString::number(radio(window, "strengthMaster")->isEnabled());
        QTest::mouseClick(radio(window, "opponentHuman"), Qt::LeftButton);
        seen << QString::number(radio(window, "computerPlaysO")->isEnabled())
                    + QString::number(radio(window, "strengthMaster")->isEnabled());
        return true;
    });
    // The menu command comes back only after the modal window has gone, so the list is complete
    // when it is compared.
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(seen, (QStringList{u"opponentWindow"_s, u"Hra proti počítači"_s, u"1"_s,
                                u"opponentHuman Druhý hráč on enabled"_s,
                                u"opponentComputer Počítač off enabled"_s,
                                u"computerPlaysX X on disabled"_s,
                                u"computerPlaysO O off disabled"_s,
                                u"strengthBeginner Začátečník off disabled"_s,
                                u"strengthAdvanced Pokročilý on disabled"_s,
                                u"strengthMaster Mistr off disabled"_s,
                                u"Soupeř|Počítač hraje za|Síla"_s,
                                u"OK/1Storno"_s,
                                u"11"_s,
                                u"00"_s}));
    // One window and no other box: opening it and leaving it says nothing more to the player.
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().kind, tk::ModalKind::Window);
}

void TestComputer::cancelChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Storno") << u"Storno"_s;
    QTest::newRow("Esc") << u"Esc"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void TestComputer::cancelChangesNothing()
{
    QFETCH(QString, how);
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    // A game of two with one mark already on the Board gives the cancelled window something to
    // lose. The number of the game is kept as well, since a restart could otherwise go unnoticed.
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    testing::clickCell(*form, 45);
    const int gameNumber = form->game().gameNumber();

    boxes.onShown([&how](const tk::ModalShown &shown) {
        QWidget *window = shown.window;
        // Everything chosen, then thrown away.
        QTest::mouseClick(radio(window, "opponentComputer"), Qt::LeftButton);
        QTest::mouseClick(radio(window, "computerPlaysO"), Qt::LeftButton);
        QTest::mouseClick(radio(window, "strengthMaster"), Qt::LeftButton);
        if (how == u"Storno"_s)
            QTest::mouseClick(window->findChild<QPushButton *>(u"cancelButton"_s), Qt::LeftButton);
        else if (how == u"Esc"_s)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            window->close();
        // The callback has closed the window in each of the three ways, so the recorder has
        // nothing left to close.
        return false;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QVERIFY(!opponentWindow());
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(form->game().gameNumber(), gameNumber);
    QCOMPARE(form->game().at(45), std::optional(Mark::O));
    QCOMPARE(form->game().computerMark(), std::nullopt);
    QVERIFY(!thinking(*form));

    // The window opens again as it was before the cancelled choice.
    QStringList checked;
    // Replaces the first callback. This time nothing is clicked, and the window shows what it
    // takes from the game in force, not what was ticked before the cancel.
    boxes.onShown([&checked](const tk::ModalShown &shown) {
        for (QRadioButton *button : shown.window->findChildren<QRadioButton *>())
            if (button->isChecked())
                checked << button->objectName();
        return true;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    // The two lower groups are disabled but still have a button checked each, so X and Pokročilý
    // are what the player gets by choosing the computer and pressing OK.
    QCOMPARE(checked, (QStringList{u"opponentHuman"_s, u"computerPlaysX"_s, u"strengthAdvanced"_s}));
}

void TestComputer::windowShowsTheChoiceInForce()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    // Both choices differ from the defaults, X and Advanced, so a window that merely opened with
    // its defaults would fail here.
    testing::chooseComputer(boxes, *form, Mark::O, Strength::Master);
    QCOMPARE(form->game().computerMark(), std::optional(Mark::O));

    QStringList checked;
    bool groupsEnabled = false;
    boxes.onShown([&](const tk::ModalShown &shown) {
        for (QRadioButton *button : shown.window->findChildren<QRadioButton *>())
            if (button->isChecked())
                checked << button->objectName();
        // One button speaks for its group: with the computer in force, the groups must be alive
        // from the start and not only after a click on "Počítač".
        groupsEnabled = radio(shown.window, "strengthBeginner")->isEnabled();
        return true;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(checked, (QStringList{u"opponentComputer"_s, u"computerPlaysO"_s, u"strengthMaster"_s}));
    QVERIFY(groupsEnabled);

    // "Nová hra" keeps the choice.
    testing::chooseMenuCommand(*form, "newGameAction");
    QCOMPARE(form->game().computerMark(), std::optional(Mark::O));
    QCOMPARE(nameField(*form, Mark::O)->text(), kComputer);
}

void TestComputer::opponentWindowByKeyboard()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    QStringList walk;
    boxes.onShown([&walk](const tk::ModalShown &shown) {
        // Presses a key where the focus is and notes where it went. The focus is asked for anew
        // each time, because the key before has moved it.
        const auto step = [&walk](Qt::Key key) {
            QTest::keyClick(QApplication::focusWidget(), key);
            walk << QApplication::focusWidget()->objectName();
        };
        walk << QApplication::focusWidget()->objectName();
        // With two groups disabled there are three stops: the opponent group, OK and Storno. The
        // third Tab is back at the start. A group of radio buttons is one stop for Tab, and the
        // arrows move inside it.
        step(Qt::Key_Tab); // the disabled groups take no focus
        step(Qt::Key_Tab);
        step(Qt::Key_Tab);
        step(Qt::Key_Right); // "Počítač", and the groups come alive
        step(Qt::Key_Tab);
        step(Qt::Key_Right); // O
        step(Qt::Key_Tab);
        step(Qt::Key_Left); // Začátečník
        step(Qt::Key_Tab);
        step(Qt::Key_Tab);
        step(Qt::Key_Tab);
        // The focus is on a radio button at this point, so Return must reach OK as the window's
        // default button. It closes the window, hence the false below.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Q_UNUSED(shown);
        return false;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(walk, (QStringList{u"opponentHuman"_s, u"okButton"_s, u"cancelButton"_s, u"opponentHuman"_s,
                                u"opponentComputer"_s, u"computerPlaysX"_s, u"computerPlaysO"_s,
                                u"strengthAdvanced"_s, u"strengthBeginner"_s, u"okButton"_s, u"cancelButton"_s,
                                u"opponentComputer"_s}));
    // Enter anywhere is OK: a game against the computer as O, which moves at once.
    QCOMPARE(form->game().computerMark(), std::optional(Mark::O));
    QVERIFY(!opponentWindow());
}

void TestComputer::opponentWindowIsNamed()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    QStringList names;
    // Each entry ends with 1 if the control has the expected role and 0 if not. One list so proves
    // the name a reader speaks and the kind of control it calls it.
    boxes.onShown([&names](const tk::ModalShown &shown) {
        QAccessibleInterface *window = accessible(shown.window);
        names << u"%1 %2"_s.arg(window->text(QAccessible::Name)).arg(window->role() == QAccessible::Window);
        for (const char *name : {"opponentGroup", "computerMarkGroup", "strengthGroup"}) {
            QAccessibleInterface *group = accessible(shown.window->findChild<QGroupBox *>(QLatin1String(name)));
            names << u"%1 %2"_s.arg(group->text(QAccessible::Name)).arg(group->role() == QAccessible::Grouping);
        }
        for (QRadioButton *button : shown.window->findChildren<QRadioButton *>()) {
            QAccessibleInterface *iface = accessible(button);
            names << u"%1 %2"_s.arg(iface->text(QAccessible::Name)).arg(iface->role() == QAccessible::RadioButton);
        }
        for (QPushButton *button : shown.window->findChildren<QPushButton *>()) {
            QAccessibleInterface *iface = accessible(button);
            names << u"%1 %2"_s.arg(iface->text(QAccessible::Name)).arg(iface->role() == QAccessible::Button);
        }
        return true;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(names, (QStringList{u"Hra proti počítači 1"_s, u"Soupeř 1"_s, u"Počítač hraje za 1"_s, u"Síla 1"_s,
                                 u"Druhý hráč 1"_s, u"Počítač 1"_s, u"X 1"_s, u"O 1"_s, u"Začátečník 1"_s,
                                 u"Pokročilý 1"_s, u"Mistr 1"_s, u"OK 1"_s, u"Storno 1"_s}));
}

void TestComputer::namesEntryAgainstTheComputer_data()
{
    QTest::addColumn<Mark>("computerMark");
    // Names are entered as Eva for O and Adam for X. When the computer takes O, the player is left
    // with X, and Adam's name is the one to keep; with the computer as X it is Eva's.
    QTest::addColumn<QString>("playersName");
    // The player is whoever had the other mark in the game before.
    QTest::newRow("computer as O") << Mark::O << u"Adam"_s;
    QTest::newRow("computer as X") << Mark::X << u"Eva"_s;
}

void TestComputer::namesEntryAgainstTheComputer()
{
    QFETCH(Mark, computerMark);
    QFETCH(QString, playersName);
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    testing::chooseComputer(boxes, *form, computerMark, Strength::Beginner);
    // The pointers are taken for the first choice of mark and stay on the same two fields, which
    // swap their parts near the end of the test.
    QLineEdit *computers = nameField(*form, computerMark);
    QLineEdit *players = nameField(*form, opponentOf(computerMark));

    QCOMPARE(computers->text(), kComputer);
    QVERIFY(computers->isReadOnly());
    // Read-only is not enough: a field with a focus policy would still be a stop for Tab, and the
    // walk below expects the player's field and OK alone.
    QCOMPARE(computers->focusPolicy(), Qt::NoFocus);
    QVERIFY(!players->isReadOnly());
    // The focus may arrive with a later event, so the check retries instead of reading it once.
    QTRY_COMPARE(QApplication::focusWidget(), players);
    QCOMPARE(players->text(), playersName);
    // Typing into the computer's field changes nothing.
    testing::typeText(computers, u"Zloděj"_s);
    QCOMPARE(computers->text(), kComputer);
    // Tab goes between the player's field and OK only.
    QTest::keyClick(players, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), u"confirmNamesButton"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), players);

    // An empty player's name is refused with the usual box.
    players->clear();
    QTest::mouseClick(form->findChild<QPushButton *>(u"confirmNamesButton"_s), Qt::LeftButton);
    // The opponent window was the first box and the error is the second. The names entry goes on
    // after it and no search may have begun.
    QCOMPARE(boxes.seen().size(), 2);
    QCOMPARE(boxes.seen().last().kind, tk::ModalKind::Error);
    QCOMPARE(boxes.seen().last().text, u"Musíte zadat svá jména"_s);
    QCOMPARE(form->game().phase(), game::Phase::NamesEntry);
    QVERIFY(!thinking(*form));

    // A screen reader may write into any text it finds; a joke name still never reaches the computer.
    QAccessible::queryAccessibleInterface(computers)->setText(QAccessible::Value, u"Orv"_s);
    enterPlayerName(*form, u"Eva"_s);
    QCOMPARE(form->game().phase(), game::Phase::Playing);
    QCOMPARE(form->game().name(computerMark), kComputer);
    QCOMPARE(form->game().name(opponentOf(computerMark)), u"Eva"_s);
    const auto *line = form->findChild<tk::Label *>(computerMark == Mark::O ? u"playerLineO"_s : u"playerLineX"_s);
    QCOMPARE(line->caption(), symbolOf(computerMark) + u" = Počítač"_s);

    // With the computer on the other mark, the player's name goes to the player's new field.
    testing::chooseComputer(boxes, *form, opponentOf(computerMark), Strength::Beginner);
    // From here the variable names are the wrong way round: the field in computers belongs to the
    // player now and the one in players to the computer. The name Eva has moved across with the
    // player, and the read-only state and the focus policy have changed sides too.
    QCOMPARE(computers->text(), u"Eva"_s);
    QVERIFY(!computers->isReadOnly());
    QCOMPARE(computers->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(players->text(), kComputer);
    QVERIFY(players->isReadOnly());
    QTRY_COMPARE(QApplication::focusWidget(), computers);
}

void TestComputer::backToTwoPlayers()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    testing::chooseComputer(boxes, *form, Mark::X, Strength::Advanced);
    // The window opens with "Počítač" chosen, so one click on the other button and OK bring the
    // second player back. The callback presses OK itself and so answers false.
    boxes.onShown([](const tk::ModalShown &shown) {
        QTest::mouseClick(radio(shown.window, "opponentHuman"), Qt::LeftButton);
        QTest::mouseClick(shown.window->findChild<QPushButton *>(u"okButton"_s), Qt::LeftButton);
        return false;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(form->game().computerMark(), std::nullopt);
    // The field the computer held is the second player's again, empty and editable.
    QLineEdit *fieldX = nameField(*form, Mark::X);
    QVERIFY(!fieldX->isReadOnly());
    QCOMPARE(fieldX->focusPolicy(), Qt::StrongFocus);
    // The computer's name must not stay behind as if it were that of the second player.
    QCOMPARE(fieldX->text(), QString());
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    testing::clickCell(*form, 45);
    testing::clickCell(*form, 46);
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    // The Board has 100 cells, and two marks leave 98 empty. A computer still in the game would
    // have answered and left 97.
    QCOMPARE(testing::boardPicture(*form).count(u'.'), 98);
}

void TestComputer::computerAsOMovesAtOnce()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    testing::chooseComputer(boxes, *form, Mark::O, Strength::Advanced);
    // Connected before the name is confirmed, because the computer opens the game and its first
    // move could otherwise come before anyone counts.
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // Choosing the computer is not enough to start it: nothing is searched and no mark appears
    // until the player's name is in.
    QCOMPARE(marksOnBoard(*form), 0);
    QVERIFY(!thinking(*form));
    enterPlayerName(*form, u"Eva"_s);
    QVERIFY(thinking(*form));
    // The turn indicator shows the computer's mark while it thinks.
    QCOMPARE(form->findChild<tk::Label *>(u"turnIndicator"_s)->caption(), u"O"_s);
    QVERIFY(waitForComputerMoves(moves, 1));
    QVERIFY(!thinking(*form));
    // The signal carries the cell number, counted from 1, so it can be used directly with cell()
    // and at().
    const int cell = moves.first().first().toInt();
    QCOMPARE(form->cell(cell)->caption(), u"O"_s);
    QCOMPARE(form->game().at(cell), std::optional(Mark::O));
    QCOMPARE(marksOnBoard(*form), 1);
    QCOMPARE(form->findChild<tk::Label *>(u"turnIndicator"_s)->caption(), u"X"_s);
    QCOMPARE(form->findChild<tk::Label *>(u"markCounterO"_s)->caption(), u"1"_s);
    QVERIFY(testing::allCellsEnabled(*form, true));
    QCOMPARE(boxes.seen().size(), 1); // the opponent window only
}

void TestComputer::computerAsXAnswers()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Beginner);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // The computer is X and O opens, so it must wait. The event loop is given a turn before the
    // marks are counted, to let a move made in error show itself.
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(marksOnBoard(*form), 0);

    // The number of the round is also the total of computer moves expected so far, which is what
    // waitForComputerMoves and the X counter are compared with. Three rounds of two marks leave
    // six on the Board.
    for (int round = 1; round <= 3; ++round) {
        const int cell = carelessMove(form->game());
        testing::clickCell(*form, cell);
        QCOMPARE(form->cell(cell)->caption(), u"O"_s);
        QVERIFY(waitForComputerMoves(moves, round));
        const int answer = moves.last().first().toInt();
        QCOMPARE(form->game().at(answer), std::optional(Mark::X));
        QCOMPARE(form->findChild<tk::Label *>(u"markCounterX"_s)->caption(), QString::number(round));
        QCOMPARE(form->game().toMove(), Mark::O);
    }
    QCOMPARE(marksOnBoard(*form), 6);
}

void TestComputer::clicksAreIgnoredWhileItThinks()
{
    testing::ModalRecorder boxes;
    // The endless limits keep the search on through all the clicks below. With kSteady the answer
    // could come in between and make a click legal.
    auto form = startGameAgainstComputer(boxes, kEndless, Mark::X, Strength::Master);
    testing::clickCell(*form, 45);
    QVERIFY(thinking(*form));
    const QString before = testing::boardPicture(*form);
    for (int cell : {46, 55, 1})
        testing::clickCell(*form, cell);
    // Goes past the mouse and straight to the window's own entry for a mark, so the refusal is
    // proved to lie there and not just in cells that take no clicks.
    form->playCell(56);
    QCOMPARE(testing::boardPicture(*form), before);
    QCOMPARE(form->game().marksPlaced(Mark::O), 1);
    QCOMPARE(form->game().toMove(), Mark::X);
    // Nothing was kept for later either: after the computer is stopped, no click comes back.
    form->newGame();
    // The stop takes effect within newGame() itself: the search is gone before the event loop runs
    // again.
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(marksOnBoard(*form), 0);
}

// Three ways to end a search that has no end of its own. Starting another game empties the Board,
// while closing the window leaves it as the player last saw it.
void TestComputer::stopLeavesNoLateMark_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Nová hra") << u"new game"_s;
    QTest::newRow("opponent window OK") << u"opponent OK"_s;
    QTest::newRow("closing the window") << u"close"_s;
}

void TestComputer::stopLeavesNoLateMark()
{
    QFETCH(QString, how);
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kEndless, Mark::X, Strength::Master);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    testing::clickCell(*form, 45);
    QVERIFY(thinking(*form));
    const QString before = testing::boardPicture(*form);

    if (how == u"new game"_s) {
        testing::chooseMenuCommand(*form, "newGameAction");
    } else if (how == u"opponent OK"_s) {
        // OK is pressed with nothing changed. Confirming the choice already in force starts a new
        // game all the same, so the Board ends empty in this row as well.
        boxes.onShown([](const tk::ModalShown &shown) {
            QTest::mouseClick(shown.window->findChild<QPushButton *>(u"okButton"_s), Qt::LeftButton);
            return false;
        });
        testing::chooseMenuCommand(*form, "computerGameAction");
    } else {
        QVERIFY(form->close());
    }
    QVERIFY(!thinking(*form));
    // The search is joined: an answer it posted is already queued, and runs before this marker.
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(moves.size(), 0);
    QCOMPARE(form->game().marksPlaced(Mark::X), 0);
    // For the closed window the player's O is still there; for the other two rows all 100 cells
    // are dots. An X in either picture would be the late mark.
    QCOMPARE(testing::boardPicture(*form), how == u"close"_s ? before : QString(100, u'.'));
    QVERIFY(!frame(*form)->isVisible());
}

void TestComputer::searchGoesOnUnderStorno()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    testing::clickCell(*form, 45);
    QVERIFY(thinking(*form));
    // The window stays up until the answer has come under it; Storno then leaves the game as it is.
    boxes.onShown([&moves](const tk::ModalShown &shown) {
        // Waits inside the callback, while the window is up: the nested event loop delivers the
        // answer to the game underneath. The result is not needed here, as the number of moves is
        // checked once the window has gone.
        waitForComputerMoves(moves, 1);
        QTest::mouseClick(shown.window->findChild<QPushButton *>(u"cancelButton"_s), Qt::LeftButton);
        return false;
    });
    testing::chooseMenuCommand(*form, "computerGameAction");
    QCOMPARE(moves.size(), 1);
    QCOMPARE(form->game().marksPlaced(Mark::X), 1);
    QCOMPARE(form->game().toMove(), Mark::O);
    QCOMPARE(form->game().gameNumber(), 2); // the one the choice of the computer started
}

void TestComputer::lastMarkIsFramed()
{
    testing::ModalRecorder boxes;
    // The first answer, the player's next mark, the second answer and a new game take the frame
    // through each change: shown, hidden, shown elsewhere, hidden.
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QWidget *marked = frame(*form);
    QVERIFY(marked);
    QVERIFY(!marked->isVisible());

    testing::clickCell(*form, 45);
    QVERIFY(waitForComputerMoves(moves, 1));
    const int cell = moves.last().first().toInt();
    QWidget *client = form->client();
    // The rectangle comes from the layout constants and not from the cell's widget, so the frame
    // is held to the layout itself.
    const QRect cellRect(boardlayout::cellLeft(cell), boardlayout::cellTop(cell), boardlayout::kCellExtent,
                         boardlayout::kCellExtent);
    QVERIFY(marked->isVisible());
    QCOMPARE(marked->parentWidget(), client);
    QCOMPARE(marked->geometry(), cellRect);
    // Above the Board, yet a click in it reaches the cell.
    const QObjectList layers = client->children();
    QVERIFY(layers.indexOf(marked) > layers.indexOf(form->findChild<QWidget *>(u"board"_s)));
    QVERIFY(marked->testAttribute(Qt::WA_TransparentForMouseEvents));
    // childAt passes over widgets that are transparent for the mouse, so the cell is found
    // although the frame lies above it. The point is 4 pixels in from the corner, on the drawn
    // frame, where a blocked click would be most likely.
    QCOMPARE(client->childAt(cellRect.topLeft() + QPoint(4, 4)), form->cell(cell));

    // The frame is drawn inside the bevel in the computer's colour; the mark stays clear.
    const QImage picture = client->grab().toImage();
    // Blue is the colour of X, the computer's mark here. The samples are taken a few pixels in
    // from the left, top and right edges and near the middle of each, clear of the corners.
    QCOMPARE(picture.pixelColor(cellRect.topLeft() + QPoint(3, 20)), QColor(0, 0, 255));
    QCOMPARE(picture.pixelColor(cellRect.topLeft() + QPoint(20, 4)), QColor(0, 0, 255));
    QCOMPARE(picture.pixelColor(cellRect.bottomRight() - QPoint(3, 20)), QColor(0, 0, 255));
    // The cell of the player's own mark is sampled at the same place as the framed one, and must
    // show neither red nor blue there: only the computer's last mark is framed.
    const QImage playersCell = client->grab(QRect(boardlayout::cellLeft(45), boardlayout::cellTop(45),
                                                  boardlayout::kCellExtent, boardlayout::kCellExtent)).toImage();
    QVERIFY(playersCell.pixelColor(3, 20) != QColor(255, 0, 0));
    QVERIFY(playersCell.pixelColor(3, 20) != QColor(0, 0, 255));

    // The player's next mark takes the frame away; the computer's next answer brings it back.
    const int next = carelessMove(form->game());
    testing::clickCell(*form, next);
    // Checked before the event loop is left to run, so the frame must go with the player's click
    // itself and not with the computer's answer.
    QVERIFY(!marked->isVisible());
    QVERIFY(waitForComputerMoves(moves, 2));
    QVERIFY(marked->isVisible());
    const int second = moves.last().first().toInt();
    // The position is compared again because the one frame widget is moved from cell to cell; a
    // frame merely shown again would still be over the first answer.
    QCOMPARE(marked->geometry().topLeft(), QPoint(boardlayout::cellLeft(second), boardlayout::cellTop(second)));

    // A new game starts with nothing framed.
    form->newGame();
    QVERIFY(!marked->isVisible());
}

void TestComputer::twoPlayerGameFramesNothing()
{
    auto form = testing::startMainWindow(kSteady);
    testing::ModalRecorder boxes;
    testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
    // Taken after the names are in and before the first mark, so that the marks are the only thing
    // that may change between the two pictures.
    const QImage before = form->client()->grab().toImage();
    for (int cell : {45, 46, 55, 56})
        testing::clickCell(*form, cell);
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    QVERIFY(!frame(*form)->isVisible());
    // The cells no mark went to look exactly as before.
    const QImage after = form->client()->grab().toImage();
    // Cells 45 and 46 are in row 5, 55 and 56 in row 6. The compared strip goes from the top of
    // row 1 to the top of row 5, four whole rows that no mark touched.
    const QRect untouched(boardlayout::cellLeft(1), boardlayout::cellTop(1), boardlayout::kExtent,
                          boardlayout::cellTop(45) - boardlayout::cellTop(1));
    QCOMPARE(after.copy(untouched), before.copy(untouched));
    QCOMPARE(form->findChild<QWidget *>(u"board"_s)->accessibleDescription(), QString());
}

void TestComputer::endOfGame_data()
{
    QTest::addColumn<Mark>("computerMark");
    QTest::addColumn<QString>("player");
    QTest::addColumn<bool>("playerWins");

    // Each mark wins once for the computer and once for the player, and "Orv" appears on both the
    // losing and the winning side, because that name brings the extra window only when the player
    // wins.
    QTest::newRow("computer as O wins") << Mark::O << u"Eva"_s << false;
    QTest::newRow("computer as X wins over Orv") << Mark::X << u"Orv"_s << false;
    QTest::newRow("player as X wins") << Mark::O << u"Eva"_s << true;
    QTest::newRow("Orv as O wins") << Mark::X << u"Orv"_s << true;
}

void TestComputer::endOfGame()
{
    QFETCH(Mark, computerMark);
    QFETCH(QString, player);
    QFETCH(bool, playerWins);
    testing::ModalRecorder boxes;
    // The strengths are set against each other to make the result certain enough to test: a
    // Beginner against the strong player below, or a Master against the careless one.
    auto form = startGameAgainstComputer(boxes, kSteady, computerMark,
                                         playerWins ? Strength::Beginner : Strength::Master, player);
    // Forgets the opponent window seen while setting up, so the first box in the list is the one
    // that ends the game.
    boxes.clear();

    engine::Engine playersEngine(std::size_t{1} << 20);
    // Both branches are turned into the same std::function type, which the conditional expression
    // needs. The engine is held by reference, so it must outlive the strategy; declared before it,
    // it does.
    const auto strategy = playerWins ? std::function<int(const game::Game &)>([&playersEngine](const game::Game &game) {
        return masterlyMove(playersEngine, game);
    })
                                     : std::function<int(const game::Game &)>(carelessMove);
    QVERIFY(playOut(*form, strategy));

    const Mark winner = playerWins ? opponentOf(computerMark) : computerMark;
    const QString winnerName = playerWins ? player : kComputer;
    QCOMPARE(form->game().phase(), game::Phase::Won);
    QCOMPARE(form->game().winner(), std::optional(winner));
    QVERIFY(!boxes.seen().isEmpty());
    QCOMPARE(boxes.seen().first().kind, tk::ModalKind::Message);
    QCOMPARE(boxes.seen().first().text, u"Výtězem je: "_s + winnerName);
    // The Winner window's joke is the player's alone.
    const bool winnerWindow = playerWins && player == u"Orv"_s;
    // The winner's message comes for each win. The Winner window follows it only if the player has
    // won as Orv, so a computer that beats Orv must bring one box alone.
    QCOMPARE(boxes.seen().size(), winnerWindow ? 2 : 1);
    if (winnerWindow)
        QCOMPARE(boxes.seen().last().objectName, u"winnerWindow"_s);
    QCOMPARE(form->game().record(winner).holder, winnerName);
    // The record is the number of marks the winner needed. The loser's side stays at 0, which
    // shows that the game counted for one mark only.
    QCOMPARE(form->game().record(winner).marks, form->game().marksPlaced(winner));
    QCOMPARE(form->game().record(opponentOf(winner)).marks, 0);
    QVERIFY(testing::allCellsEnabled(*form, false));

    // Nothing moves after the end, and the High Scores window shows the holder.
    const QString finalBoard = testing::boardPicture(*form);
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(testing::boardPicture(*form), finalBoard);
    QString holder;
    // Reads the holder of the winner's mark while the High Scores window is up, and answers true
    // to have it closed. The name is compared outside, after the command has come back.
    boxes.onShown([&holder, winner](const tk::ModalShown &shown) {
        holder = shown.window->findChild<tk::Label *>(winner == Mark::O ? u"recordHolderO"_s : u"recordHolderX"_s)
                     ->caption();
        return true;
    });
    testing::chooseMenuCommand(*form, "highScoresAction");
    QCOMPARE(holder, winnerName);
}

void TestComputer::answerUnderAboutWindowWaitsWithItsBox()
{
    std::unique_ptr<MainWindow> form;
    {
        // The recorder is needed for the opponent window only and must be gone before the game
        // begins: it closes boxes by itself, and the observer below has to leave About open until
        // the answer has come.
        testing::ModalRecorder boxes;
        form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Master);
    }

    // Each time the computer is asked, the player opens About and keeps it up until the
    // answer has come: every move of the computer arrives under the window.
    QPointer<QWidget> about;
    QStringList underAbout;
    QStringList phasesUnderAbout;
    QStringList shown;
    connect(form.get(), &MainWindow::computerMoved, form.get(), [&](int cell) {
        // Read off the modal stack: the answer may come while About is being put up,
        // before any observer hears of it.
        QWidget *modal = QApplication::activeModalWidget();
        const bool aboutUp = modal && modal->objectName() == u"aboutWindow"_s;
        // For an answer in cell 46 under About this gives "46 1 X": the cell, whether About was
        // up, and the caption already on the Board. The phase is read at the same moment into its
        // own list.
        underAbout << u"%1 %2 %3"_s.arg(cell).arg(aboutUp).arg(form->cell(cell)->caption());
        phasesUnderAbout << phaseName(form->match().phase());
        // About is closed by a timer on the next turn of the event loop, not here, so that the
        // window finishes handling the computer's move first. With the modal as its context the
        // timer does nothing if About has gone by then.
        if (aboutUp)
            QTimer::singleShot(0, modal, [modal] { tk::closeModal(modal); });
    });
    tk::ModalObserverScope observer([&](const tk::ModalShown &box) {
        // About is noted and left open, and only the handler above closes it. The box at the end
        // of the game is of another kind: the state around it is written down, and it is closed at
        // once.
        if (box.kind == tk::ModalKind::Window) {
            about = box.window;
            shown << box.window->objectName();
            return;
        }
        shown << u"%1 with About %2, board %3"_s.arg(box.text)
                     .arg(about && about->isVisible() ? u"up"_s : u"gone"_s)
                     .arg(testing::allCellsEnabled(*form, true) ? u"open"_s : u"locked"_s);
        tk::closeModal(box.window);
    });
    int rounds = 0;
    // A round fills two of the 100 cells, so 50 rounds are as many as a Board can take, and the
    // limit keeps a game that never ends from hanging the test.
    while (form->game().inPlay() && rounds < 50) {
        ++rounds;
        testing::clickCell(*form, carelessMove(form->game()));
        QVERIFY(thinking(*form));
        // Does not return until About is closed, and that happens only once the answer has come.
        // The pointer is null afterwards because the window has been destroyed, so each round
        // starts without one.
        form->showAbout();
        QVERIFY(!about);
    }
    QCOMPARE(form->game().winner(), std::optional(Mark::X));
    QCOMPARE(underAbout.size(), rounds);
    // X needs five marks for a row, so fewer than five answers would mean that the game did not
    // end by a win.
    QVERIFY(rounds >= 5);
    for (const QString &move : underAbout)
        QVERIFY2(move.endsWith(u" 1 X"_s), qPrintable(move));
    // The player's turn after each answer, and after the last one the end waits for About.
    QStringList phases(rounds - 1, u"person to move"_s);
    // The last answer wins, so with About still up the phase is "end due" and not yet "ending":
    // the game knows that it is over but has not shown its box.
    phases << u"end due"_s;
    QCOMPARE(phasesUnderAbout, phases);

    // The winning mark went on the Board under About; its box came only once About had
    // gone, over the Board as the player last saw it, and the Board was locked after it.
    QCOMPARE(shown.size(), rounds + 1);
    QCOMPARE(shown.last(), u"Výtězem je: Počítač with About gone, board open"_s);
    QVERIFY(testing::allCellsEnabled(*form, false));
    QTRY_COMPARE(QApplication::activeWindow(), form.get());
}

void TestComputer::moveIsAnnounced()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QObject *marked = frame(*form);
    QWidget *board = form->findChild<QWidget *>(u"board"_s);
    // Collects what the frame announced: its ObjectShow events, each with the name spoken and 1 if
    // the role is Notification. Events from other objects are passed over.
    const auto shownNotifications = [marked] {
        QStringList shown;
        for (const Heard &event : heard())
            if (event.object == marked && event.type == QAccessible::ObjectShow)
                shown << u"%1 %2"_s.arg(event.name).arg(event.role == QAccessible::Notification);
        return shown;
    };

    // Emptied right before the click, so the list holds the announcements of this one exchange. It
    // must contain exactly one, as a second would make a reader speak the move twice.
    heard().clear();
    testing::clickCell(*form, 45);
    QVERIFY(waitForComputerMoves(moves, 1));
    const int first = moves.last().first().toInt();
    QCOMPARE(shownNotifications(), QStringList{moveAnnouncement(first) + u" 1"_s});
    // The announcement is heard once, while the Board's description can be read again later. Both
    // must name the same cell.
    QCOMPARE(accessible(board)->text(QAccessible::Description), moveAnnouncement(first));
    QCOMPARE(accessible(form->findChild<QWidget *>(u"turnIndicator"_s))->text(QAccessible::Name),
             u"Na řadě je: O"_s);
    QCOMPARE(accessible(form->cell(first))->text(QAccessible::Name),
             u"řádek %1, sloupec %2: X"_s.arg((first - 1) / 10 + 1).arg((first - 1) % 10 + 1));

    // The next move is told anew, the last one readable on the Board until a new game.
    heard().clear();
    testing::clickCell(*form, carelessMove(form->game()));
    QVERIFY(waitForComputerMoves(moves, 2));
    const int second = moves.last().first().toInt();
    QCOMPARE(shownNotifications(), QStringList{moveAnnouncement(second) + u" 1"_s});
    QCOMPARE(accessible(board)->text(QAccessible::Description), moveAnnouncement(second));
    form->newGame();
    QCOMPARE(accessible(board)->text(QAccessible::Description), QString());
}

void TestComputer::takeBackIsAnnounced_data()
{
    QTest::addColumn<bool>("answered"); // whether the computer's answer came before the take-back
    QTest::newRow("the player's mark and the computer's answer") << true;
    QTest::newRow("the player's mark while the computer thinks") << false;
}

// A reader hears what a take-back took from the Board, and not the computer's older move
// as though it were new, though its frame is back over it.
void TestComputer::takeBackIsAnnounced()
{
    QFETCH(bool, answered);
    testing::ModalRecorder boxes;
    // With an answer wanted the search is short. Without one it has no end, so the take-back is
    // certain to meet a computer that is still thinking.
    auto form = startGameAgainstComputer(boxes, answered ? kSteady : kEndless, Mark::X, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // Without an answer, the search cannot end by itself: the player's first mark is
    // taken back while the computer thinks, and the Board is empty again.
    if (answered) {
        testing::clickCell(*form, 45);
        QVERIFY(waitForComputerMoves(moves, 1));
    }
    // With an answer there are two exchanges: the first leaves a computer mark for the frame to
    // return to, the second is taken back. Without one there is no earlier mark, and 0 says so.
    const int earlier = answered ? moves.last().first().toInt() : 0;
    const int mine = answered ? carelessMove(form->game()) : 45;
    testing::clickCell(*form, mine);
    int answer = 0;
    if (answered) {
        QVERIFY(waitForComputerMoves(moves, 2));
        answer = moves.last().first().toInt();
    }
    QVERIFY(answered || thinking(*form));
    heard().clear();
    press(*form, "Ctrl+Z");
    QCOMPARE(form->game().at(mine), std::nullopt);
    const auto place = [](int cell) {
        return u"řádek %1, sloupec %2"_s.arg((cell - 1) / 10 + 1).arg((cell - 1) % 10 + 1);
    };
    // The text names the player's mark, and the computer's only if it had one: "Vráceno: O, ..."
    // while it thinks, and the same followed by " a X, ..." once it has answered.
    QString told = u"Vráceno: O, "_s + place(mine);
    if (answered)
        told += u" a X, "_s + place(answer);
    QStringList spoken;
    // Looks at the notifications of every object and not only the frame's. The frame comes back
    // into view with the take-back, and had it spoken its old move again the list would hold two
    // entries.
    for (const Heard &event : heard())
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification && !event.name.isEmpty())
            spoken << event.name;
    QCOMPARE(spoken, QStringList{told});
    // The frame is back over the computer's earlier move, which the Board still names.
    QCOMPARE(frame(*form)->isVisible(), answered);
    if (answered) {
        QCOMPARE(accessible(frame(*form))->text(QAccessible::Name), moveAnnouncement(earlier));
        QCOMPARE(accessible(form->findChild<QWidget *>(u"board"_s))->text(QAccessible::Description),
                 moveAnnouncement(earlier));
    }
}

void TestComputer::commandsInEachState_data()
{
    // Each row names a state, what the two commands should be in it and how the take-back is then
    // tried. A disabled command is tried too, since a greyed menu item does not prove that its key
    // is dead.
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("takeBackEnabled");
    QTest::addColumn<bool>("hintEnabled");
    QTest::addColumn<QString>("how"); // the menu's command or its key

    QTest::newRow("player's turn, by the menu") << u"player's turn"_s << true << true << u"menu"_s;
    QTest::newRow("player's turn, by the key") << u"player's turn"_s << true << true << u"key"_s;
    QTest::newRow("computer thinking") << u"computer thinking"_s << true << false << u"key"_s;
    // The one mark on the Board is the computer's, so there is no move of the player to take back,
    // while a hint can be asked for.
    QTest::newRow("after the computer's opening mark") << u"computer's opening"_s << false << true << u"key"_s;
    QTest::newRow("game over") << u"game over"_s << false << false << u"key"_s;
    QTest::newRow("names entry") << u"names entry"_s << false << false << u"menu"_s;
    QTest::newRow("two-player game, by the menu") << u"two players"_s << false << false << u"menu"_s;
    QTest::newRow("two-player game, by the key") << u"two players"_s << false << false << u"key"_s;
}

void TestComputer::commandsInEachState()
{
    QFETCH(QString, state);
    QFETCH(bool, takeBackEnabled);
    QFETCH(bool, hintEnabled);
    QFETCH(QString, how);
    testing::ModalRecorder boxes;
    std::unique_ptr<MainWindow> form;
    // The Board as it should be after the take-back, and the computer's mark framed then.
    QString expected;
    int framed = 0;
    if (state == u"player's turn"_s) {
        form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Advanced);
        QSignalSpy moves(form.get(), &MainWindow::computerMoved);
        testing::clickCell(*form, 45);
        QVERIFY(waitForComputerMoves(moves, 1));
        // The picture after the first exchange is what the take-back of the second must bring
        // back, with the frame over the first answer.
        expected = testing::boardPicture(*form);
        framed = moves.last().first().toInt();
        testing::clickCell(*form, fixedMove(form->game()));
        QVERIFY(waitForComputerMoves(moves, 2));
    } else if (state == u"computer thinking"_s) {
        form = startGameAgainstComputer(boxes, kEndless, Mark::X, Strength::Master);
        testing::clickCell(*form, 45);
        QVERIFY(thinking(*form));
        // Only the player's mark is on the Board while the computer thinks. Taking it back also
        // ends the search, and all 100 cells are empty again.
        expected = QString(100, u'.');
    } else if (state == u"computer's opening"_s) {
        form = startGameAgainstComputer(boxes, kSteady, Mark::O, Strength::Advanced);
        QSignalSpy moves(form.get(), &MainWindow::computerMoved);
        QVERIFY(waitForComputerMoves(moves, 1));
    } else if (state == u"game over"_s) {
        form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Master);
        QVERIFY(playOut(*form, carelessMove));
        QCOMPARE(form->game().phase(), game::Phase::Won);
    } else if (state == u"names entry"_s) {
        form = testing::startMainWindow(kSteady);
        testing::chooseComputer(boxes, *form, Mark::X, Strength::Advanced);
    } else {
        form = testing::startMainWindow(kSteady);
        testing::enterNames(*form, u"Eva"_s, u"Adam"_s);
        for (int cell : {45, 46, 55})
            testing::clickCell(*form, cell);
    }
    QCOMPARE(command(*form, "takeBackAction")->isEnabled(), takeBackEnabled);
    QCOMPARE(command(*form, "hintAction")->isEnabled(), hintEnabled);

    // Made after the state has been set up, so it counts only what comes after the take-back. A
    // search that lived on would show here as a move.
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    const QString before = testing::boardPicture(*form);
    const qsizetype boxesBefore = boxes.seen().size();
    if (how == u"menu"_s)
        testing::chooseMenuCommand(*form, "takeBackAction");
    else
        press(*form, "Ctrl+Z");
    QVERIFY(!thinking(*form));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(moves.size(), 0);
    QCOMPARE(boxes.seen().size(), boxesBefore);
    // Where the command is disabled, the Board must be exactly as before, and the checks that
    // follow a real take-back do not apply.
    if (!takeBackEnabled) {
        QCOMPARE(testing::boardPicture(*form), before);
        return;
    }
    // The player's turn on the Board as it was, and everything shown follows.
    QCOMPARE(testing::boardPicture(*form), expected);
    QCOMPARE(form->game().toMove(), Mark::O);
    QCOMPARE(form->findChild<tk::Label *>(u"turnIndicator"_s)->caption(), u"O"_s);
    // One number serves for both counters: the computer is X in the rows that get here, so on the
    // player's turn there are as many X as O.
    QCOMPARE(counters(*form), u"%1/%1"_s.arg(expected.count(u'O')));
    QCOMPARE(frame(*form)->isVisible(), framed != 0);
    if (framed)
        QCOMPARE(frame(*form)->geometry().topLeft(), QPoint(boardlayout::cellLeft(framed), boardlayout::cellTop(framed)));
    // Looks only at cells that changed, which are those the take-back emptied. A reader must hear
    // each as empty, and it must take clicks again.
    for (int cell = 1; cell <= board::kCells; ++cell) {
        if (before[cell - 1] != expected[cell - 1]) {
            QCOMPARE(accessible(form->cell(cell))->text(QAccessible::Name),
                     u"řádek %1, sloupec %2: prázdné"_s.arg((cell - 1) / 10 + 1).arg((cell - 1) % 10 + 1));
            QVERIFY(form->cell(cell)->isEnabled());
        }
    }
    QCOMPARE(accessible(form->findChild<QWidget *>(u"board"_s))->text(QAccessible::Description),
             framed ? moveAnnouncement(framed) : QString());
    // The command stays available as long as an O is left. In the "computer thinking" row none is,
    // so it turns grey; in the "player's turn" rows the first O remains.
    QCOMPARE(command(*form, "takeBackAction")->isEnabled(), expected.contains(u'O'));
    QVERIFY(command(*form, "hintAction")->isEnabled());
}

void TestComputer::takeBackThenANewMark()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::O, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QVERIFY(waitForComputerMoves(moves, 1));
    const int opening = moves.last().first().toInt();
    // The computer has O and opens, so the earliest position the player can go back to holds one
    // mark. The take-back must stop there and leave the opening in place.
    const QString opened = testing::boardPicture(*form);
    const int first = fixedMove(form->game());
    testing::clickCell(*form, first);
    QVERIFY(waitForComputerMoves(moves, 2));

    press(*form, "Ctrl+Z");
    QCOMPARE(testing::boardPicture(*form), opened);
    QVERIFY(frame(*form)->isVisible());
    QCOMPARE(frame(*form)->geometry().topLeft(), QPoint(boardlayout::cellLeft(opening), boardlayout::cellTop(opening)));
    QCOMPARE(counters(*form), u"1/0"_s);
    QVERIFY(!command(*form, "takeBackAction")->isEnabled());

    // Another mark than before, and the game goes on from there as any game does.
    const int other = first == 46 ? 47 : 46;
    // The whole point of the new mark is to leave the old line of play, so the chosen cell must
    // differ from the first one and be empty.
    QVERIFY(!form->game().at(other));
    testing::clickCell(*form, other);
    QCOMPARE(form->game().at(other), std::optional(Mark::X));
    QVERIFY(!frame(*form)->isVisible());
    QVERIFY(waitForComputerMoves(moves, 3));
    // Two O, the opening and the new answer, against the player's one X. The exchange that was
    // taken back no longer counts.
    QCOMPARE(counters(*form), u"2/1"_s);
    QCOMPARE(form->game().toMove(), Mark::X);
    // The cell of the mark taken back must be empty unless the computer has just chosen it for its
    // new answer.
    QVERIFY(!form->game().at(first) || moves.last().first().toInt() == first);
    QVERIFY(command(*form, "takeBackAction")->isEnabled());
}

void TestComputer::takeBackToTheStart()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Beginner);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // The list keeps the Board after each round, with the empty one first: boards[0] is before any
    // mark, boards[2] after two rounds.
    QStringList boards{testing::boardPicture(*form)};
    for (int round = 1; round <= 3; ++round) {
        testing::clickCell(*form, fixedMove(form->game()));
        QVERIFY(waitForComputerMoves(moves, round));
        boards << testing::boardPicture(*form);
    }
    // Going backwards, the take-back in round 3 must bring back boards[2], with counters "2/2",
    // and so on down to boards[0] and "0/0". Each step removes a whole exchange and not a single
    // mark.
    for (int round = 3; round >= 1; --round) {
        QVERIFY(command(*form, "takeBackAction")->isEnabled());
        testing::chooseMenuCommand(*form, "takeBackAction");
        QCOMPARE(testing::boardPicture(*form), boards[round - 1]);
        QCOMPARE(counters(*form), u"%1/%1"_s.arg(round - 1));
    }
    QVERIFY(!command(*form, "takeBackAction")->isEnabled());
    QVERIFY(!frame(*form)->isVisible());
    QCOMPARE(form->game().phase(), game::Phase::Playing);
    // Still the three moves of the way up: no take-back made the computer search and answer again,
    // not even at the empty Board.
    QCOMPARE(moves.size(), 3);
}

void TestComputer::hintIsFramedAndPlacesNothing()
{
    testing::ModalRecorder boxes;
    auto form = startGameAgainstComputer(boxes, kSteady, Mark::X, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    // hintShown comes with the cell of the hint once its search has ended. A hint must not be
    // reported by computerMoved, so the two are counted apart.
    QSignalSpy hints(form.get(), &MainWindow::hintShown);
    testing::clickCell(*form, 45);
    QVERIFY(waitForComputerMoves(moves, 1));
    const int answer = moves.last().first().toInt();
    const QString before = testing::boardPicture(*form);
    QWidget *hinted = hintFrame(*form);
    QVERIFY(hinted && !hinted->isVisible());

    heard().clear();
    press(*form, "Ctrl+H");
    QVERIFY(QTest::qWaitFor([&hints] { return hints.size() == 1; }, 10'000));
    const int cell = hints.last().first().toInt();
    // Gives anything still queued a chance to arrive before the Board is compared, so that a mark
    // placed in error would be seen.
    QVERIFY(testing::settle(form.get()));
    // Nothing placed: the Board, the counters and the turn are as they were.
    QCOMPARE(testing::boardPicture(*form), before);
    QCOMPARE(counters(*form), u"1/1"_s);
    QCOMPARE(form->game().toMove(), Mark::O);
    QCOMPARE(moves.size(), 1);
    QVERIFY(!hintSearched(*form));
    QCOMPARE(before[cell - 1], QChar(u'.'));

    // Framed in the player's colour, dashed, beside the computer's solid frame.
    const QRect cellRect(boardlayout::cellLeft(cell), boardlayout::cellTop(cell), boardlayout::kCellExtent,
                         boardlayout::kCellExtent);
    QVERIFY(hinted->isVisible());
    QVERIFY(frame(*form)->isVisible());
    QCOMPARE(hinted->geometry(), cellRect);
    QVERIFY(hinted->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage picture = form->client()->grab().toImage();
    // Counts the pixels of one colour along the top edge of a cell, 3 pixels down and from x = 3
    // to x = 37, which makes 35 places.
    const auto topEdge = [&picture](int cellNumber, const QColor &colour) {
        int drawn = 0;
        for (int x = 3; x <= 37; ++x)
            drawn += picture.pixelColor(QPoint(boardlayout::cellLeft(cellNumber) + x, boardlayout::cellTop(cellNumber) + 3))
                == colour;
        return drawn;
    };
    QCOMPARE(topEdge(answer, QColor(0, 0, 255)), 35);
    // A solid frame fills all 35 places, as the computer's does. A dashed one fills only part of
    // them: the wide bounds, 12 to 28, tell it from a solid line and from none without fixing the
    // exact pattern.
    const int dashes = topEdge(cell, QColor(255, 0, 0));
    QVERIFY2(dashes >= 12 && dashes <= 28, qPrintable(QString::number(dashes)));

    // A reader hears it, and finds it on the Board until it goes.
    QStringList told;
    for (const Heard &event : heard())
        if (event.object == hinted && event.type == QAccessible::ObjectShow)
            told << u"%1 %2"_s.arg(event.name).arg(event.role == QAccessible::Notification);
    QCOMPARE(told, QStringList{moveAnnouncement(cell, u"Rada"_s) + u" 1"_s});
    QWidget *board = form->findChild<QWidget *>(u"board"_s);
    QCOMPARE(accessible(board)->text(QAccessible::Description), moveAnnouncement(cell, u"Rada"_s));

    // The player takes the hint: the mark goes there, and the hint is gone.
    testing::clickCell(*form, cell);
    QCOMPARE(form->game().at(cell), std::optional(Mark::O));
    QVERIFY(!hinted->isVisible());
    QVERIFY(waitForComputerMoves(moves, 2));
    QCOMPARE(accessible(board)->text(QAccessible::Description), moveAnnouncement(moves.last().first().toInt()));
    // Placing the mark uses the hint up, and no new one is searched for by itself.
    QCOMPARE(hints.size(), 1);
}

void TestComputer::hintGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("whileSearching"); // else once the frame is up
    for (bool searching : {false, true}) {
        const char *when = searching ? "stops the search" : "takes the frame";
        for (const QString &how : {u"player's mark"_s, u"take-back"_s, u"new game"_s, u"close"_s}) {
            // Closing is tried only against a running search, so of the eight combinations seven
            // become rows.
            if (how == u"close"_s && !searching)
                continue;
            QTest::addRow("%s %s", qPrintable(how), when) << how << searching;
        }
    }
}

void TestComputer::hintGoes()
{
    QFETCH(QString, how);
    QFETCH(bool, whileSearching);
    testing::ModalRecorder boxes;
    // Začátečník answers within its shallow depth whatever the limits; the hint searches
    // at full strength, without end where it is to be stopped.
    auto form = startGameAgainstComputer(boxes, whileSearching ? kEndless : kSteady, Mark::X, Strength::Beginner);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QSignalSpy hints(form.get(), &MainWindow::hintShown);
    // One full exchange first, so that it is the player's turn, a hint is allowed and there is
    // something to take back.
    testing::clickCell(*form, 45);
    QVERIFY(waitForComputerMoves(moves, 1));
    press(*form, "Ctrl+H");
    if (whileSearching) {
        // The endless limits make sure that the hint is still being searched for when the step
        // below comes. In the other rows the frame has to be up first.
        QVERIFY(hintSearched(*form));
    } else {
        QVERIFY(QTest::qWaitFor([&hints] { return hints.size() == 1; }, 10'000));
        QVERIFY(hintFrame(*form)->isVisible());
    }
    // Cells count from 1, so 0 means that there is no hint yet and cannot equal the cell chosen
    // below.
    const int hinted = hints.isEmpty() ? 0 : hints.last().first().toInt();

    if (how == u"player's mark"_s) {
        // The mark goes to another cell than the hinted one, so the test shows that any mark of
        // the player removes the hint, not just one that follows it.
        int cell = fixedMove(form->game());
        if (cell == hinted)
            cell = carelessMove(form->game());
        testing::clickCell(*form, cell);
        QCOMPARE(form->game().at(cell), std::optional(Mark::O));
    } else if (how == u"take-back"_s) {
        press(*form, "Ctrl+Z");
        QCOMPARE(testing::boardPicture(*form), QString(100, u'.'));
    } else if (how == u"new game"_s) {
        testing::chooseMenuCommand(*form, "newGameAction");
    } else {
        QVERIFY(form->close());
    }
    // Asked straight after the step, before the event loop runs: the search has to be stopped by
    // the step itself and not by its answer coming in.
    QVERIFY(!hintSearched(*form));
    QVERIFY(testing::settle(form.get()));
    QVERIFY(!hintFrame(*form)->isVisible());
    // A stopped search must report no hint even after the queue has been emptied. Otherwise the
    // one that was shown remains the only one.
    QCOMPARE(hints.size(), whileSearching ? 0 : 1);
    QVERIFY(!accessible(form->findChild<QWidget *>(u"board"_s))->text(QAccessible::Description).startsWith(u"Rada"_s));
}

void TestComputer::sameMovesMeetOtherAnswersWithAnotherSeed_data()
{
    // Master is left out: the two lower strengths are the ones held to varied play here.
    QTest::addColumn<Strength>("strength");
    QTest::newRow("Začátečník") << Strength::Beginner;
    QTest::newRow("Pokročilý") << Strength::Advanced;
}

void TestComputer::sameMovesMeetOtherAnswersWithAnotherSeed()
{
    QFETCH(Strength, strength);
    QList<QList<int>> answers;
    // A few seeds, as two may meet the same choice where the search finds few moves alike.
    for (std::uint64_t seed : {1, 2, 3, 4}) {
        testing::ModalRecorder boxes;
        // The seed is the one thing that differs between the games: the node limit, the absent
        // clock and the player's moves are the same, so a different answer can only come from it.
        auto form = startGameAgainstComputer(boxes, {kSteady.maxNodes, seed, 0ms}, Mark::X, strength);
        QSignalSpy moves(form.get(), &MainWindow::computerMoved);
        // Four rounds at most, and fewer if someone wins earlier. The signals of each game are
        // gathered in order into one list of cells.
        for (int round = 1; round <= 4 && form->game().inPlay(); ++round) {
            testing::clickCell(*form, fixedMove(form->game()));
            QVERIFY(waitForComputerMoves(moves, round));
        }
        QList<int> played;
        for (const QList<QVariant> &move : moves)
            played << move.first().toInt();
        answers << played;
    }
    // Only if all lists equal the first does its count reach the number of seeds. One game that
    // went another way is enough to pass.
    QVERIFY2(answers.count(answers.first()) < answers.size(), "every seed met the same answers");
}

void TestComputer::phasesOfAGame_data()
{
    // Each step is a command and the phase it leaves the game in; every command is also
    // tried where the phase does not allow it, and must then change nothing.
    QTest::addColumn<QStringList>("steps");
    // The phase while each box or window was up, in order.
    QTest::addColumn<QStringList>("boxes");
    // A step reads "command: phase", split at the first colon by phasesOfAGame(). Commands that
    // the phase forbids stand among the others, such as a mark during names entry or a take-back
    // in a game of two.
    QStringList twoWon{u"start: names entry"_s, u"mark 45: names entry"_s, u"two players: person to move"_s,
                       u"hint: person to move"_s, u"take-back: person to move"_s};
    // O gets 1, 2, 3, 4 in the first row and X gets 11, 12, 13, 14 below it, taking turns. Neither
    // has five, so the phase stays the same through all eight.
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        twoWon << u"mark %1: person to move"_s.arg(cell);
    // Mark 5 completes cells 1 to 5 for O, who is Adam, so the step ends in "over" and the box
    // seen on the way says "Výtězem je: Adam" while the game was "ending". Cell 50 is empty but
    // must take no mark any more.
    twoWon << u"about: person to move"_s << u"mark 5: over"_s << u"mark 50: over"_s << u"take-back: over"_s
           << u"new game: names entry"_s << u"two players: person to move"_s;
    QTest::newRow("a game of two, won") << twoWon
                                        << QStringList{u"aboutWindow: person to move"_s, u"Výtězem je: Adam: ending"_s};
    QTest::newRow("a game of two, drawn")
        << QStringList{u"start: names entry"_s, u"two players: person to move"_s, u"fill the drawn Board: over"_s,
                       u"high scores: over"_s, u"new game: names entry"_s}
        << QStringList{u"Remíza: ending"_s, u"highScoresWindow: over"_s};
    // The computer is X, so mark 45 hands it the turn. Mark 46 and the hint are refused until
    // "answer" has waited for its move. Later, mark 45 followed at once by a take-back goes from a
    // search under way straight back to the player's turn.
    QTest::newRow("against the computer as X")
        << QStringList{u"start: names entry"_s,
                       u"computer as X: names entry"_s,
                       u"hint: names entry"_s,
                       u"names: person to move"_s,
                       u"take-back: person to move"_s,
                       u"mark 45: computer to move"_s,
                       u"mark 46: computer to move"_s,
                       u"hint: computer to move"_s,
                       u"answer: person to move"_s,
                       u"hint: person to move"_s,
                       u"about: person to move"_s,
                       u"take-back: person to move"_s,
                       u"mark 45: computer to move"_s,
                       u"take-back: person to move"_s,
                       u"play out: over"_s,
                       u"hint: over"_s,
                       u"take-back: over"_s,
                       u"new game: names entry"_s}
        << QStringList{u"aboutWindow: person to move"_s, u"Výtězem je: Počítač: ending"_s};
    // With the computer as O, confirming the name leads directly to its turn. After mark 100 and
    // its answer, the take-back returns to the player's turn over the opening mark. No box
    // appears, as the game is given up before its end.
    QTest::newRow("against the computer as O")
        << QStringList{u"start: names entry"_s, u"computer as O: names entry"_s, u"names: computer to move"_s,
                       u"answer: person to move"_s, u"mark 100: computer to move"_s, u"answer: person to move"_s,
                       u"take-back: person to move"_s, u"new game: names entry"_s}
        << QStringList{};
}

// A game walked through its commands: after each, the phase, what the menu offers and
// whether the Board takes clicks follow the window's one table of what may happen.
void TestComputer::phasesOfAGame()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, boxes);
    using Happening = game::Match::Happening;
    testing::ModalRecorder recorder;
    auto form = testing::startMainWindow(kSteady);
    QStringList seen;
    // A window is known by its object name and a message by its text. The phase is read while the
    // box is up, the only time at which "ending" can be seen.
    const auto record = [&](const tk::ModalShown &shown) {
        seen << (shown.kind == tk::ModalKind::Window ? shown.window->objectName() : shown.text) + u": "_s
                + phaseName(form->match().phase());
        return true;
    };
    recorder.onShown(record);
    QSignalSpy hints(form.get(), &MainWindow::hintShown);
    for (const QString &step : steps) {
        const QString command = step.section(u": "_s, 0, 0);
        const QString phase = step.section(u": "_s, 1);
        const QString before = testing::boardPicture(*form);
        const auto may = [&form](Happening what) { return form->match().allows(what); };
        // What the phase allows is read before the command runs, since the command may change the
        // phase. Each branch then compares what happened with these, so a step that is refused is
        // tested as strictly as one that works.
        const bool mayMark = may(Happening::Mark);
        const bool mayTakeBack = may(Happening::TakeBack);
        const bool mayHint = may(Happening::Hint);
        const qsizetype hintsBefore = hints.size();
        bool did = true; // whether the command did what it asks
        if (command == u"two players"_s) {
            testing::enterNames(*form, u"Adam"_s, u"Eva"_s);
        } else if (command.startsWith(u"computer as "_s)) {
            // chooseComputer puts its own callback into the recorder to work the opponent window,
            // so the test's one is installed again after it. For that reason the opponent window
            // does not appear among the expected boxes.
            testing::chooseComputer(recorder, *form, command.endsWith(u'O') ? Mark::O : Mark::X, Strength::Master);
            recorder.onShown(record);
        } else if (command == u"names"_s) {
            enterPlayerName(*form, u"Eva"_s);
        } else if (command.startsWith(u"mark "_s)) {
            const int cell = command.mid(5).toInt();
            testing::clickCell(*form, cell);
            // A mark counts as placed only if the cell was empty before and has a caption now.
            // That must agree with what the phase allowed before the click.
            did = before[cell - 1] == u'.' && form->cell(cell)->caption() != QString();
            QCOMPARE(did, mayMark);
        } else if (command == u"answer"_s) {
            QVERIFY(QTest::qWaitFor([&form] { return !form->game().computerToMove(); }, 10'000));
        } else if (command == u"hint"_s) {
            press(*form, "Ctrl+H");
            if (mayHint)
                QVERIFY(QTest::qWaitFor([&] { return hints.size() > hintsBefore; }, 10'000));
            // Also run when no hint is allowed, so that a hint given in error has time to show
            // itself before the count is compared.
            QVERIFY(testing::settle(form.get()));
            QCOMPARE(hints.size() > hintsBefore, mayHint);
        } else if (command == u"take-back"_s) {
            const int marks = marksOnBoard(*form);
            press(*form, "Ctrl+Z");
            // A take-back can remove one mark or two, depending on whether the computer has
            // answered, so the check asks only whether there are fewer.
            QCOMPARE(marksOnBoard(*form) < marks, mayTakeBack);
        } else if (command == u"new game"_s) {
            QVERIFY(may(Happening::NewGame));
            press(*form, "Ctrl+N");
        } else if (command == u"about"_s || command == u"high scores"_s) {
            testing::chooseMenuCommand(*form, command == u"about"_s ? "aboutAction" : "highScoresAction");
        } else if (command == u"fill the drawn Board"_s) {
            for (int cell : testing::fillClicks(testing::kDrawnBoard))
                testing::clickCell(*form, cell);
        } else if (command == u"play out"_s) {
            QVERIFY(playOut(*form, carelessMove));
        } else {
            QCOMPARE(command, u"start"_s);
        }
        // Read after the command is finished and its boxes are closed, so the passing phases "end
        // due" and "ending" do not appear in the steps.
        const game::Match::Phase now = form->match().phase();
        QVERIFY2(phaseName(now) == phase, qPrintable(u"after %1: %2"_s.arg(command, phaseName(now))));
        QVERIFY2(command.startsWith(u"mark "_s) || did, qPrintable(step));
        // The leading :: reaches the helper function, because the local string of the same name
        // hides it here.
        QCOMPARE(::command(*form, "takeBackAction")->isEnabled(), may(Happening::TakeBack));
        QCOMPARE(::command(*form, "hintAction")->isEnabled(), may(Happening::Hint));
        // The cells stay enabled while the computer thinks, although a click does nothing then.
        // Only names entry and the end of a game lock the Board.
        const bool playing = now == game::Match::Phase::PersonToMove || now == game::Match::Phase::ComputerToMove;
        QVERIFY2(testing::allCellsEnabled(*form, playing), qPrintable(step));
    }
    QCOMPARE(seen, boxes);
}

void TestComputer::postedAnswerOfAStoppedSearch_data()
{
    // Two kinds of search and three ways to end each make six rows.
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("then");
    for (bool hint : {false, true}) {
        for (const QString &then : {u"stop"_s, u"new game"_s, u"another search"_s})
            QTest::addRow("%s, then %s", hint ? "hint" : "move", qPrintable(then)) << hint << then;
    }
}

// The computer player alone: a search stopped or replaced before its end posts nothing,
// and every answer carries the ticket of the request it answers, for the match to judge.
void TestComputer::postedAnswerOfAStoppedSearch()
{
    QFETCH(bool, hint);
    QFETCH(QString, then);
    // The first search has no end of its own, so only the stop can end it.
    ComputerPlayer computer(kEndless);
    QSignalSpy answers(&computer, &ComputerPlayer::answered);
    game::ComputerRequest request;
    request.task = hint ? game::ComputerRequest::Task::Hint : game::ComputerRequest::Task::Move;
    request.strength = static_cast<int>(Strength::Master);
    // The ticket ties an answer to its request. The first search gets 7 and its replacement 8, so
    // the answer that arrives shows which of them it belongs to.
    request.ticket = 7;
    computer.ask(request);
    // Gives the search time to get going, so that a running search is stopped and not one that has
    // yet to start.
    QTest::qWait(50);
    if (then == u"stop"_s) {
        computer.stop();
    } else if (then == u"new game"_s) {
        computer.newGame();
    } else {
        // The next search is a five to complete, found at once however deep it may go.
        for (int cell : {1, 2, 3, 4})
            request.cells[std::size_t(board::indexOf(cell))] = request.toMove;
        // The other side also has four in a row, so both sides have equally many marks. The side
        // to move already has cells 1 to 4 at the edge, where only cell 5 completes the five, and
        // winning at once comes before any defence.
        for (int cell : {91, 92, 93, 94})
            request.cells[std::size_t(board::indexOf(cell))] = game::opponentOf(request.toMove);
        request.ticket = 8;
        computer.ask(request);
    }
    const bool searchesOn = then == u"another search"_s;
    if (searchesOn)
        QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 10'000));
    // A little longer than the answer needs, and then the queue is emptied, so that a second
    // answer, from the search that was ended, would still be counted.
    QTest::qWait(100);
    QVERIFY(testing::settle(&computer));
    QCOMPARE(answers.size(), searchesOn ? 1 : 0);
    // The signal carries the ticket and then the cell: request 8, answered with cell 5.
    if (searchesOn)
        QCOMPARE(answers.first(), (QList<QVariant>{QVariant::fromValue(std::uint64_t{8}), 5}));
}

void TestComputer::postedAnswerMeetsTheGameMovedOn_data()
{
    QTest::addColumn<bool>("hint");
    QTest::addColumn<QString>("then");
    // For each kind of answer the rows list what the player may do between its posting and its
    // delivery. In the rows where the computer ends up to move, a new search is on when the old
    // answer comes, and the two must not be confused.
    QTest::newRow("move, then a take-back and another mark") << false << u"take-back and a mark"_s;
    QTest::newRow("move, then a new game the computer opens") << false << u"new game"_s;
    QTest::newRow("move, then the computer chosen as O") << false << u"opponent"_s;
    QTest::newRow("hint, then the player's mark") << true << u"mark"_s;
    QTest::newRow("hint, then a take-back") << true << u"take-back"_s;
    QTest::newRow("hint, then a new game") << true << u"new game"_s;
    QTest::newRow("hint, then the computer chosen as O") << true << u"opponent"_s;
}

// The window: whatever moved the game on while an answer was on its way, that answer
// never lands, and the game goes on as it would have without it.
void TestComputer::postedAnswerMeetsTheGameMovedOn()
{
    QFETCH(bool, hint);
    QFETCH(QString, then);
    testing::ModalRecorder boxes;
    // After the new game of this row the computer opens it, and so it searches on.
    const Mark computerMark = then == u"new game"_s && !hint ? Mark::O : Mark::X;
    auto form = startGameAgainstComputer(boxes, kSteady, computerMark, Strength::Advanced);
    QSignalSpy moves(form.get(), &MainWindow::computerMoved);
    QSignalSpy hints(form.get(), &MainWindow::hintShown);
    // As O the computer has opened the game by itself. As X it needs a mark from the player first,
    // and 45 is the one.
    if (computerMark == Mark::X)
        testing::clickCell(*form, 45);
    QVERIFY(waitForComputerMoves(moves, 1));
    // From here the spy counts only moves made after the late answer was sent, so the opening
    // exchange does not have to be subtracted.
    moves.clear();
    // The computer's own marks cannot be foreseen, and one may lie on a wanted cell, so the first
    // free one of a few is taken. The lists are longer than the number of marks that could block
    // them at that point.
    const auto freeCell = [&form](std::initializer_list<int> cells) {
        for (int cell : cells)
            if (!form->game().at(cell))
                return cell;
        return 0;
    };
    const int firstGame = form->game().gameNumber();

    // A snapshot taken right after the late answer was delivered. Without it a new answer could
    // land before the checks at the end, and the two could not be told apart.
    struct After {
        qsizetype moves;
        qsizetype hints;
        bool hintFramed;
        bool thinking;
        QString board;
    };
    std::optional<After> after;
    QString expectedBoard;
    bool thinksAfter = false;
    // Queued before anything that starts a search (and after any window's own loop), so it
    // runs right after the late answer and before any new one.
    const auto lookAfterTheLateAnswer = [&] {
        QMetaObject::invokeMethod(form.get(), [&] {
            after = After{moves.size(), hints.size(), hintFrame(*form)->isVisible(), thinking(*form),
                          testing::boardPicture(*form)};
        }, Qt::QueuedConnection);
    };
    // Installed only after the first answer has been delivered, so that the next queued call to
    // the computer, the late answer itself, is the one that sets it off. It must stay alive until
    // then, as its end would remove the filter.
    BeforeDelivery late(computerOf(*form), [&] {
        if (then == u"take-back"_s || then == u"take-back and a mark"_s)
            form->takeBack();
        if (then == u"new game"_s) {
            form->newGame();
        } else if (then == u"opponent"_s) {
            // The callback must let other boxes pass: only in the opponent window does it choose O
            // and press OK. Choosing the computer as O starts a new game in which it has the first
            // move.
            boxes.onShown([](const tk::ModalShown &shown) {
                if (shown.window->objectName() != u"opponentWindow"_s)
                    return true;
                QTest::mouseClick(shown.window->findChild<QAbstractButton *>(u"computerPlaysO"_s), Qt::LeftButton);
                QTest::mouseClick(shown.window->findChild<QAbstractButton *>(u"okButton"_s), Qt::LeftButton);
                return false;
            });
            form->chooseOpponent();
        }
        // The order is what makes the snapshot work: the look is queued before the mark or the
        // name below can start a search, so it runs ahead of that search's answer. Moved below
        // them, it could come too late.
        lookAfterTheLateAnswer();
        if (then == u"take-back and a mark"_s || then == u"mark"_s)
            form->playCell(freeCell({56, 57, 66}));
        else if (then == u"new game"_s || then == u"opponent"_s)
            enterPlayerName(*form, u"Eva"_s);
        // What the player's step led to, written down before the late answer gets through. The
        // snapshot has to match both values, which means that the answer changed neither the Board
        // nor whose turn it is.
        thinksAfter = form->game().computerToMove();
        expectedBoard = testing::boardPicture(*form);
    });
    // The answer this row sends on its way: a hint, or the computer's to the player's mark.
    if (hint)
        form->askForHint();
    else
        testing::clickCell(*form, freeCell({34, 23, 67}));
    // The snapshot is taken in the queue, so its presence shows that the late answer has been
    // delivered. That late.ran() holds proves that the player's step came before it.
    QVERIFY(QTest::qWaitFor([&] { return after.has_value(); }, 10'000));
    QVERIFY(late.ran());
    QCOMPARE(after->moves, 0);
    QCOMPARE(after->hints, 0);
    QVERIFY(!after->hintFramed);
    QCOMPARE(after->board, expectedBoard);
    QCOMPARE(after->thinking, thinksAfter);
    // The game goes on from where it stood: the computer's next answer is its only one.
    if (thinksAfter)
        QVERIFY(waitForComputerMoves(moves, 1));
    QVERIFY(testing::settle(form.get()));
    QCOMPARE(moves.size(), thinksAfter ? 1 : 0);
    // 100 less the empty cells is the number of marks there should be, and one more where the
    // computer had a move to make. A late mark would make it one too many.
    QCOMPARE(marksOnBoard(*form), 100 - expectedBoard.count(u'.') + (thinksAfter ? 1 : 0));
    QCOMPARE(hints.size(), 0);
    QVERIFY(!hintFrame(*form)->isVisible());
    // A take-back or a mark stays within the same game, while a new game or another opponent must
    // have raised the number, which is how the window tells them apart from here.
    QCOMPARE(form->game().gameNumber() == firstGame, then != u"new game"_s && then != u"opponent"_s);
}

// Starts a full QApplication, as these tests need real windows, focus and mouse clicks. The
// include after it brings in the code moc makes for the class declared in this source file, which
// has no header.
QTEST_MAIN(TestComputer)
#include "test_computer.moc"
