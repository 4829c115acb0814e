// test_soak.cpp: thousands of random games through the main window's handlers, checked against a model after every step.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"
#include "aboutwindow.h"
#include "highscoreswindow.h"
#include "winnerwindow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

#include <array>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

constexpr int kDefaultGames = 1000;
constexpr quint32 kDefaultSeed = 140514;
// A game stays short enough that abandoned games, wins and draws all turn up.
constexpr quint32 kNewGameOneIn = 150;
// Random play almost never fills the Board; in these games both players avoid five.
constexpr quint32 kCarefulGameOneIn = 8;

const QString kNameLetters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -_."
                             u"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ"_s;
const QStringList kJokeNames{u"Orv"_s, u"ZeVRIKek"_s};

enum class Phase { Names, Playing, Won, Drawn };

const char *phaseName(Phase phase)
{
    switch (phase) {
    case Phase::Names:
        return "names";
    case Phase::Playing:
        return "playing";
    case Phase::Won:
        return "won";
    case Phase::Drawn:
        return "drawn";
    }
    return "?";
}

game::Phase gamePhase(Phase phase)
{
    switch (phase) {
    case Phase::Names:
        return game::Phase::NamesEntry;
    case Phase::Playing:
        return game::Phase::Playing;
    case Phase::Won:
        return game::Phase::Won;
    case Phase::Drawn:
        return game::Phase::Drawn;
    }
    return game::Phase::NamesEntry;
}

struct Box {
    tk::ModalKind kind;
    QString text;
    QString objectName;

    bool operator==(const Box &) const = default;
};

QString describe(const QList<Box> &boxes)
{
    QStringList parts;
    for (const Box &box : boxes)
        parts.append(u"%1:%2%3"_s.arg(int(box.kind)).arg(box.text, box.objectName));
    return u"["_s + parts.join(u", "_s) + u"]"_s;
}

int settingFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// What the game should look like, kept without asking the program.
struct Model {
    std::array<QChar, board::kCells> cells{};
    Phase phase = Phase::Names;
    int marksO = 0;
    int marksX = 0;
    int recordO = 0;
    int recordX = 0;
    QString holderO;
    QString holderX;

    Model() { cells.fill(u'.'); }

    void clearBoard()
    {
        cells.fill(u'.');
        marksO = 0;
        marksX = 0;
    }

    // Whether mark at cell makes five or more in any line through it.
    bool completesLine(int cell, QChar mark) const
    {
        const int row = board::rowOf(cell);
        const int column = board::columnOf(cell);
        const auto holds = [&](int r, int c) {
            return r >= 1 && r <= board::kSize && c >= 1 && c <= board::kSize
                   && cells[std::size_t(board::cellAt(r, c) - 1)] == mark;
        };
        for (const auto &[dr, dc] : {std::pair{0, 1}, {1, 0}, {1, 1}, {1, -1}}) {
            int run = 1;
            for (int k = 1; holds(row + k * dr, column + k * dc); ++k)
                ++run;
            for (int k = 1; holds(row - k * dr, column - k * dc); ++k)
                ++run;
            if (run >= lines::kRunLength)
                return true;
        }
        return false;
    }
};

struct Tally {
    int games = 0;
    int winsO = 0;
    int winsX = 0;
    int draws = 0;
    int abandoned = 0;
    int jokeWins = 0;
    int refusedNames = 0;
    int marks = 0;
    int ignoredClicks = 0;
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void randomGames();

private:
    void setNames(QRandomGenerator &random);
    QString randomName(QRandomGenerator &random);
    // Performs one step; answers an empty string or what went wrong.
    QString pressOk();
    QString newGame();
    QString click(int cell, bool byMouse);
    int carefulMove(QRandomGenerator &random) const;
    QString expectBoxes(const QList<Box> &expected);
    QString violation() const;
    const game::Game &game() const { return form_->game(); }

    std::unique_ptr<MainWindow> form_;
    std::optional<tk::ModalObserverScope> boxesClose_;
    QList<Box> seen_;
    QLineEdit *fieldO_ = nullptr;
    QLineEdit *fieldX_ = nullptr;
    tk::Label *counterO_ = nullptr;
    tk::Label *counterX_ = nullptr;
    Model model_;
    Tally tally_;
};

void TestSoak::initTestCase()
{
    testing::setUpGameApplication();
    form_ = testing::startMainWindow();
    fieldO_ = form_->findChild<QLineEdit *>(u"nameFieldO"_s);
    fieldX_ = form_->findChild<QLineEdit *>(u"nameFieldX"_s);
    counterO_ = form_->findChild<tk::Label *>(u"markCounterO"_s);
    counterX_ = form_->findChild<tk::Label *>(u"markCounterX"_s);
    QVERIFY(fieldO_ && fieldX_ && counterO_ && counterX_);
    // Every box and window is noted and closed the moment it is on screen.
    boxesClose_.emplace([this](const tk::ModalShown &shown) {
        seen_.append({shown.kind, shown.text, shown.window ? shown.window->objectName() : QString()});
        tk::closeModal(shown.window);
    });
}

void TestSoak::cleanupTestCase()
{
    boxesClose_.reset();
    form_.reset();
}

QString TestSoak::randomName(QRandomGenerator &random)
{
    if (random.bounded(10u) == 0)
        return kJokeNames.at(random.bounded(int(kJokeNames.size())));
    const int length = random.bounded(11);
    QString name;
    for (int i = 0; i < length; ++i)
        name += kNameLetters.at(random.bounded(int(kNameLetters.size())));
    return name;
}

void TestSoak::setNames(QRandomGenerator &random)
{
    fieldO_->setText(randomName(random));
    fieldX_->setText(randomName(random));
}

QString TestSoak::expectBoxes(const QList<Box> &expected)
{
    if (seen_ == expected)
        return {};
    return u"boxes shown %1, expected %2"_s.arg(describe(seen_), describe(expected));
}

QString TestSoak::pressOk()
{
    const QString nameO = fieldO_->text();
    const QString nameX = fieldX_->text();
    seen_.clear();
    form_->confirmNames();
    if (nameO.isEmpty() || nameX.isEmpty()) {
        ++tally_.refusedNames;
        return expectBoxes({{tk::ModalKind::Error, u"Musíte zadat svá jména"_s, {}}});
    }
    ++tally_.games;
    model_.phase = Phase::Playing;
    if (game().name(Mark::O) != nameO || game().name(Mark::X) != nameX)
        return u"names read as '%1'/'%2', fields hold '%3'/'%4'"_s.arg(game().name(Mark::O), game().name(Mark::X), nameO, nameX);
    return expectBoxes({});
}

QString TestSoak::newGame()
{
    if (model_.phase == Phase::Playing)
        ++tally_.abandoned;
    seen_.clear();
    form_->newGame();
    model_.clearBoard();
    model_.phase = Phase::Names;
    return expectBoxes({});
}

QString TestSoak::click(int cell, bool byMouse)
{
    seen_.clear();
    if (byMouse)
        testing::clickCell(*form_, cell);
    else
        form_->playCell(cell);

    QChar &target = model_.cells[std::size_t(cell - 1)];
    if (model_.phase != Phase::Playing || target != u'.') {
        ++tally_.ignoredClicks;
        return expectBoxes({});
    }
    const bool oMoves = model_.marksO == model_.marksX;
    target = oMoves ? u'O' : u'X';
    int &marks = oMoves ? model_.marksO : model_.marksX;
    ++marks;
    ++tally_.marks;

    if (model_.completesLine(cell, target)) {
        const QString winner = (oMoves ? fieldO_ : fieldX_)->text();
        QList<Box> expected{{tk::ModalKind::Message, u"Výtězem je: "_s + winner, {}}};
        if (kJokeNames.contains(winner)) {
            expected.append({tk::ModalKind::Window, {}, u"winnerWindow"_s});
            ++tally_.jokeWins;
        }
        int &record = oMoves ? model_.recordO : model_.recordX;
        if (record == 0 || marks < record) {
            record = marks;
            (oMoves ? model_.holderO : model_.holderX) = winner;
        }
        ++(oMoves ? tally_.winsO : tally_.winsX);
        model_.phase = Phase::Won;
        const game::ChildOfFortune child = winner == u"Orv"_s ? game::ChildOfFortune::Orv : game::ChildOfFortune::ZeVRIKek;
        if (game().childOfFortune() != child)
            return u"the wrong child of fortune after a win by '%1'"_s.arg(winner);
        return expectBoxes(expected);
    }
    if (model_.marksO + model_.marksX == board::kCells) {
        ++tally_.draws;
        model_.phase = Phase::Drawn;
        return expectBoxes({{tk::ModalKind::Message, u"Remíza"_s, {}}});
    }
    return expectBoxes({});
}

int TestSoak::carefulMove(QRandomGenerator &random) const
{
    const QChar mark = model_.marksO == model_.marksX ? u'O' : u'X';
    QList<int> safe;
    QList<int> empty;
    for (int n = 1; n <= board::kCells; ++n) {
        if (model_.cells[std::size_t(n - 1)] != u'.')
            continue;
        empty.append(n);
        if (!model_.completesLine(n, mark))
            safe.append(n);
    }
    const QList<int> &choice = safe.isEmpty() ? empty : safe;
    return choice.at(random.bounded(int(choice.size())));
}

QString TestSoak::violation() const
{
    int filled = 0;
    for (int n = 1; n <= board::kCells; ++n) {
        const QString &caption = form_->cell(n)->caption();
        const QChar expected = model_.cells[std::size_t(n - 1)];
        if (expected == u'.' ? !caption.isEmpty() : caption != QString(expected))
            return u"cell %1 shows '%2', expected '%3'"_s.arg(n).arg(caption).arg(expected);
        if (!caption.isEmpty())
            ++filled;
    }
    if (filled != game().marksPlaced(Mark::O) + game().marksPlaced(Mark::X))
        return u"%1 marks on the Board, counters %2 + %3"_s.arg(filled).arg(game().marksPlaced(Mark::O)).arg(game().marksPlaced(Mark::X));
    if (game().marksPlaced(Mark::O) != model_.marksO || game().marksPlaced(Mark::X) != model_.marksX)
        return u"counters %1/%2, expected %3/%4"_s.arg(game().marksPlaced(Mark::O)).arg(game().marksPlaced(Mark::X)).arg(model_.marksO).arg(model_.marksX);
    if (const int lead = game().marksPlaced(Mark::O) - game().marksPlaced(Mark::X); lead != 0 && lead != 1)
        return u"O leads X by %1 marks"_s.arg(lead);
    if (counterO_->caption() != QString::number(game().marksPlaced(Mark::O)) || counterX_->caption() != QString::number(game().marksPlaced(Mark::X)))
        return u"labels show %1/%2, counters %3/%4"_s.arg(counterO_->caption(), counterX_->caption())
            .arg(game().marksPlaced(Mark::O))
            .arg(game().marksPlaced(Mark::X));
    if ((game().toMove() == Mark::X) != (game().marksPlaced(Mark::O) != game().marksPlaced(Mark::X)))
        return u"X to move: %1, with counters %2/%3"_s.arg(game().toMove() == Mark::X).arg(game().marksPlaced(Mark::O)).arg(game().marksPlaced(Mark::X));
    if (game().record(Mark::O).marks != model_.recordO || game().record(Mark::O).holder != model_.holderO || game().record(Mark::X).marks != model_.recordX
        || game().record(Mark::X).holder != model_.holderX)
        return u"records O %1 '%2', X %3 '%4'; expected O %5 '%6', X %7 '%8'"_s.arg(game().record(Mark::O).marks)
            .arg(game().record(Mark::O).holder)
            .arg(game().record(Mark::X).marks)
            .arg(game().record(Mark::X).holder)
            .arg(model_.recordO)
            .arg(model_.holderO)
            .arg(model_.recordX)
            .arg(model_.holderX);

    const bool open = model_.phase == Phase::Playing;
    for (int n = 1; n <= board::kCells; ++n) {
        if (form_->cell(n)->isEnabled() != open)
            return u"cell %1 %2 in phase %3"_s.arg(n)
                .arg(open ? u"disabled"_s : u"enabled"_s)
                .arg(QLatin1String(phaseName(model_.phase)));
    }
    if (game().phase() != gamePhase(model_.phase))
        return u"the game is in phase %1, expected %2"_s.arg(int(game().phase())).arg(QLatin1String(phaseName(model_.phase)));
    return {};
}

void TestSoak::randomGames()
{
    const int games = settingFromEnvironment("ZENKOLKY_SOAK_GAMES", kDefaultGames);
    const quint32 seed = quint32(settingFromEnvironment("ZENKOLKY_SOAK_SEED", int(kDefaultSeed)));
    qInfo("soak: %d games, seed %u (ZENKOLKY_SOAK_GAMES / ZENKOLKY_SOAK_SEED repeat a run)", games, seed);
    QRandomGenerator random(seed);
    QElapsedTimer timer;
    timer.start();

    long step = 0;
    const auto checked = [&](const QString &stepFailure) {
        ++step;
        const QString failure = stepFailure.isEmpty() ? violation() : stepFailure;
        if (failure.isEmpty())
            return true;
        const QString where = u"game %1, step %2, seed %3: "_s.arg(tally_.games).arg(step).arg(seed);
        QTest::qFail(qPrintable(where + failure), __FILE__, __LINE__);
        return false;
    };

    if (!checked({}))
        return;
    int reported = 0;
    while (tally_.games < games) {
        // Progress on long runs, so a slowdown as windows pile up shows in the log.
        if (tally_.games % 1000 == 0 && tally_.games > reported) {
            reported = tally_.games;
            qInfo("soak: %d games after %lld ms", reported, timer.elapsed());
        }
        // Names: now and then an empty one, which the game refuses with an error box.
        while (model_.phase == Phase::Names) {
            setNames(random);
            if (random.bounded(20u) == 0 && !checked(newGame()))
                return;
            if (!checked(pressOk()))
                return;
        }
        const bool careful = random.bounded(kCarefulGameOneIn) == 0;
        while (model_.phase == Phase::Playing) {
            if (!careful && random.bounded(kNewGameOneIn) == 0) {
                if (!checked(newGame()))
                    return;
                break;
            }
            // Any cell, taken or not; one click in ten goes through the mouse. The handler is
            // called directly only here, while the Board is open, as a click would reach it.
            const bool anyCell = !careful || random.bounded(5u) == 0;
            const int cell = anyCell ? random.bounded(1, board::kCells + 1) : carefulMove(random);
            if (!checked(click(cell, random.bounded(10u) == 0)))
                return;
        }
        // A finished game's Board ignores the mouse until the next game starts.
        if (model_.phase != Phase::Names) {
            for (quint32 extra = random.bounded(3u); extra > 0; --extra) {
                if (!checked(click(random.bounded(1, board::kCells + 1), true)))
                    return;
            }
            if (!checked(newGame()))
                return;
        }
    }

    qInfo("soak: %d games in %lld ms: O won %d, X won %d, %d drawn, %d abandoned, %d joke wins, "
          "%d names refused, %d marks, %d ignored clicks, %lld live Winner windows",
          tally_.games, timer.elapsed(), tally_.winsO, tally_.winsX, tally_.draws, tally_.abandoned,
          tally_.jokeWins, tally_.refusedNames, tally_.marks, tally_.ignoredClicks,
          qlonglong(form_->findChildren<WinnerWindow *>().size()));
    // Every kind of ending must have happened, or the run proved less than it claims.
    QVERIFY(tally_.winsO > 0 && tally_.winsX > 0);
    QVERIFY(tally_.draws > 0 || games < 100);
    QVERIFY(tally_.abandoned > 0 && tally_.jokeWins > 0 && tally_.refusedNames > 0);
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
