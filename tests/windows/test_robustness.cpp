// test_robustness.cpp: the window layer under a hurried player, a long evening and a changing desktop.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "namefield.h"
#include "toolkit/form.h"
#include "toolkit/jpegimage.h"
#include "toolkit/label.h"
#include "toolkit/mainform.h"
#include "toolkit/modal.h"
#include "toolkit/panel.h"
#include "mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Counts the events of one type that reach the objects it watches, or only those of
// one object name: the double clicks Qt hands to widgets, a window being shown.
class EventCounter : public QObject
{
public:
    // Leaving objectName empty matches whatever object the filter sees. Giving a name narrows the
    // count to objects that carry it, which matters when the filter sits on the application and
    // events for every widget pass through.
    explicit EventCounter(QEvent::Type type, QString objectName = {})
        : type_(type)
        , objectName_(std::move(objectName))
    {
    }
    int count = 0;

protected:
    // Returning false lets the event travel on to its receiver, so counting does not change the
    // behaviour under test. Qt offers a mouse event that a widget ignores to its parent as well,
    // and each watched object on that way adds one. The total can therefore exceed the number of
    // double clicks, and callers should ask whether it is zero.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == type_ && (objectName_.isEmpty() || watched->objectName() == objectName_))
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
    QString objectName_;
};

// Two cells sharing a border line as on the Board, the picture and the link beside it,
// and bare window around them.
struct ClickableControls {
    // The window is declared first and so destroyed last. The spies go before the controls they
    // listen to, and the controls go as children of the window, which is why the map holds plain
    // pointers that nobody deletes.
    QWidget window;
    std::map<QString, QWidget *> controls;
    std::map<QString, std::unique_ptr<QSignalSpy>> clicks;

    ClickableControls()
    {
        window.resize(200, 120);
        auto *cellA = new tk::Panel(&window, QRect(10, 10, 41, 41));
        auto *cellB = new tk::Panel(&window, QRect(50, 10, 41, 41));
        auto *picture = new tk::JpegImage(&window, QRect(10, 60, 40, 40));
        auto *link = new tk::Label(&window, QPoint(50, 70), u"www.orvsoftware.example"_s);
        add(u"cellA"_s, cellA, &tk::Panel::clicked);
        add(u"cellB"_s, cellB, &tk::Panel::clicked);
        add(u"picture"_s, picture, &tk::JpegImage::clicked);
        add(u"link"_s, link, &tk::Label::clicked);
        // The bare window gets an entry here but no spy, because it has no click to report. It
        // still needs the entry, since the test looks up the expected target of each press by name
        // and puts the double-click filter on everything in this map.
        controls[u"window"_s] = &window;
    }

    // The signal is a template parameter because each control class declares its own clicked
    // signal. One name serves as object name and as key in both maps, so a row of the table can
    // refer to a control by it.
    template <typename Control, typename Signal>
    void add(const QString &name, Control *control, Signal signal)
    {
        control->setObjectName(name);
        controls[name] = control;
        clicks[name] = std::make_unique<QSignalSpy>(control, signal);
    }
};

} // namespace

class TestRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { testing::setUpGameApplication(); }

    // Qt Test pairs a slot with the slot of the same name plus _data: the latter fills a table and
    // the former runs once for each row. Renaming one of the two without the other breaks the
    // pairing.
    void clickRule_data();
    void clickRule();

    void ownedFormIsTransientForItsOwner();
    void destroyedWindowEndsItsModalStep_data();
    void destroyedWindowEndsItsModalStep();
    void programEndingDuringTheWinBoxOpensNothingMore();

    void closedWindowsAndBoxesDoNotPileUp();

    void pastedNames_data();
    void pastedNames();

    void screenChangesBringLostWindowsBack_data();
    void screenChangesBringLostWindowsBack();
};

void TestRobustness::clickRule_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QPoint>("to");
    // Quick and joined are separate columns because time alone does not make a double click. The
    // corner-to-corner row comes in time, yet the press moves 32 pixels each way, so Qt reports
    // two single presses and the cell clicks twice.
    QTest::addColumn<bool>("quick");  // the second press within Qt's double-click interval
    QTest::addColumn<bool>("joined"); // Qt reports the second press as a double click
    // The controls are listed in the order of their names, not in the order of the presses,
    // because the test reads them out of a sorted map. Picture followed by link is therefore
    // written "link=1 picture=1".
    QTest::addColumn<QString>("clicks"); // control=count for every control that clicked

    // Cell A covers x 10..50, cell B 50..90 on top of it; the picture x 10..49, the link from x 50.
    QTest::newRow("one cell, twice on the spot")
        << u"cellA"_s << QPoint(30, 30) << u"cellA"_s << QPoint(30, 30) << true << true << u"cellA=1"_s;
    QTest::newRow("one cell, a few pixels apart")
        << u"cellA"_s << QPoint(30, 30) << u"cellA"_s << QPoint(33, 32) << true << true << u"cellA=1"_s;
    // This is the heart of the rule. Qt joins two presses by time and distance within the window
    // and reports the second as a double click even though it lands on another control. That
    // second press must still count as a click for cell B, while the same event on the cell that
    // was pressed first counts for nothing.
    QTest::newRow("neighbouring cells across their border")
        << u"cellA"_s << QPoint(47, 30) << u"cellB"_s << QPoint(52, 30) << true << true << u"cellA=1 cellB=1"_s;
    QTest::newRow("neighbouring cells, back across the border")
        << u"cellB"_s << QPoint(52, 30) << u"cellA"_s << QPoint(48, 30) << true << true << u"cellA=1 cellB=1"_s;
    QTest::newRow("neighbouring cells, slowly")
        << u"cellA"_s << QPoint(47, 30) << u"cellB"_s << QPoint(52, 30) << false << false << u"cellA=1 cellB=1"_s;
    QTest::newRow("one cell, slowly")
        << u"cellA"_s << QPoint(30, 30) << u"cellA"_s << QPoint(30, 30) << false << false << u"cellA=2"_s;
    QTest::newRow("one cell, corner to corner")
        << u"cellA"_s << QPoint(14, 14) << u"cellA"_s << QPoint(46, 46) << true << false << u"cellA=2"_s;
    QTest::newRow("the link twice")
        << u"link"_s << QPoint(52, 75) << u"link"_s << QPoint(53, 75) << true << true << u"link=1"_s;
    QTest::newRow("the picture twice")
        << u"picture"_s << QPoint(30, 80) << u"picture"_s << QPoint(30, 80) << true << true << u"picture=1"_s;
    QTest::newRow("picture, then the link across their border")
        << u"picture"_s << QPoint(47, 75) << u"link"_s << QPoint(52, 75) << true << true << u"link=1 picture=1"_s;
    // The first press hits no control, so the double click is the first thing the cell ever
    // receives. It has to count as one click, or a hurried player's move would be lost.
    QTest::newRow("bare window, then the cell beside it")
        << u"window"_s << QPoint(7, 30) << u"cellA"_s << QPoint(11, 30) << true << true << u"cellA=1"_s;
}

void TestRobustness::clickRule()
{
    QFETCH(QString, first);
    QFETCH(QPoint, from);
    QFETCH(QString, second);
    QFETCH(QPoint, to);
    QFETCH(bool, quick);
    QFETCH(bool, joined);
    QFETCH(QString, clicks);

    const QStyleHints *hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    QVERIFY2(interval > 100, "a quick second press comes 100 ms after the first");
    QVERIFY2(hints->mouseDoubleClickDistance() >= 4, "the joined rows move at most four pixels");

    ClickableControls fixture;
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    // childAt gives null where no child covers the point, and the bare window takes its place.
    // Checking both targets before sending anything separates a row whose coordinates miss their
    // control from a real failure of the click rule.
    QCOMPARE(fixture.window.childAt(from) ? fixture.window.childAt(from) : &fixture.window, fixture.controls[first]);
    QCOMPARE(fixture.window.childAt(to) ? fixture.window.childAt(to) : &fixture.window, fixture.controls[second]);
    EventCounter doubles(QEvent::MouseButtonDblClick);
    for (const auto &[name, control] : fixture.controls)
        control->installEventFilter(&doubles);

    // Straight to the window system's queue with our own clock, so the interval is exact.
    QWindow *window = fixture.window.windowHandle();
    // Starting ten intervals after the last known timestamp keeps the first press from joining
    // with the last press of the row before. With an interval of 400 ms and a last timestamp of
    // 1000, the first press comes at 5000, a quick second press at 5100 and a slow one at 5500.
    const int start = QTest::lastMouseTimestamp + 10 * interval;
    const int secondPress = start + (quick ? 100 : interval + 100);
    const auto send = [window](QPoint at, QEvent::Type type, int timestamp) {
        // Qt expects the buttons held after the event: the left one for a press, none for a
        // release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(window, at, window->mapToGlobal(at), held, Qt::LeftButton, type, Qt::NoModifier, timestamp);
        // Each event is delivered before the next one is queued, so a control has finished with a
        // press by the time its release arrives.
        QCoreApplication::processEvents();
    };
    send(from, QEvent::MouseButtonPress, start);
    send(from, QEvent::MouseButtonRelease, start + 30);
    send(to, QEvent::MouseButtonPress, secondPress);
    send(to, QEvent::MouseButtonRelease, secondPress + 30);
    // The clock is moved on past the events sent by hand. The next row, and QTest's own mouse
    // functions, continue from this value and must not fall within the double-click interval of
    // the last press.
    QTest::lastMouseTimestamp = secondPress + 10 * interval;

    // Only the presence of a double click is compared, since one that travels from a control to
    // its parent is counted at both.
    QCOMPARE(doubles.count > 0, joined);
    QStringList counted;
    for (const auto &[name, spy] : fixture.clicks) {
        if (!spy->isEmpty())
            counted.append(u"%1=%2"_s.arg(name).arg(spy->count()));
    }
    QCOMPARE(counted.join(u' '), clicks);
}

void TestRobustness::ownedFormIsTransientForItsOwner()
{
    tk::MainForm owner(u"Main"_s, QSize(100, 100), tk::TitleButtons::MinimiseAndClose);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    auto *side = new tk::Form(&owner, u"Side"_s, QSize(50, 50), tk::TitleButtons::None);
    side->show();
    QVERIFY(QTest::qWaitForWindowExposed(side));
    // Only dialogs get WM_TRANSIENT_FOR from Qt on X11; a plain window is offered apart from its owner.
    QCOMPARE(side->windowType(), Qt::Dialog);
    // The native window behind a widget, and with it the transient parent, exists only once the
    // widget has been created on the window system. Both forms are therefore exposed before this
    // is read.
    QCOMPARE(side->windowHandle()->transientParent(), owner.windowHandle());
    QCOMPARE(owner.windowType(), Qt::Window);
    QVERIFY(!owner.windowHandle()->transientParent());
    // TitleButtons::None has to leave all four hints clear. The mask is tested as a whole, so a
    // single hint that slips in fails the check.
    QVERIFY(!(side->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                     | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
}

void TestRobustness::destroyedWindowEndsItsModalStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    // The -1 is a filler: the branch that shows a box never reads the buttons column.
    QTest::newRow("box") << int(tk::ModalKind::Message) << -1;
    QTest::newRow("window without a close box") << int(tk::ModalKind::Window) << int(tk::TitleButtons::None);
    QTest::newRow("window with a close box") << int(tk::ModalKind::Window) << int(tk::TitleButtons::Close);
}

void TestRobustness::destroyedWindowEndsItsModalStep()
{
    QFETCH(int, kind);
    QFETCH(int, buttons);
    tk::MainForm owner(u"Main"_s, QSize(100, 100), tk::TitleButtons::MinimiseAndClose);
    owner.show();
    owner.activate();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    // Both flags start with the value that fails. If the observer is never called, observed stays
    // false and visibleAfter stays true, so the test cannot pass without having gone through the
    // destroyed window.
    bool observed = false;
    bool visibleAfter = true;
    // What the window system's note of a destroyed window leads to, inside the modal loop.
    {
        // The observer runs while showMessage or showModal is still waiting below. Nothing here
        // closes the window in the ordinary way, so those calls return only if the note of the
        // destroyed window ends their loop; otherwise the test hangs. The inner braces end the
        // observer before the checks.
        const tk::ModalObserverScope destroyOnShow([&](const tk::ModalShown &shown) {
            observed = true;
            tk::windowDestroyedElsewhere(shown.window);
            visibleAfter = shown.window && shown.window->isVisible();
        });
        if (kind == int(tk::ModalKind::Message))
            tk::showMessage(&owner, u"Výtězem je: Eva"_s);
        else
            tk::showModal(std::make_unique<tk::Form>(&owner, u"Side"_s, QSize(50, 50),
                                                     static_cast<tk::TitleButtons>(buttons)));
    }
    QVERIFY(observed);
    QVERIFY(!visibleAfter);
    QVERIFY(!QApplication::activeModalWidget());
    // Activation comes back from the window system through the event loop, so the owner may not be
    // active at the moment the modal call returns.
    QTRY_VERIFY(owner.isActiveWindow());
}

// The main window destroyed by another program while the win is announced ends the
// program: the box's step is abandoned, and the move goes no further to the Winner window.
void TestRobustness::programEndingDuringTheWinBoxOpensNothingMore()
{
    const std::unique_ptr<MainWindow> window = testing::startMainWindow();
    testing::ModalRecorder recorder;
    testing::enterNames(*window, u"Orv"_s, u"Eva"_s);
    // Orv takes 1 to 4 and Eva 11 to 14, which leaves Orv one cell short of five in a row. Cell 5
    // then wins the game, and that click is held back until the event loop runs.
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14})
        testing::clickCell(*window, cell);
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind != tk::ModalKind::Message)
            return true;
        tk::windowDestroyedElsewhere(window.get());
        return false; // the box stays up: only the program's end takes it down
    });
    // This filter watches the whole application for a Show event on winnerWindow. It would catch
    // the window even if it appeared without being reported to the recorder.
    EventCounter winnerShown(QEvent::Show, u"winnerWindow"_s);
    qApp->installEventFilter(&winnerShown);
    // The program's end leaves only a running event loop.
    QTimer::singleShot(0, window.get(), [&] { testing::clickCell(*window, 5); });
    QCOMPARE(QCoreApplication::exec(), 0);
    qApp->removeEventFilter(&winnerShown);
    QCOMPARE(recorder.texts(), QStringList{u"Výtězem je: Orv"_s});
    QCOMPARE(winnerShown.count, 0);
    QVERIFY(window->findChildren<tk::Form *>().isEmpty());
}

void TestRobustness::closedWindowsAndBoxesDoNotPileUp()
{
    const std::unique_ptr<MainWindow> window = testing::startMainWindow();
    testing::ModalRecorder recorder; // closes every box and window the moment it shows
    auto *nameFieldO = window->findChild<QLineEdit *>(u"nameFieldO"_s);
    QVERIFY(nameFieldO);
    // One evening opens both side windows several times, confirms names with the O field empty to
    // bring up the box about missing names, and then plays whole games. The recorder closes each
    // window as it shows, so these blocking calls return by themselves.
    const auto evening = [&](int openings, int boxes, int games) {
        for (int i = 0; i < openings; ++i) {
            window->showAbout();
            window->showHighScores();
        }
        window->newGame();
        for (int i = 0; i < boxes; ++i) {
            nameFieldO->clear();
            window->confirmNames(); // a name is missing
        }
        for (int i = 0; i < games; ++i) {
            // A new game comes first in each round because the game before it has ended in a win
            // or a draw and its names have to be entered afresh.
            window->newGame();
            // Every other game a win by "Orv", with the Winner window after its box; else a draw.
            const bool won = i % 2 == 0;
            testing::enterNames(*window, won ? u"Orv"_s : u"Adam"_s, u"Eva"_s);
            const QList<int> clicks = won ? QList<int>{1, 11, 2, 12, 3, 13, 4, 14, 5}
                                          : testing::fillClicks(testing::kDrawnBoard);
            for (int cell : clicks)
                testing::clickCell(*window, cell);
        }
    };
    // Windows are counted by object name and message boxes by their text, since a box is recorded
    // without an object name. Both kinds share one map.
    const auto shown = [&recorder] {
        QMap<QString, int> counts;
        for (const testing::SeenModal &modal : recorder.seen())
            ++counts[modal.objectName.isEmpty() ? modal.text : modal.objectName];
        return counts;
    };

    // Whatever Qt makes once, on first use, is made before counting.
    evening(1, 1, 2);
    // The warm-up round plays one win and one draw, so both endings have run once. Its entries are
    // dropped here because the counts below are exact: 50 games give 25 wins at even i and 25
    // draws at odd i.
    recorder.clear();
    const qsizetype before = QApplication::topLevelWidgets().size();

    evening(200, 200, 50);
    const QMap<QString, int> counts = shown();
    QCOMPARE(counts.value(u"aboutWindow"_s), 200);
    QCOMPARE(counts.value(u"highScoresWindow"_s), 200);
    QCOMPARE(counts.value(u"Musíte zadat svá jména"_s), 200);
    QCOMPARE(counts.value(u"winnerWindow"_s), 25);
    QCOMPARE(counts.value(u"Výtězem je: Orv"_s), 25);
    QCOMPARE(counts.value(u"Remíza"_s), 25);
    // Qt lists hidden top-level widgets too. A window that was closed but not deleted would still
    // be counted, so an unchanged number shows that they were destroyed.
    QCOMPARE(QApplication::topLevelWidgets().size(), before);
}

void TestRobustness::pastedNames_data()
{
    QTest::addColumn<QString>("field");  // what the field held
    QTest::addColumn<int>("cursor");     // where the paste went
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("keptCursor");

    // Everything from the first line break on is dropped, and a paste that begins with a break
    // adds nothing. Other control characters are taken out one by one and the text around them is
    // joined.
    QTest::newRow("three lines") << QString() << 0 << u"ab\ncd\nef"_s << u"ab"_s << 2;
    QTest::newRow("Windows line ends") << QString() << 0 << u"Adam\r\nEva\r\n"_s << u"Adam"_s << 4;
    QTest::newRow("a line break first") << u"Eva"_s << 3 << u"\nAdam"_s << u"Eva"_s << 3;
    QTest::newRow("Unicode line separator") << QString() << 0 << u"ab\u2028cd"_s << u"ab"_s << 2;
    QTest::newRow("paragraph separator") << QString() << 0 << u"ab\u2029cd"_s << u"ab"_s << 2;
    QTest::newRow("next line (C1)") << QString() << 0 << u"ab\u0085cd"_s << u"ab"_s << 2;
    QTest::newRow("tab") << QString() << 0 << u"a\tb"_s << u"ab"_s << 2;
    QTest::newRow("bell and escape") << QString() << 0 << u"\u0007zvo\u001Bnek"_s << u"zvonek"_s << 6;
    // The _s literal carries its length, so the NUL inside it survives and the pasted string has
    // three characters.
    QTest::newRow("NUL") << QString() << 0 << QString(u"a\0b"_s) << u"ab"_s << 2;
    QTest::newRow("delete") << QString() << 0 << u"ab\u007Fc"_s << u"abc"_s << 3;
    QTest::newRow("C1 controls") << QString() << 0 << u"a\u0080b\u009Fc"_s << u"abc"_s << 3;
    QTest::newRow("controls before the line break") << QString() << 0 << u"a\tb\u0007\nc"_s << u"ab"_s << 2;
    QTest::newRow("into the middle of a name") << u"Adam"_s << 2 << u"x\ny"_s << u"Adxam"_s << 3;
    QTest::newRow("direction override is no control") << QString() << 0 << u"\u202Eevil"_s << u"\u202Eevil"_s << 5;
    QTest::newRow("no-break space is no control") << QString() << 0 << u"a\u00A0b"_s << u"a\u00A0b"_s << 3;
    QTest::newRow("accented letter that fits") << u"abcdefgh"_s << 8 << u"e\u0301"_s << u"abcdefghe\u0301"_s << 10;
    QTest::newRow("accented letter across the limit") << u"abcdefghi"_s << 9 << u"e\u0301"_s << u"abcdefghi"_s << 9;
    // Seven letters plus x make eight. The s with its two marks would add three code points and
    // reach eleven, over the limit of ten, so it is dropped as a whole. A bare s, or an s with one
    // mark, must not be left behind.
    QTest::newRow("letter with two marks across the limit")
        << u"abcdefg"_s << 7 << u"xs\u0323\u0307"_s << u"abcdefgx"_s << 8;
    // The limit counts code points while the cursor counts UTF-16 units. The family is three
    // people and two joiners, five code points, so 5 + 5 just reaches ten. In UTF-16 each person
    // takes two units, which makes eight, and the cursor ends at 5 + 8 = 13.
    QTest::newRow("family that fits") << u"abcde"_s << 5 << u"👨\u200D👩\u200D👧"_s << u"abcde👨\u200D👩\u200D👧"_s << 13;
    QTest::newRow("family across the limit") << u"abcdefg"_s << 7 << u"👨\u200D👩\u200D👧"_s << u"abcdefg"_s << 7;
    QTest::newRow("flag across the limit") << u"abcdefghi"_s << 9 << u"🇨🇿"_s << u"abcdefghi"_s << 9;
    QTest::newRow("skin tone across the limit") << u"abcdefghi"_s << 9 << u"👍🏽"_s << u"abcdefghi"_s << 9;
    QTest::newRow("long paste of plain letters") << QString() << 0 << u"Přemyslovec"_s << u"Přemyslove"_s << 10;
}

void TestRobustness::pastedNames()
{
    QFETCH(QString, field);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QFETCH(int, keptCursor);
    QWidget window;
    // The field is declared after its parent and so destroyed first. That takes it off the
    // parent's list of children, and the window does not try to delete an object on the stack.
    NameField edit(&window, QRect(0, 0, 65, 22), 10);
    edit.setText(field);
    // setText leaves the cursor at the end of the text, so the position is set after it. Pasting
    // into the middle of a name depends on this order.
    edit.setCursorPosition(cursor);
    QGuiApplication::clipboard()->setText(pasted);
    edit.paste();
    QCOMPARE(edit.text(), kept);
    QCOMPARE(edit.cursorPosition(), keptCursor);
    // A cut between the two halves of a surrogate pair would leave text that is not valid UTF-16,
    // which a comparison of lengths could miss.
    QVERIFY(edit.text().isValidUtf16());
}

void TestRobustness::screenChangesBringLostWindowsBack_data()
{
    QTest::addColumn<QPoint>("at");         // where the window stands, relative to the screen's top left
    QTest::addColumn<QString>("change");    // the signal Qt gives
    QTest::addColumn<bool>("movesToCentre");

    // Where a window lands when the program starts with no screen output on.
    const QPoint noOutput(-307, -225);
    for (const QString &change : {u"screen added"_s, u"screen removed"_s, u"primary screen changed"_s,
                                  u"geometry changed"_s, u"work area changed"_s})
        QTest::addRow("left without a screen, %s", qPrintable(change)) << noOutput << change << true;
    QTest::newRow("far from any screen") << QPoint(5000, 4000) << u"screen removed"_s << true;
    QTest::newRow("over the right edge") << QPoint(900, 100) << u"geometry changed"_s << true;
    QTest::newRow("wholly on the screen") << QPoint(40, 30) << u"geometry changed"_s << false;
    QTest::newRow("on the screen, no change") << QPoint(40, 30) << QString() << false;
    // With an empty change no signal is sent. The window stays off the screen, which shows that
    // moving it there does not by itself bring it back.
    QTest::newRow("off the screen, no change") << noOutput << QString() << false;
}

void TestRobustness::screenChangesBringLostWindowsBack()
{
    QFETCH(QPoint, at);
    QFETCH(QString, change);
    QFETCH(bool, movesToCentre);
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QRect area = screen->availableGeometry();
    QVERIFY2(area.width() >= 800 && area.height() >= 600, "the rows place a window of 614 x 433 on the screen");

    tk::MainForm window(u"Main"_s, QSize(614, 433), tk::TitleButtons::MinimiseAndClose);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint placed = screen->geometry().topLeft() + at;
    window.move(placed);
    // The offscreen platform nudges a window placed off the screen by its frame margin.
    QTRY_VERIFY((window.frameGeometry().topLeft() - placed).manhattanLength() <= 4);
    // Whatever the move queued has run once a call queued after it has.
    QVERIFY(testing::settle(&window));
    const QRect before = window.frameGeometry();
    // The few pixels of nudge must not turn a row into another case. The window has to be wholly
    // inside the screen, or not, exactly as it would be at the position the row asked for.
    QCOMPARE(screen->geometry().contains(before), screen->geometry().contains(QRect(placed, before.size())));

    // The signals the window system's screen changes arrive as, sent as Qt sends them.
    if (change == u"screen added"_s)
        Q_EMIT qApp->screenAdded(screen);
    else if (change == u"screen removed"_s)
        Q_EMIT qApp->screenRemoved(screen);
    else if (change == u"primary screen changed"_s)
        Q_EMIT qApp->primaryScreenChanged(screen);
    else if (change == u"geometry changed"_s)
        Q_EMIT screen->geometryChanged(screen->geometry());
    else if (change == u"work area changed"_s)
        Q_EMIT screen->availableGeometryChanged(area);

    // The centre is that of the work area, taken for the frame and not for the client. With a work
    // area of 800 x 600 at the origin and a frame of 614 x 433 this gives x = 186 / 2 = 93 and y =
    // 167 / 2 = 83, the half being cut off.
    const QPoint centred(area.left() + (area.width() - window.frameGeometry().width()) / 2,
                         area.top() + (area.height() - window.frameGeometry().height()) / 2);
    if (movesToCentre) {
        QTRY_COMPARE(window.frameGeometry().topLeft(), centred);
    } else {
        // The look at the screens is queued; a call queued after it runs after it.
        bool queuedAfter = false;
        QTimer::singleShot(0, &window, [&] { queuedAfter = true; });
        QTRY_VERIFY(queuedAfter);
        QCOMPARE(window.frameGeometry(), before);
    }
}

// The test class with its Q_OBJECT is defined in this source file, so the generated .moc file has
// to be included after it; without that its slots and meta-object are not defined.
QTEST_MAIN(TestRobustness)
#include "test_robustness.moc"
