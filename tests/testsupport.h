// testsupport.h: what the game's tests share: a quiet headless application, the recorder of modal boxes, clicks on the Board.
// SPDX-License-Identifier: MIT
#pragma once

#include "boards.h"
#include "computerplayer.h"
#include "game/game.h"
#include "toolkit/modal.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class MainWindow;
class QWidget;

namespace testing {

// Sets the game's fonts and look, and keeps the offscreen platform's notes about
// fixed-size windows out of the test output. Call in initTestCase().
void setUpGameApplication();

// One box or window as the player saw it, with the game of the running main window
// as it stood at that moment.
struct SeenModal {
    tk::ModalKind kind;
    QString caption;
    QString text;
    QString objectName;
    game::Game state;
    bool windowActive;
};

// Records every modal box and window the program shows and closes it at once, unless
// a handler set with onShown takes over (it may leave the window open and close it later).
class ModalRecorder
{
public:
    ModalRecorder();
    ModalRecorder(const ModalRecorder &) = delete;
    ModalRecorder &operator=(const ModalRecorder &) = delete;

    const QList<SeenModal> &seen() const { return seen_; }
    QStringList texts() const;
    void clear() { seen_.clear(); }
    // Return true to close the window as the recorder would, false to keep it open.
    void onShown(std::function<bool(const tk::ModalShown &)> handler) { handler_ = std::move(handler); }

private:
    QList<SeenModal> seen_;
    std::function<bool(const tk::ModalShown &)> handler_;
    tk::ModalObserverScope scope_;
};

// Takes the desktop's place for web addresses while it lives: every address the program
// hands over is recorded, and no browser starts.
class WebLaunchRecorder : public QObject
{
    Q_OBJECT

public:
    WebLaunchRecorder();
    ~WebLaunchRecorder() override;

    const QList<QUrl> &launched() const { return launched_; }

public Q_SLOTS:
    void open(const QUrl &url) { launched_.append(url); }

private:
    QList<QUrl> launched_;
};

// A fresh main window over a game of its own (which lives as long as the window),
// shown and activated as the program starts it, its computer held to the limits given.
std::unique_ptr<MainWindow> startMainWindow(ComputerLimits computerLimits = {});

// Waits until the window is the application's active window. QTest::qWaitForWindowActive
// cannot tell: to it a window standing over the active one counts as active already.
bool waitUntilActive(QWidget *window);

// Moves the mouse over a point of a widget, delivered through the widget's window.
// (QTest::mouseMove on a widget moves the offscreen cursor instead, which hands the
// move to whichever window it finds first at that spot, not the one on top.)
void moveMouse(QWidget *widget, QPoint position);

// Types into a name field as a player would, Czech letters included.
void typeText(QWidget *field, const QString &text);

// Chooses a menu command by its action's name, as a click on the menu does, and returns
// once the command has run (it runs from the event loop).
void chooseMenuCommand(MainWindow &window, const char *action);

// A positive sync point: returns once everything posted to the event loop before the
// call has been handled, answering false if that took more than five seconds.
bool settle(QObject *context);

// Fills in both names and presses OK.
void enterNames(MainWindow &window, const QString &nameO, const QString &nameX);

// Chooses the computer in the menu's opponent window, by clicks, as a player would.
void chooseComputer(ModalRecorder &boxes, MainWindow &window, game::Mark computerMark, engine::Strength strength);

// Checks a control's place against its design rectangle. A label that sizes itself
// must fit its caption exactly, and stay near the size it was drawn with: the stand-in
// faces keep the widths of the original faces to within an eighth, the heights to 3 px.
void checkGeometry(QWidget *control, const QRect &design, bool sizedToText);

// Whether every cell of the Board is enabled (enabled true) or every one disabled.
bool allCellsEnabled(const MainWindow &window, bool enabled);

// The base of the tests that play through the main window: a fresh one for each test
// function, in the game's own application set-up.
class MainWindowTest : public QObject
{
    Q_OBJECT

public:
    // Made and destroyed where MainWindow is complete.
    MainWindowTest();
    ~MainWindowTest() override;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

protected:
    std::unique_ptr<MainWindow> form_;
};

// Clicks the centre of a Board cell.
void clickCell(MainWindow &window, int cell);

// The Board's captions in cell order, "." for an empty cell.
QString boardPicture(const MainWindow &window);

} // namespace testing
