// test_hostile.cpp: names a careless or spiteful player might type or paste, and clicks at awkward moments.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "namefield.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"
#include "highscoreswindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using game::Mark;
using game::Phase;

class TestHostile : public testing::MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void clicksWhileABoxIsOpenAreLost();
    void doubleClickPlacesOneMark();
    void clickOnTheSharedBorderMarksOneCell();
    void menuCommandsInEveryPhase_data();
    void menuCommandsInEveryPhase();

private:
    void reach(Phase phase);
};

// Each row gives the text, whether it is pasted or typed, what the field keeps of it and the
// pattern of the player line. The field keeps at most ten characters, counted as code points and
// not as UTF-16 units.
void TestHostile::names_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("line");

    // The player line follows the exact-match rules; "%1" is what the field kept.
    const QString plain = u"O = %1"_s;
    // Three emoji held together by two joiners: one picture on the screen, but five code points,
    // so it fits within ten.
    const QString family = u"👨‍👩‍👧"_s;
    QTest::newRow("bold markup") << u"<b>x</b>"_s << false << u"<b>x</b>"_s << plain;
    // The markup has eleven characters, so only the closing bracket is lost.
    QTest::newRow("image markup cut at ten") << u"<img src=x>"_s << true << u"<img src=x"_s << plain;
    QTest::newRow("entity") << u"&amp;"_s << false << u"&amp;"_s << plain;
    QTest::newRow("ampersands") << u"A&B&&C"_s << false << u"A&B&&C"_s << plain;
    QTest::newRow("emoji") << u"😀😀😀"_s << false << u"😀😀😀"_s << plain;
    // Nine letters leave room for one more character. The first emoji is kept whole, although it
    // takes two UTF-16 units, and the second is dropped.
    QTest::newRow("emoji across the limit") << u"abcdefghi😀😀"_s << true << u"abcdefghi😀"_s << plain;
    QTest::newRow("eleven dice") << QString(u"🎲"_s).repeated(11) << true << QString(u"🎲"_s).repeated(10) << plain;
    QTest::newRow("family sequence") << family << false << family << plain;
    QTest::newRow("right to left") << u"שלום"_s << false << u"שלום"_s << plain;
    QTest::newRow("mixed direction") << u"ab שלום 12"_s << true << u"ab שלום 12"_s << plain;
    QTest::newRow("direction override") << u"\u202Eevil"_s << true << u"\u202Eevil"_s << plain;
    // The two accents are characters of their own. With them the name has eight code points, and
    // it must come through without being composed into fewer.
    QTest::newRow("combining accents") << u"bra\u0301s\u030Cka"_s << true << u"bra\u0301s\u030Cka"_s << plain;
    // A control character is dropped and the letters around it close up, while a line break, three
    // rows further on, ends the text.
    QTest::newRow("tab") << u"a\tb"_s << true << u"ab"_s << plain;
    QTest::newRow("bell") << u"\u0007zvonek"_s << true << u"zvonek"_s << plain;
    QTest::newRow("three lines") << u"ab\ncd\nef"_s << true << u"ab"_s << plain;
    QTest::newRow("blanks only") << u"   "_s << false << u"   "_s << plain;
    // The special lines need the exact name. One trailing blank, which the field keeps, is enough
    // to get the plain line.
    QTest::newRow("Orv with a blank") << u"Orv "_s << false << u"Orv "_s << plain;
    QTest::newRow("ZeVRIKek with a blank") << u"ZeVRIKek "_s << true << u"ZeVRIKek "_s << plain;
    QTest::newRow("Orv") << u"Orv"_s << true << u"Orv"_s << u"O=Super a nej %1"_s;
    // The break cuts the paste down to exactly "Orv", so the name earns the special line just as
    // if it had been typed alone.
    QTest::newRow("Orv on the first of two lines") << u"Orv\nEva"_s << true << u"Orv"_s << u"O=Super a nej %1"_s;
    QTest::newRow("bráška pasted") << u"bráška"_s << true << u"bráška"_s << u"O=Ten nej nej %1"_s;
}

void TestHostile::names()
{
    QFETCH(QString, input);
    QFETCH(bool, pasted);
    QFETCH(QString, kept);
    QFETCH(QString, line);
    auto *fieldO = form_->findChild<NameField *>(u"nameFieldO"_s);
    // Pasting delivers the text in one piece, which is how line breaks and control characters
    // reach the field. It overwrites the clipboard's contents.
    if (pasted) {
        QGuiApplication::clipboard()->setText(input);
        fieldO->paste();
    } else {
        testing::typeText(fieldO, input);
    }
    QCOMPARE(fieldO->text(), kept);
    // A cut between the two UTF-16 units of an emoji would leave a lone surrogate, which makes the
    // string invalid. The expected value itself is checked here, and the field was just found
    // equal to it.
    QVERIFY2(kept.isValidUtf16(), "no half of a character is left behind");
    testing::typeText(form_->findChild<QWidget *>(u"nameFieldX"_s), u"Eva"_s);

    // The recorder has to exist before the first box can open, and it stays for the whole test
    // because the winner's box and the High Scores window are both read through it.
    testing::ModalRecorder boxes;
    QTest::mouseClick(form_->findChild<QWidget *>(u"confirmNamesButton"_s), Qt::LeftButton);
    auto *lineO = form_->findChild<tk::Label *>(u"playerLineO"_s);
    QCOMPARE(lineO->caption(), line.arg(kept));
    // With automatic text format Qt would take a name such as <b>x</b> for markup and show a bold
    // x. Plain text keeps the brackets visible.
    QCOMPARE(lineO->textFormat(), Qt::PlainText);

    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form_, cell);
    QVERIFY(!boxes.seen().isEmpty());
    QCOMPARE(boxes.seen().front().text, u"Výtězem je: "_s + kept);
    QCOMPARE(form_->game().record(Mark::O).holder, kept);
    // Only the exact name opens the Winner window.
    QCOMPARE(boxes.seen().size(), kept == u"Orv"_s ? 2 : 1);

    QString holderShown;
    bool holderPlain = false;
    // Set only now, so the callback does not see the boxes of the win. It reads the holder's label
    // while the High Scores window is open and leaves the values in locals, to be compared once
    // the window has closed.
    boxes.onShown([&](const tk::ModalShown &shown) {
        if (shown.kind == tk::ModalKind::Window && shown.window->objectName() == u"highScoresWindow"_s) {
            auto *holder = shown.window->findChild<tk::Label *>(u"recordHolderO"_s);
            holderShown = holder->caption();
            holderPlain = holder->textFormat() == Qt::PlainText;
        }
        return true;
    });
    testing::chooseMenuCommand(*form_, "highScoresAction");
    QCOMPARE(holderShown, kept);
    QVERIFY(holderPlain);
}

void TestHostile::clicksWhileABoxIsOpenAreLost()
{
    testing::ModalRecorder boxes;
    // A copy of the game taken while the box is open, to be compared after the box has gone.
    game::Game inside;
    QString boardInside;
    boxes.onShown([&](const tk::ModalShown &) {
        // Clicks and a menu shortcut from the window system reach a blocked window: nothing may happen.
        QWindow *mainWindow = form_->windowHandle();
        for (int cell : {50, 60, 70}) {
            // The point (20, 20) is the middle of a cell 41 pixels wide. It is translated to the
            // form's coordinates because the click goes to the top-level window and not to the
            // cell. Events sent to the QWindow take Qt's usual delivery path, where a modal box
            // blocks them.
            const QPoint centre = form_->cell(cell)->mapTo(form_.get(), QPoint(20, 20));
            QTest::mouseClick(mainWindow, Qt::LeftButton, Qt::NoModifier, centre);
        }
        // Alt+S opens the "Soubor" menu and N picks "Nová hra" in it, so a leak here would start a
        // new game under the box.
        QTest::keyClick(mainWindow, Qt::Key_S, Qt::AltModifier);
        QTest::keyClick(mainWindow, Qt::Key_N);
        inside = form_->game();
        boardInside = testing::boardPicture(*form_);
        return true;
    });
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    for (int cell : {1, 11, 2, 12, 3, 13, 4, 14, 5})
        testing::clickCell(*form_, cell);
    // Nine clicks gave O five marks and X four. Any larger count inside the box, or a second box,
    // would mean that a blocked click had been played.
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(inside.marksPlaced(Mark::O), 5);
    QCOMPARE(inside.marksPlaced(Mark::X), 4);
    // Equal pictures during and after the box show that the clicks were dropped, not held back and
    // delivered once the box had closed.
    QCOMPARE(boardInside, testing::boardPicture(*form_));
    QCOMPARE(form_->cell(50)->caption(), QString());
    QCOMPARE(form_->game().record(Mark::O).marks, 5);
    QVERIFY(!form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
}

void TestHostile::doubleClickPlacesOneMark()
{
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    tk::Panel *cell = form_->cell(44);
    // Through the window, so the window system's own double-click sequence arrives.
    QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, cell->mapTo(form_.get(), QPoint(20, 20)));
    // The second press lands on the cell that the first has just filled. It must be ignored like
    // any click on a taken cell: no X appears and X is still to move.
    QCOMPARE(cell->caption(), u"O"_s);
    QCOMPARE(form_->game().marksPlaced(Mark::O), 1);
    QCOMPARE(form_->game().marksPlaced(Mark::X), 0);
    QCOMPARE(form_->game().toMove(), Mark::X);
}

void TestHostile::clickOnTheSharedBorderMarksOneCell()
{
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    // x = 56 is the last column of cell 1 and the first of cell 2.
    const QPoint border = form_->client()->mapTo(form_.get(), QPoint(56, 36));
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, border);
    const QString board = testing::boardPicture(*form_);
    QCOMPARE(board.count(u'O'), 1);
    // Which of the two cells gets the mark is left open; the rule is that only one of them does.
    QVERIFY(board.startsWith(u"O."_s) || board.startsWith(u".O"_s));
    QCOMPARE(form_->game().marksPlaced(Mark::O), 1);
}

// Brings the window to the given phase by entering names and clicking. It expects a window still
// at names entry, where it has nothing to do for that phase. Winning and drawing open a box, so
// the caller must have a ModalRecorder in place first.
void TestHostile::reach(Phase phase)
{
    if (phase == Phase::NamesEntry)
        return;
    testing::enterNames(*form_, u"Adam"_s, u"Eva"_s);
    QList<int> clicks;
    switch (phase) {
    case Phase::Playing:
        // Leaves a game under way with O in 1 and 3, X in 2, and X to move.
        clicks = {1, 2, 3};
        break;
    case Phase::Won:
        clicks = {1, 11, 2, 12, 3, 13, 4, 14, 5};
        break;
    case Phase::Drawn:
        clicks = testing::fillClicks(testing::kDrawnBoard);
        break;
    case Phase::NamesEntry:
        break;
    }
    for (int cell : clicks)
        testing::clickCell(*form_, cell);
}

void TestHostile::menuCommandsInEveryPhase_data()
{
    QTest::addColumn<int>("phase");
    QTest::newRow("names entry") << int(Phase::NamesEntry);
    QTest::newRow("playing") << int(Phase::Playing);
    QTest::newRow("won") << int(Phase::Won);
    QTest::newRow("drawn") << int(Phase::Drawn);
}

void TestHostile::menuCommandsInEveryPhase()
{
    QFETCH(int, phase);
    testing::ModalRecorder boxes;
    reach(static_cast<Phase>(phase));
    // A copy, not a reference: the form's own game goes on changing while this one keeps the
    // values to compare with.
    const game::Game before = form_->game();
    const QString board = testing::boardPicture(*form_);
    QList<bool> enabled;
    for (int n = 1; n <= 100; ++n)
        enabled.append(form_->cell(n)->isEnabled());

    // About and High Scores, twice each, tear nothing.
    for (const char *item : {"aboutAction", "highScoresAction", "aboutAction", "highScoresAction"})
        testing::chooseMenuCommand(*form_, item);
    QCOMPARE(testing::boardPicture(*form_), board);
    QCOMPARE(form_->game().marksPlaced(Mark::O), before.marksPlaced(Mark::O));
    QCOMPARE(form_->game().marksPlaced(Mark::X), before.marksPlaced(Mark::X));
    QCOMPARE(form_->game().toMove(), before.toMove());
    QCOMPARE(form_->game().phase(), before.phase());
    QCOMPARE(form_->game().record(Mark::O).marks, before.record(Mark::O).marks);
    for (int n = 1; n <= 100; ++n)
        QCOMPARE(form_->cell(n)->isEnabled(), enabled.at(n - 1));

    // "Nová hra", twice, always lands in names entry with the records kept.
    for (int round = 0; round < 2; ++round) {
        testing::chooseMenuCommand(*form_, "newGameAction");
        QCOMPARE(testing::boardPicture(*form_), QString(100, u'.'));
        QCOMPARE(form_->game().marksPlaced(Mark::O) + form_->game().marksPlaced(Mark::X), 0);
        QVERIFY(form_->game().phase() != Phase::Won);
        // In the "won" row this is the record O has just set. It must outlive both new games, even
        // though the marks it was counted from are gone.
        QCOMPARE(form_->game().record(Mark::O).marks, before.record(Mark::O).marks);
        QCOMPARE(form_->game().record(Mark::O).holder, before.record(Mark::O).holder);
        QVERIFY(form_->findChild<QWidget *>(u"namesPanel"_s)->isVisible());
        QVERIFY(!form_->cell(1)->isEnabled());
    }
}

QTEST_MAIN(TestHostile)
#include "test_hostile.moc"
