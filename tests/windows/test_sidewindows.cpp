// test_sidewindows.cpp: High Scores, the Winner window and About, opened from the real main window.
// SPDX-License-Identifier: MIT
#include "testsupport.h"
#include "version/version.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/jpegimage.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "aboutwindow.h"
#include "highscoreswindow.h"
#include "mainwindow.h"
#include "toolkit/modal.h"
#include "winnerwindow.h"

#include "maker.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QCloseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

const QColor kRed{255, 0, 0};
const QColor kBlue{0, 0, 255};
// Explicit black is kept apart from the palette's window text. The heading and a link that the
// mouse has left are compared with this value, while a link that was never touched is compared
// with the palette.
const QColor kBlack{0, 0, 0};
const QColor kGreen{0, 128, 0};

// One row of the expected design. The members are filled by position in brace lists such as {{8,
// 8, 149, 13}, true, 11, true, kBlack}, so changing their order silently changes what the rows
// mean wherever the types still convert.
struct Layout {
    QRect design;
    bool sizedToText;
    int pixels;
    bool bold;
    QColor colour; // invalid: window text
};

// Checks one control against its row of the design: place, size, font and colour.
void checkControl(QWidget *window, const QString &name, const Layout &layout)
{
    auto *control = window->findChild<QWidget *>(name);
    // A failing check returns from this helper only. The test is marked as failed, but the caller
    // goes on to its next control, so one run can report several wrong controls. Returning here
    // also keeps the null pointer from being used below.
    QVERIFY2(control, qPrintable(name));
    testing::checkGeometry(control, layout.design, layout.sizedToText);
    QCOMPARE(control->font().family(), u"MS Sans Serif"_s);
    QCOMPARE(control->font().pixelSize(), layout.pixels);
    QCOMPARE(control->font().bold(), layout.bold);
    // A row that gives {} as its colour holds an invalid QColor, and the control is then expected
    // to follow the application palette instead of a fixed value.
    const QColor colour = layout.colour.isValid() ? layout.colour : QApplication::palette().color(QPalette::WindowText);
    QCOMPARE(control->palette().color(QPalette::WindowText), colour);
}

} // namespace

class TestSideWindows : public testing::MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void highScoresLayout();
    void placementRules_data();
    void placementRules();
    void highScoresShowsTheRecords_data();
    void highScoresShowsTheRecords();
    void highScoresRightAfterStart();
    void everyOpeningIsAFreshWindow();

    void aboutLayout();
    void keysOnSideWindows_data();
    void keysOnSideWindows();
    void linksOpenTheSameAddress();
    void webAddressGoesToTheDesktop_data();
    void webAddressGoesToTheDesktop();
    void linkColours();
    void newAboutStartsInTheDesignColour();
    void sideWindowsLeaveTheGameAlone();

    void winnerWindowLayout();
    void winnerPictureIsDrawnUnscaledAndClipped();
    void jokeNames_data();
    void jokeNames();
    void winnerWindowFollowsTheBoxAndTheRecord();
    void pictureClickMessage_data();
    void pictureClickMessage();
    void brokenPictureLeavesThePlainWindow();
    void closedWinnerWindowsKeepNoPicture();

    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();

private:
    // Opens a side window through its menu item and hands it to inspect while it is shown.
    void openFromMenu(const char *item, const std::function<void(QWidget *)> &inspect);
    // Shows a window made here modally over the main window, inspecting it while it is shown.
    void openModal(std::unique_ptr<tk::Form> window, const std::function<void(QWidget *)> &inspect);
    // Wins a game through the Board with the O player named winner.
    void winAsO(const QString &winner);

};

void TestSideWindows::openFromMenu(const char *item, const std::function<void(QWidget *)> &inspect)
{
    // The recorder has to exist before the command is chosen, because the menu command returns
    // only after the modal window has closed. The inspection therefore happens inside that call,
    // from the callback.
    testing::ModalRecorder recorder;
    bool inspected = false;
    recorder.onShown([&](const tk::ModalShown &shown) {
        // Only the first modal window is inspected. Message boxes, and windows that inspect itself
        // might lead to, pass straight to the return value true, which lets the recorder close
        // them.
        if (shown.kind == tk::ModalKind::Window && !inspected) {
            inspected = true;
            inspect(shown.window);
        }
        return true;
    });
    testing::chooseMenuCommand(*form_, item);
    // Without this check a menu item that opens nothing would pass, since none of the comparisons
    // inside inspect would have run.
    QVERIFY(inspected);
}

void TestSideWindows::openModal(std::unique_ptr<tk::Form> owned, const std::function<void(QWidget *)> &inspect)
{
    // The address is taken before the pointer is moved away, as owned is null afterwards. It
    // serves only to recognise the window in the callback and is not used to reach it, so it does
    // not matter that the window is gone when showModal returns.
    const tk::Form *window = owned.get();
    testing::ModalRecorder recorder;
    bool inspected = false;
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.window == window && !inspected) {
            inspected = true;
            inspect(shown.window);
        }
        return true;
    });
    tk::showModal(std::move(owned));
    QVERIFY(inspected);
}

void TestSideWindows::winAsO(const QString &winner)
{
    // Starting a new game first makes the helper repeatable within one test. O then holds 1 to 5
    // and X 11 to 14, so the ninth click wins. That click returns only when the box, and for some
    // names the Winner window, has closed, which is why callers keep a ModalRecorder alive around
    // it.
    form_->newGame();
    testing::enterNames(*form_, winner, u"Eva"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form_, cell);
}

void TestSideWindows::highScoresLayout()
{
    openFromMenu("highScoresAction", [this](QWidget *window) {
        QCOMPARE(window->objectName(), u"highScoresWindow"_s);
        QCOMPARE(window->parentWidget(), form_.get());
        QCOMPARE(window->windowTitle(), u"High Scores"_s);
        auto *form = static_cast<HighScoresWindow *>(window);
        QCOMPARE(form->client()->size(), QSize(192, 123));
        QCOMPARE(form->client()->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                                           | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint)));
        QVERIFY(window->isModal());
        // Controls in creation order, as the window was designed.
        QStringList order;
        // Qt keeps children in the order they were created as long as none is raised or lowered.
        // The list holds every child object, so an extra one, even without a name, fails the
        // comparison as well.
        for (QObject *child : form->client()->children())
            order.append(child->objectName());
        QCOMPARE(order, (QStringList{u"okButton"_s, u"heading"_s, u"markO"_s, u"markX"_s, u"colonO"_s, u"colonX"_s,
                                     u"recordHolderO"_s, u"recordHolderX"_s, u"recordO"_s, u"recordX"_s}));
        checkControl(window, u"heading"_s, {{8, 8, 149, 13}, true, 11, true, kBlack});
        checkControl(window, u"markO"_s, {{32, 40, 12, 16}, true, 13, true, kRed});
        checkControl(window, u"markX"_s, {{33, 64, 10, 16}, true, 13, true, kBlue});
        checkControl(window, u"colonO"_s, {{48, 37, 7, 20}, true, 16, true, kRed});
        checkControl(window, u"colonX"_s, {{48, 61, 7, 20}, true, 16, true, kBlue});
        // The holder and count labels have no row here because their place depends on the text
        // they show. Their positions are checked with given records further down.
        checkControl(window, u"okButton"_s, {{56, 96, 81, 25}, false, 13, false, {}});
        QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(u"okButton"_s));
    });
}

void TestSideWindows::placementRules_data()
{
    // The left edge is 100 less half the width, with a half rounded to the even number. Width 37
    // gives 18.5, rounded to 18, and left 82; width 39 gives 19.5, rounded to 20, and left 80.
    // Plain rounding up would put the first at 81, and plain truncation would put the second at
    // 81.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    QTest::newRow("37 rounds the half down to even") << 37 << 82;
    QTest::newRow("39 rounds the half up to even") << 39 << 80;
    QTest::newRow("even width") << 40 << 80;
    QTest::newRow("one") << 1 << 100;
    QTest::newRow("three") << 3 << 98;
    QTest::newRow("empty") << 0 << 100;
    QTest::newRow("wide") << 151 << 24;
}

void TestSideWindows::placementRules()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QCOMPARE(centredLeft(width), left);
    // A count of two digits starts at 144 and a count of one digit at 151, seven pixels further
    // right. The second argument does not hold the label where it was: 9 with 144 still gives 151,
    // and 10 with 151 gives 144.
    QCOMPARE(countLeft(10, 151), 144);
    QCOMPARE(countLeft(50, 144), 144);
    QCOMPARE(countLeft(9, 144), 151);
    QCOMPARE(countLeft(0, 144), 151);
}

void TestSideWindows::highScoresShowsTheRecords_data()
{
    QTest::addColumn<int>("recordO");
    QTest::addColumn<QString>("holderO");
    QTest::addColumn<int>("recordX");
    QTest::addColumn<QString>("holderX");
    QTest::addColumn<int>("leftO");
    QTest::addColumn<int>("leftX");
    QTest::newRow("two digits and one") << 12 << u"Eva"_s << 7 << u"Přemyslova"_s << 144 << 151;
    QTest::newRow("one digit each") << 5 << u"Orv"_s << 9 << u"ZeVRIKek"_s << 151 << 151;
    // The holder's name looks like markup on purpose. The label has to show the tags as typed, and
    // a name taken as rich text would also have a different width and so a different place.
    QTest::newRow("fifty") << 50 << u"<b>x</b>"_s << 10 << u"i"_s << 144 << 144;
}

void TestSideWindows::highScoresShowsTheRecords()
{
    QFETCH(int, recordO);
    QFETCH(QString, holderO);
    QFETCH(int, recordX);
    QFETCH(QString, holderX);
    QFETCH(int, leftO);
    QFETCH(int, leftX);
    // The window is made directly from two records, so values that would take many games to reach
    // can be shown without playing them.
    openModal(std::make_unique<HighScoresWindow>(form_.get(), game::Record{recordO, holderO}, game::Record{recordX, holderX}), [&](QWidget *window) {
        auto *holderLabelO = window->findChild<tk::Label *>(u"recordHolderO"_s);
        auto *holderLabelX = window->findChild<tk::Label *>(u"recordHolderX"_s);
        auto *countO = window->findChild<tk::Label *>(u"recordO"_s);
        auto *countX = window->findChild<tk::Label *>(u"recordX"_s);
        QCOMPARE(holderLabelO->caption(), holderO);
        QCOMPARE(holderLabelX->caption(), holderX);
        QCOMPARE(holderLabelO->textFormat(), Qt::PlainText);
        QCOMPARE(countO->caption(), QString::number(recordO));
        QCOMPARE(countX->caption(), QString::number(recordX));
        QCOMPARE(countO->x(), leftO);
        QCOMPARE(countX->x(), leftX);
        QCOMPARE(countO->y(), 42);
        QCOMPARE(countX->y(), 65);
        // Both counts end at the same edge: the digit is seven pixels wide.
        QCOMPARE(countO->geometry().right(), countX->geometry().right());
        // The expected place is worked out from the label's actual width, because the width of a
        // name depends on the font in use. The rounding itself is pinned down by fixed numbers in
        // placementRules.
        QCOMPARE(holderLabelO->x(), centredLeft(holderLabelO->width()));
        QCOMPARE(holderLabelX->x(), centredLeft(holderLabelX->width()));
        QCOMPARE(holderLabelO->y(), 41);
        QCOMPARE(holderLabelX->y(), 65);
    });
}

void TestSideWindows::highScoresRightAfterStart()
{
    openFromMenu("highScoresAction", [](QWidget *window) {
        // Before a game has been won the records hold placeholder names and a count of 0. Zero has
        // one digit, so both counts stand at 151.
        QCOMPARE(window->findChild<tk::Label *>(u"recordHolderO"_s)->caption(), u"None1"_s);
        QCOMPARE(window->findChild<tk::Label *>(u"recordHolderX"_s)->caption(), u"None2"_s);
        QCOMPARE(window->findChild<tk::Label *>(u"recordO"_s)->caption(), u"0"_s);
        QCOMPARE(window->findChild<tk::Label *>(u"recordX"_s)->caption(), u"0"_s);
        QCOMPARE(window->findChild<tk::Label *>(u"recordO"_s)->x(), 151);
        QCOMPARE(window->findChild<tk::Label *>(u"recordX"_s)->x(), 151);
    });
}

void TestSideWindows::everyOpeningIsAFreshWindow()
{
    QList<QRect> first;
    QList<QRect> second;
    const auto geometries = [](QWidget *window) {
        QList<QRect> rects;
        for (const char *name : {"recordHolderO", "recordHolderX", "recordO", "recordX"})
            rects.append(window->findChild<QWidget *>(QLatin1String(name))->geometry());
        return rects;
    };
    // A QPointer turns null when its object is deleted. That lets the check after the second
    // opening tell a destroyed window from one that is merely hidden.
    QPointer<QWidget> firstWindow;
    openFromMenu("highScoresAction", [&](QWidget *window) {
        firstWindow = window;
        first = geometries(window);
    });
    openFromMenu("highScoresAction", [&](QWidget *window) {
        QVERIFY(window != firstWindow);
        second = geometries(window);
    });
    // The layout must not depend on earlier openings. A position worked out from the last one
    // shown would drift here, since the records are the same both times.
    QCOMPARE(second, first);
    // The first window went as it closed: nothing waits hidden for the main window.
    QVERIFY(!firstWindow);
    QVERIFY(form_->findChildren<HighScoresWindow *>().isEmpty());
}

void TestSideWindows::aboutLayout()
{
    openFromMenu("aboutAction", [this](QWidget *window) {
        QCOMPARE(window->parentWidget(), form_.get());
        QCOMPARE(window->windowTitle(), u"About ..."_s);
        auto *form = static_cast<AboutWindow *>(window);
        QCOMPARE(form->client()->size(), QSize(192, 236));
        QCOMPARE(form->client()->palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(!(window->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint
                                           | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        checkControl(window, u"companyLine"_s, {{10, 8, 170, 13}, true, 11, true, kBlue});
        checkControl(window, u"authorLine"_s, {{16, 24, 159, 13}, true, 11, true, kBlue});
        checkControl(window, u"rightsLine"_s, {{40, 40, 113, 13}, true, 11, true, {}});
        checkControl(window, u"warningLine"_s, {{32, 56, 129, 13}, true, 11, true, {}});
        checkControl(window, u"productLine"_s, {{35, 80, 123, 13}, true, 11, true, kRed});
        checkControl(window, u"freeLine"_s, {{25, 144, 142, 13}, true, 11, true, kGreen});
        checkControl(window, u"okButton"_s, {{56, 168, 75, 25}, false, 11, false, {}});
        checkControl(window, u"webLink"_s, {{36, 200, 114, 13}, true, 11, false, {}});
        checkControl(window, u"emailAddress"_s, {{32, 216, 123, 13}, true, 11, false, {}});
        // The caption is put together from the program's own version constant, so a new version
        // needs no change in this test.
        QCOMPARE(window->findChild<tk::Label *>(u"productLine"_s)->caption(), u"Zenkolky version "_s + QLatin1String(version::kVersion));
        QCOMPARE(window->findChild<tk::Label *>(u"webLink"_s)->caption(),
                 addressWithoutScheme(QString::fromUtf8(maker::kWebAddress)));
        QCOMPARE(window->findChild<tk::Label *>(u"webLink"_s)->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(window->findChild<tk::Label *>(u"emailAddress"_s)->caption(), QString::fromUtf8(maker::kEmailAddress));

        auto *icon = window->findChild<QLabel *>(u"aboutIcon"_s);
        QVERIFY(icon);
        QCOMPARE(icon->geometry(), QRect(78, 104, 33, 33));
        const QImage picture = icon->pixmap().toImage();
        // The picture is 32 pixels square in a control of 33, so drawing it unscaled leaves one
        // column and one row free at the right and bottom. The loops below stop at 32 for that
        // reason.
        QCOMPARE(picture.size(), QSize(32, 32));
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0); // transparent ground
        // Drawn from the control's top-left corner, unscaled: the icon's own pixels on the white window.
        const QImage shown = icon->grab().toImage();
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QColor own = picture.pixelColor(x, y);
                const QColor seen = shown.pixelColor(x, y);
                // A pixel that is not fully opaque is expected to show plain white. This holds
                // only for an icon without half-transparent edges, and the coordinates of the two
                // images agree only at a device pixel ratio of one.
                QCOMPARE(seen.rgb(), own.alpha() == 255 ? own.rgb() : QColor(Qt::white).rgb());
            }
        }
        // The only focus stop is OK.
        QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget *>(u"okButton"_s));
        // Walking through all descendants catches a control added later that accepts the focus by
        // default, and the message names it.
        for (QWidget *child : window->findChildren<QWidget *>())
            QVERIFY2(child->objectName() == u"okButton"_s || child->focusPolicy() == Qt::NoFocus,
                     qPrintable(child->objectName()));
    });
}

void TestSideWindows::keysOnSideWindows_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<int>("key"); // 0: the window manager's close (the close box, the system menu, Alt+F4)
    QTest::addColumn<bool>("closes");
    constexpr int kClose = 0;
    // About and High Scores close only through their OK, which has the focus.
    for (const QString &window : {u"aboutWindow"_s, u"highScoresWindow"_s}) {
        QTest::addRow("%s: Esc", qPrintable(window)) << window << int(Qt::Key_Escape) << false;
        QTest::addRow("%s: close", qPrintable(window)) << window << kClose << false;
        QTest::addRow("%s: Enter", qPrintable(window)) << window << int(Qt::Key_Return) << true;
        QTest::addRow("%s: Space", qPrintable(window)) << window << int(Qt::Key_Space) << true;
    }
    // The Winner window has nothing that takes the focus: no key ends it, only its close box.
    QTest::newRow("winnerWindow: Esc") << u"winnerWindow"_s << int(Qt::Key_Escape) << false;
    QTest::newRow("winnerWindow: Enter") << u"winnerWindow"_s << int(Qt::Key_Return) << false;
    QTest::newRow("winnerWindow: keypad Enter") << u"winnerWindow"_s << int(Qt::Key_Enter) << false;
    QTest::newRow("winnerWindow: Space") << u"winnerWindow"_s << int(Qt::Key_Space) << false;
    QTest::newRow("winnerWindow: close") << u"winnerWindow"_s << kClose << true;
}

void TestSideWindows::keysOnSideWindows()
{
    QFETCH(QString, opened);
    QFETCH(int, key);
    QFETCH(bool, closes);
    testing::ModalRecorder recorder;
    bool ready = false;
    bool closedByKey = false;
    // The key or close is sent from inside the modal loop, while the window is shown. The win's
    // message box also comes through here before the Winner window and is simply let go.
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind != tk::ModalKind::Window)
            return true;
        QWidget *window = shown.window;
        QWidget *focus = QApplication::focusWidget();
        // The focus is where the player finds it: on OK, or nowhere in the Winner window.
        ready = window->isActiveWindow()
                && (opened == u"winnerWindow"_s ? !focus || focus == window : focus->objectName() == u"okButton"_s);
        if (key == 0) {
            QCloseEvent fromWindowSystem;
            // An event made by hand counts as the program's own. Marking it spontaneous makes
            // spontaneous() answer as it does for a close sent by the window system.
            QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
            QApplication::sendEvent(window, &fromWindowSystem);
        } else {
            // Keys go to the focus widget as they would from a keyboard, and to the window itself
            // where nothing has the focus, as in the Winner window.
            QTest::keyClick(focus ? focus : window, static_cast<Qt::Key>(key));
        }
        closedByKey = !window->isVisible();
        // If the window survived the key, true asks the recorder to close it, so that the blocking
        // call below can return. If the key closed it, there is nothing left to close.
        return !closedByKey;
    });
    if (opened == u"aboutWindow"_s)
        form_->showAbout();
    else if (opened == u"highScoresWindow"_s)
        form_->showHighScores();
    else
        winAsO(u"Orv"_s);
    QVERIFY(ready);
    QCOMPARE(closedByKey, closes);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestSideWindows::webAddressGoesToTheDesktop_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("http") << u"http://www.orvsoftware.example"_s;
    // The query with its = and & has to arrive unchanged. The comparison is made with a strictly
    // parsed URL, so no lenient correction can hide a difference.
    QTest::newRow("https with a path") << u"https://zenkolky.example/hra?x=1&y=2"_s;
}

void TestSideWindows::webAddressGoesToTheDesktop()
{
    QFETCH(QString, address);
    // The recorder is in place before the address is opened, so that the launch is noted in its
    // list and can be compared.
    testing::WebLaunchRecorder desktop;
    openWebAddress(address);
    QCOMPARE(desktop.launched(), QList<QUrl>{QUrl(address, QUrl::StrictMode)});
}

void TestSideWindows::linksOpenTheSameAddress()
{
    testing::WebLaunchRecorder desktop;
    auto *mainLink = form_->findChild<tk::Label *>(u"webLink"_s);
    QTest::mouseClick(mainLink, Qt::LeftButton);
    openFromMenu("aboutAction", [](QWidget *window) {
        QTest::mouseClick(window->findChild<tk::Label *>(u"webLink"_s), Qt::LeftButton);
        QTest::mouseClick(window->findChild<tk::Label *>(u"webLink"_s), Qt::LeftButton);
    });
    const QUrl address(QString::fromUtf8(maker::kWebAddress));
    // One click in the main window and two in About make three launches. Both links have to lead
    // to the same full address, although About shows it without the scheme.
    QCOMPARE(desktop.launched(), (QList<QUrl>{address, address, address}));
    QCOMPARE(mainLink->caption(), QString::fromUtf8(maker::kWebAddress));
    // Section -1 takes the part after the last dot of the host name. That the address ends in the
    // reserved name keeps it from pointing at a real site.
    QCOMPARE(address.host().section(u'.', -1), u"example"_s);
}

void TestSideWindows::linkColours()
{
    auto *link = form_->findChild<tk::Label *>(u"webLink"_s);
    auto *other = form_->findChild<tk::Label *>(u"licenceWord"_s);
    // The colour before any mouse movement comes from the palette and is remembered, so the first
    // step can show that moving over another control leaves it alone.
    const QColor designed = link->colour();
    QCOMPARE(designed, QApplication::palette().color(QPalette::WindowText));
    // Over a control that is not the link: nothing changes.
    testing::moveMouse(other, QPoint(2, 2));
    QCOMPARE(link->colour(), designed);
    testing::moveMouse(link, QPoint(3, 3));
    QTRY_COMPARE(link->colour(), kBlue);
    testing::moveMouse(other, QPoint(2, 2));
    // Leaving the link for another control does not reset it. The mouse passes over a label and a
    // cell of the Board, and the link stays blue through both.
    testing::moveMouse(form_->cell(1), QPoint(5, 5));
    QCOMPARE(link->colour(), kBlue);
    // Only a move over the bare client area takes the blue away. The link then becomes explicit
    // black, not the remembered colour; the two agree only where the palette's window text is
    // black.
    testing::moveMouse(form_->client(), QPoint(600, 420));
    QTRY_COMPARE(link->colour(), kBlack);
    // The cursor and the text stay.
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->caption(), QString::fromUtf8(maker::kWebAddress));
    // "Nová hra" never resets it.
    testing::moveMouse(link, QPoint(4, 4));
    QTRY_COMPARE(link->colour(), kBlue);
    form_->newGame();
    QCOMPARE(link->colour(), kBlue);

    openFromMenu("aboutAction", [](QWidget *window) {
        auto *aboutLink = window->findChild<tk::Label *>(u"webLink"_s);
        auto *icon = window->findChild<QWidget *>(u"aboutIcon"_s);
        testing::moveMouse(aboutLink, QPoint(2, 2));
        QTRY_COMPARE(aboutLink->colour(), kBlue);
        testing::moveMouse(icon, QPoint(2, 2));
        QCOMPARE(aboutLink->colour(), kBlue);
        // The rule is the same in About: moving from the link to the icon keeps the blue, and the
        // free area of the client resets it. The point has to stay clear of every control for this
        // step to mean anything.
        testing::moveMouse(static_cast<AboutWindow *>(window)->client(), QPoint(5, 190));
        QTRY_COMPARE(aboutLink->colour(), kBlack);
    });
}

void TestSideWindows::newAboutStartsInTheDesignColour()
{
    // The first window is closed with its link still blue. The second opening must show the
    // palette colour again, so the state has to belong to the one window and not be shared between
    // openings.
    openFromMenu("aboutAction", [](QWidget *window) {
        auto *aboutLink = window->findChild<tk::Label *>(u"webLink"_s);
        testing::moveMouse(aboutLink, QPoint(2, 2));
        QTRY_COMPARE(aboutLink->colour(), kBlue);
    });
    openFromMenu("aboutAction", [](QWidget *window) {
        QCOMPARE(window->findChild<tk::Label *>(u"webLink"_s)->colour(),
                 QApplication::palette().color(QPalette::WindowText));
    });
}

void TestSideWindows::sideWindowsLeaveTheGameAlone()
{
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    // O marks 1 and 3 and X marks 2, which leaves the second O move answered by nobody yet: X is
    // to move. That is why the turn indicator and the later click on cell 50 both expect X.
    for (int cell : {1, 2, 3})
        testing::clickCell(*form_, cell);
    // The game is copied by value here. A reference would follow the running game and compare it
    // with itself afterwards.
    const game::Game before = form_->game();
    const QString board = testing::boardPicture(*form_);
    openFromMenu("aboutAction", [](QWidget *) {});
    openFromMenu("highScoresAction", [](QWidget *) {});
    QCOMPARE(testing::boardPicture(*form_), board);
    QCOMPARE(form_->game().toMove(), before.toMove());
    QCOMPARE(form_->game().phase(), before.phase());
    QCOMPARE(form_->game().marksPlaced(Mark::O), before.marksPlaced(Mark::O));
    QCOMPARE(form_->game().marksPlaced(Mark::X), before.marksPlaced(Mark::X));
    QCOMPARE(form_->game().record(Mark::O).marks, before.record(Mark::O).marks);
    QCOMPARE(form_->game().record(Mark::O).holder, before.record(Mark::O).holder);
    QCOMPARE(form_->findChild<tk::Label *>(u"turnIndicator"_s)->caption(), u"X"_s);
    // The main window becomes active again through the event loop after the last side window has
    // closed, so this waits for it before the next click.
    QTRY_VERIFY(form_->isActiveWindow());
    // The next click places the mark of the same player as before.
    testing::clickCell(*form_, 50);
    QCOMPARE(form_->cell(50)->caption(), u"X"_s);
}

void TestSideWindows::winnerWindowLayout()
{
    // The window is made without being shown, so no modal loop starts and its state before the
    // first paint can be looked at.
    auto *window = new WinnerWindow(form_.get(), QString());
    QCOMPARE(window->windowTitle(), u"Winner"_s);
    QCOMPARE(window->client()->size(), QSize(369, 313));
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto *image = window->findChild<tk::JpegImage *>(u"winnerPicture"_s);
    QVERIFY(image);
    QCOMPARE(image->geometry(), QRect(0, 0, 369, 313));
    // The header is read when the window is made; the picture waits for the first paint.
    QCOMPARE(image->pictureSize(), std::optional<QSize>(QSize(370, 316)));
    QVERIFY(!image->isDecoded());
    QCOMPARE(image->cursor().shape(), Qt::ArrowCursor);
    for (QWidget *child : window->findChildren<QWidget *>())
        QCOMPARE(child->focusPolicy(), Qt::NoFocus);
}

void TestSideWindows::winnerPictureIsDrawnUnscaledAndClipped()
{
    QFile file(u":/assets/winner.jpg"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QImage picture = tk::decodeJpeg(file.readAll());
    QCOMPARE(picture.size(), QSize(370, 316));
    auto *window = new WinnerWindow(form_.get(), QString());
    // Grabbing renders the window even though it was never shown, and this paint is what decodes
    // the picture. Both images are brought to RGB32 because QImage compares unequal when the
    // formats differ.
    const QImage shown = window->client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(369, 313));
    QVERIFY(window->findChild<tk::JpegImage *>(u"winnerPicture"_s)->isDecoded());
    // The expected image is the top-left part of the picture, pixel for pixel. Scaling or a shift
    // by one pixel would fail here.
    QCOMPARE(shown, picture.copy(0, 0, 369, 313).convertToFormat(QImage::Format_RGB32));
}

void TestSideWindows::jokeNames_data()
{
    QTest::addColumn<QString>("winner");
    QTest::addColumn<bool>("opens");
    // One row per outcome, and each joke name once; which names open it is the game's own test.
    QTest::newRow("Orv") << u"Orv"_s << true;
    QTest::newRow("ZeVRIKek") << u"ZeVRIKek"_s << true;
    // The comparison of names respects case: the same letters in lower case win the game but bring
    // up the box alone.
    QTest::newRow("orv") << u"orv"_s << false;
}

void TestSideWindows::jokeNames()
{
    QFETCH(QString, winner);
    QFETCH(bool, opens);
    testing::ModalRecorder recorder;
    QPointer<QWidget> winnerWindow;
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind == tk::ModalKind::Window)
            winnerWindow = shown.window;
        return true;
    });
    winAsO(winner);
    // A joke name gives two entries, the box and then the Winner window; another name gives the
    // box only. The box comes first in both cases, so front() is valid for either.
    QCOMPARE(recorder.seen().size(), opens ? 2 : 1);
    QCOMPARE(recorder.seen().front().text, u"Výtězem je: "_s + winner);
    if (opens) {
        QCOMPARE(recorder.seen().at(1).objectName, u"winnerWindow"_s);
        // After the call the window may already be deleted, which turns the QPointer null, or may
        // at most be hidden.
        QVERIFY(!winnerWindow || !winnerWindow->isVisible());
    }
}

void TestSideWindows::winnerWindowFollowsTheBoxAndTheRecord()
{
    testing::ModalRecorder recorder;
    testing::enterNames(*form_, u"Orv"_s, u"Eva"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form_, cell);
    // A window is recorded with an empty text, so the second entry stands for the Winner window
    // and the list also proves the order.
    QCOMPARE(recorder.texts(), (QStringList{u"Výtězem je: Orv"_s, QString()}));
    const testing::SeenModal &window = recorder.seen().at(1);
    QCOMPARE(window.kind, tk::ModalKind::Window);
    QCOMPARE(window.objectName, u"winnerWindow"_s);
    // By the time the picture shows, the Board is locked and the record is written.
    QCOMPARE(window.state.phase(), game::Phase::Won);
    QCOMPARE(window.state.record(Mark::O).marks, 5);
    QCOMPARE(window.state.record(Mark::O).holder, u"Orv"_s);
    QCOMPARE(window.state.childOfFortune(), game::ChildOfFortune::Orv);
    // Cell 50 was never clicked, so it can be disabled only because the whole Board is locked
    // after the win.
    QVERIFY(!form_->cell(50)->isEnabled());
    // High Scores opened afterwards shows the new record.
    openFromMenu("highScoresAction", [](QWidget *highScores) {
        QCOMPARE(highScores->findChild<tk::Label *>(u"recordHolderO"_s)->caption(), u"Orv"_s);
        QCOMPARE(highScores->findChild<tk::Label *>(u"recordO"_s)->caption(), u"5"_s);
    });
}

void TestSideWindows::pictureClickMessage_data()
{
    QTest::addColumn<QString>("winner");
    QTest::addColumn<QString>("message");
    QTest::newRow("Orv won") << u"Orv"_s << u"Orv - dítě štěstiny .."_s;
    QTest::newRow("ZeVRIKek won") << u"ZeVRIKek"_s << u"ZeVRIKek - dítě štěstiny .."_s;
}

void TestSideWindows::pictureClickMessage()
{
    QFETCH(QString, winner);
    QFETCH(QString, message);
    testing::ModalRecorder recorder;
    QStringList whileOpen;
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind != tk::ModalKind::Window)
            return true;
        auto *image = shown.window->findChild<tk::JpegImage *>(u"winnerPicture"_s);
        // The click opens a message box with a modal loop of its own, and this same callback is
        // entered again for it. There it returns true at the kind check, the box closes, and only
        // then does mouseClick return. The two clicks thus give two boxes, one after the other.
        QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseClick(image, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
        // The window stays open after each message.
        whileOpen.append(shown.window->isVisible() ? u"open"_s : u"closed"_s);
        return true;
    });
    winAsO(winner);
    // One entry is enough: the lambda reaches this append only for the Winner window, after both
    // boxes have gone.
    QCOMPARE(whileOpen, QStringList{u"open"_s});
    // The window's own entry stands before its two messages because a window is recorded when it
    // appears, ahead of what happens inside it.
    QCOMPARE(recorder.texts(), (QStringList{u"Výtězem je: "_s + winner, QString(), message, message}));
    QCOMPARE(recorder.seen().at(2).caption, tk::applicationTitle());
    QCOMPARE(recorder.seen().at(2).kind, tk::ModalKind::Message);
}

void TestSideWindows::brokenPictureLeavesThePlainWindow()
{
    auto *window = new WinnerWindow(form_.get(), QString());
    auto *image = window->findChild<tk::JpegImage *>(u"winnerPicture"_s);
    QFile file(u":/assets/winner.jpg"_s);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The first 4000 bytes still hold a readable header, so the data is accepted. The failure
    // comes only later, when the paint tries to decode the picture.
    QVERIFY(image->setStream(file.readAll().left(4000)));
    const QImage shown = window->client()->grab().toImage();
    const QColor face = window->client()->palette().color(QPalette::Window);
    // The point near the top left would be covered first if the rows decoded so far were drawn.
    // Finding the window's own colour there shows that a cut-off picture is not drawn in part.
    QCOMPARE(shown.pixelColor(10, 10), face);
    QCOMPARE(shown.pixelColor(360, 300), face);
}

void TestSideWindows::closedWinnerWindowsKeepNoPicture()
{
    testing::ModalRecorder recorder;
    QList<bool> decodedWhileOpen;
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind != tk::ModalKind::Window)
            return true;
        // The grab forces a paint and with it the decoding. Without it the windows might close
        // without ever having held a decoded picture, and the test would show nothing.
        shown.window->grab();
        decodedWhileOpen.append(shown.window->findChild<tk::JpegImage *>(u"winnerPicture"_s)->isDecoded());
        return true;
    });
    // The recorder spans all three wins, and each win starts a new game of its own, so three
    // Winner windows open and close in turn.
    for (int opening = 0; opening < 3; ++opening)
        winAsO(u"ZeVRIKek"_s);
    QCOMPARE(decodedWhileOpen, (QList<bool>{true, true, true}));
    // Each window went with its picture as it closed.
    QVERIFY(form_->findChildren<WinnerWindow *>().isEmpty());
}

void TestSideWindows::minimisedWindowComesBack_data()
{
    QTest::addColumn<QString>("opened");
    QTest::newRow("High Scores") << u"highScoresWindow"_s;
    QTest::newRow("About") << u"aboutWindow"_s;
    QTest::newRow("Winner") << u"winnerWindow"_s;
}

// A window manager iconifies a side window with its owner and maps it again on restore;
// the window must come through that as it was, still the one modal window.
void TestSideWindows::minimisedWindowComesBack()
{
    QFETCH(QString, opened);
    testing::ModalRecorder recorder;
    QPointer<QWidget> window;
    bool minimised = false;
    QStringList afterRestore;
    recorder.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind != tk::ModalKind::Window)
            return true;
        window = shown.window;
        // The state is changed on the native window, below the widget, because that is where a
        // window manager acts. The widget has to learn of it from the events that follow.
        window->windowHandle()->showMinimized();
        // The wait also ends if the window is deleted meanwhile. The final "&& window" then turns
        // the result into false, so a vanished window does not count as a minimised one.
        minimised = QTest::qWaitFor([&] { return !window || window->isMinimized(); }) && window;
        if (window)
            window->windowHandle()->showNormal();
        // Looked at once the event loop has had the restore, then closed as the player would.
        QTimer::singleShot(0, window.data(), [&] {
            std::ignore = QTest::qWaitFor([&] { return !window || !window->isMinimized(); });
            if (!window)
                return;
            afterRestore = {window->objectName(), window->isVisible() ? u"shown"_s : u"hidden"_s,
                            QApplication::activeModalWidget() == window ? u"modal"_s : u"not modal"_s};
            // Only the Winner window has a JpegImage, so only its list gains a fourth entry. A
            // picture that lost its data during the restore would appear as "no picture".
            if (auto *picture = window->findChild<tk::JpegImage *>())
                afterRestore.append(picture->pictureSize() ? u"picture"_s : u"no picture"_s);
            // Nobody else closes the window, as the recorder was told to leave it. Without this
            // call the blocking function that opened it would not return.
            tk::closeModal(window);
        });
        // Returning false keeps the window open after the callback, so that the queued look can
        // take place once the loop has handled the restore.
        return false;
    });
    if (opened == u"highScoresWindow"_s)
        form_->showHighScores();
    else if (opened == u"aboutWindow"_s)
        form_->showAbout();
    else
        winAsO(u"Orv"_s);
    QVERIFY(minimised);
    QStringList expected{opened, u"shown"_s, u"modal"_s};
    if (opened == u"winnerWindow"_s)
        expected.append(u"picture"_s);
    QCOMPARE(afterRestore, expected);
    // Closed the usual way, it went as every closed window goes.
    QVERIFY(!window);
}

QTEST_MAIN(TestSideWindows)
#include "test_sidewindows.moc"
