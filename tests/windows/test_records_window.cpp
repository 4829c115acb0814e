// test_records_window.cpp: games saved and opened through the main window's menu, the file dialog filled in as a player would, then stepped through and played on.
// SPDX-License-Identifier: MIT
#include "mainwindow.h"
#include "recordmessages.h"
#include "testsupport.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

// O wins across the top row; X's four wait on row 2.
const QList<int> kAdamWins{1, 11, 2, 12, 3, 13, 4, 14, 5};

void press(MainWindow &form, const QKeySequence &keys)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keySequence(focus && focus->window() == &form ? focus : &form, keys);
    QVERIFY(testing::settle(&form));
}

// What the player does in each box and dialog, in the order they come: a file dialog
// gets the path typed into its name field and its accept button, a question "Ano" or
// "Ne"; every other box is closed as the recorder closes it. What each showed is kept.
struct Player {
    QStringList paths;   // for the file dialogs
    QList<bool> replies; // for the questions
    QStringList offered; // what each file dialog offered
    QStringList dialogs; // their captions

    bool operator()(const tk::ModalShown &shown)
    {
        if (shown.kind == tk::ModalKind::File) {
            offered << shown.text;
            dialogs << shown.caption;
            auto *dialog = qobject_cast<QFileDialog *>(shown.window.data());
            if (!dialog || paths.isEmpty())
                return true;
            dialog->findChild<QLineEdit *>(u"fileNameEdit"_s)->setText(paths.takeFirst());
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            for (QAbstractButton *button : buttons->buttons()) {
                if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    button->click();
            }
            return false;
        }
        if (shown.kind == tk::ModalKind::Question && !replies.isEmpty()) {
            const char *button = replies.takeFirst() ? "yesButton" : "noButton";
            shown.window->findChild<QPushButton *>(QLatin1String(button))->click();
            return false;
        }
        return true;
    }
};

QString caption(const MainWindow &form, const char *label)
{
    return form.findChild<tk::Label *>(QLatin1String(label))->caption();
}

// The turn and the counters, as the status column shows them.
QString status(const MainWindow &form)
{
    return u"%1 to move, O %2, X %3"_s.arg(caption(form, "turnIndicator"), caption(form, "markCounterO"),
                                           caption(form, "markCounterX"));
}

QString heard(const MainWindow &form)
{
    QWidget *notice = form.findChild<QWidget *>(u"readerNotice"_s);
    return notice->isVisible() ? notice->accessibleName() : QString();
}

// The texts of the boxes seen, the file dialogs left out.
QStringList said(const testing::ModalRecorder &boxes)
{
    QStringList texts;
    for (const testing::SeenModal &seen : boxes.seen()) {
        if (seen.kind != tk::ModalKind::File)
            texts << seen.text;
    }
    return texts;
}

QAction *command(const MainWindow &form, const char *name)
{
    return form.findChild<QAction *>(QLatin1String(name));
}

QString pictureOf(const QList<int> &clicks)
{
    QString picture(100, u'.');
    for (qsizetype i = 0; i < clicks.size(); ++i)
        picture[clicks[i] - 1] = i % 2 ? u'X' : u'O';
    return picture;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestRecordsWindow : public testing::MainWindowTest
{
    Q_OBJECT

private Q_SLOTS:
    void saveOpenStepAndPlayOn();
    void openAsksNothingWithoutAMark();
    void badFileLeavesTheGame_data();
    void badFileLeavesTheGame();
    void failedSaveLeavesTheGame();
};

// A won game saved through the menu, opened back over the next game, stepped through with
// the keys and played on from an earlier mark.
void TestRecordsWindow::saveOpenStepAndPlayOn()
{
    MainWindow &form = *form_;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(u"večer.psq"_s);
    testing::ModalRecorder boxes;
    Player player;
    boxes.onShown(std::ref(player));

    // Names entry: nothing to keep yet, and Ctrl+S shows no dialog.
    QVERIFY(!command(form, "saveGameAction")->isEnabled());
    QVERIFY(command(form, "openGameAction")->isEnabled());
    press(form, QKeySequence(u"Ctrl+S"_s));
    QVERIFY(boxes.seen().isEmpty());

    testing::enterNames(form, u"Adam"_s, u"Eva"_s);
    QVERIFY(command(form, "saveGameAction")->isEnabled());
    for (int cell : kAdamWins)
        testing::clickCell(form, cell);
    QCOMPARE(boxes.texts(), QStringList{u"Výtězem je: Adam"_s});
    QCOMPARE(form.game().record(Mark::O).marks, 5);
    boxes.clear();

    player.paths << path;
    press(form, QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(player.dialogs, QStringList{u"Uložit hru"_s});
    // The documents folder, and a name with the date, the time and both names.
    const QString offered = player.offered.value(0);
    QCOMPARE(QFileInfo(offered).absolutePath(),
             QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).absoluteFilePath());
    QVERIFY2(QFileInfo(offered).fileName().endsWith(u" Adam - Eva.psq"_s), qPrintable(offered));
    QCOMPARE(fileBytes(path), QByteArray("Piskvorky 10x10, 11:11, 0\r\n1,1,0\r\n1,2,0\r\n2,1,0\r\n2,2,0\r\n3,1,0\r\n"
                                         "3,2,0\r\n4,1,0\r\n4,2,0\r\n5,1,0\r\nAdam\r\nEva\r\n-1\r\n"));
    QCOMPARE(testing::boardPicture(form), pictureOf(kAdamWins));

    // The next game has a mark, so opening asks first; "Ne" keeps it, "Ano" leaves it.
    testing::chooseMenuCommand(form, "newGameAction");
    testing::enterNames(form, u"Bráška"_s, u"Eva"_s);
    testing::clickCell(form, 55);
    boxes.clear();
    player.replies << false;
    press(form, QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(boxes.texts(), QStringList{u"Opustit hru na hrací ploše?"_s});
    QCOMPARE(boxes.seen().value(0).kind, tk::ModalKind::Question);
    QCOMPARE(form.game().at(55), std::optional(Mark::O));
    boxes.clear();
    player.replies << true;
    player.paths << path;
    press(form, QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(player.dialogs, (QStringList{u"Uložit hru"_s, u"Otevřít hru"_s}));
    QCOMPARE(player.offered.value(1), folder.path());
    // No box for the win, no record for it: the record was not played in this run.
    QCOMPARE(said(boxes), QStringList{u"Opustit hru na hrací ploše?"_s});
    QCOMPARE(testing::boardPicture(form), pictureOf(kAdamWins));
    QVERIFY(testing::allCellsEnabled(form, false));
    QCOMPARE(form.match().phase(), game::Match::Phase::Over);
    QCOMPARE(form.game().record(Mark::O).marks, 5);
    QCOMPARE(form.game().record(Mark::X).marks, 0);
    QCOMPARE(heard(form), u"Výtězem je: Adam"_s);
    QCOMPARE(caption(form, "playerLineO"), u"O = Adam"_s);
    QCOMPARE(caption(form, "playerLineX"), u"X = Eva"_s);
    QCOMPARE(status(form), u"X to move, O 5, X 4"_s);

    // The keys step through it, a reader hears each step, and the Board takes a mark
    // wherever play could go on.
    const struct {
        const char *keys;
        int reached;
        QString heard;
        QString status;
    } steps[] = {
        {"PgUp", 8, u"Tah 8 z 9: X, řádek 2, sloupec 4"_s, u"O to move, O 4, X 4"_s},
        {"Ctrl+Home", 0, u"Tah 0 z 9: prázdná hrací plocha"_s, u"O to move, O 0, X 0"_s},
        {"PgDown", 1, u"Tah 1 z 9: O, řádek 1, sloupec 1"_s, u"X to move, O 1, X 0"_s},
        {"Ctrl+End", 9, u"Tah 9 z 9: O, řádek 1, sloupec 5"_s, u"X to move, O 5, X 4"_s},
        {"PgUp", 8, u"Tah 8 z 9: X, řádek 2, sloupec 4"_s, u"O to move, O 4, X 4"_s},
    };
    for (const auto &step : steps) {
        press(form, QKeySequence(QLatin1String(step.keys)));
        QCOMPARE(testing::boardPicture(form), pictureOf(kAdamWins.first(step.reached)));
        QCOMPARE(heard(form), step.heard);
        QCOMPARE(status(form), step.status);
        QVERIFY(testing::allCellsEnabled(form, step.reached < kAdamWins.size()));
    }

    // Played on from mark 8: Adam's fifth mark is dropped, and Eva's win sets no record.
    testing::clickCell(form, 50);
    QCOMPARE(form.match().phase(), game::Match::Phase::PersonToMove);
    press(form, QKeySequence(u"PgUp"_s));
    QCOMPARE(form.match().marksReached(), 9);
    testing::clickCell(form, 15);
    QCOMPARE(boxes.texts().last(), u"Výtězem je: Eva"_s);
    QCOMPARE(form.game().record(Mark::X).marks, 0);
    QCOMPARE(form.game().record(Mark::O).marks, 5);
    QCOMPARE(testing::boardPicture(form), pictureOf(kAdamWins.first(8) + QList<int>{50, 15}));
    // Saved again, the game played on is what the file holds.
    player.paths << path;
    player.replies << true; // the file is there: replace it
    press(form, QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(boxes.texts().last(), u"Soubor večer.psq už existuje. Chcete ho nahradit?"_s);
    QVERIFY(fileBytes(path).contains("4,2,0\r\n10,5,0\r\n5,2,0\r\nAdam\r\n"));
}

// With no mark on the Board nothing is asked; names a record had to clean are told in
// a box, and shown with their titles. An unfinished record waits for the next mark.
void TestRecordsWindow::openAsksNothingWithoutAMark()
{
    MainWindow &form = *form_;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"a.psq"_s);
    QVERIFY(writeFile(path, "Piskvorky 10x10, 11:11, 0\n5,5,900\n6,5,1200\nZeVRIKek\nBartolom\xc4\x9bj Nov\xc3\xa1k\n-1\n"));
    testing::ModalRecorder boxes;
    Player player;
    player.paths << path;
    boxes.onShown(std::ref(player));
    press(form, QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(said(boxes), QStringList{adjustedNamesMessage()});
    QCOMPARE(boxes.seen().last().kind, tk::ModalKind::Message);
    QVERIFY(!form.findChild<QWidget *>(u"namesPanel"_s)->isVisible());
    QCOMPARE(caption(form, "playerLineO"), u"O=Super a nej ZeVRIKek"_s);
    QCOMPARE(caption(form, "playerLineX"), u"X = Bartoloměj"_s);
    QCOMPARE(status(form), u"O to move, O 1, X 1"_s);
    QCOMPARE(heard(form), u"Tah 2 z 2: X, řádek 5, sloupec 6"_s);
    QCOMPARE(form.match().phase(), game::Match::Phase::Shown);
    QVERIFY(testing::allCellsEnabled(form, true));
    testing::clickCell(form, 44);
    QCOMPARE(form.game().at(44), std::optional(Mark::O));
    QCOMPARE(form.match().marks().size(), std::size_t{3});
    QCOMPARE(form.match().marks().front().milliseconds, 900);
}

void TestRecordsWindow::badFileLeavesTheGame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("box");
    QTest::newRow("not a record") << QByteArray("Hello\r\n") << u"Soubor není záznam hry."_s;
    QTest::newRow("another Board")
        << QByteArray("Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\nA\r\nB\r\n-1\r\n")
        << u"Záznam je ze hry na ploše 15 × 15, tato hra se hraje jen na ploše 10 × 10."_s;
    QTest::newRow("a taken cell") << QByteArray("Piskvorky 10x10, 11:11, 0\r\n3,2,0\r\n3,2,0\r\nA\r\nB\r\n-1\r\n")
                                  << u"2. tah (na 3. řádku souboru) jde na obsazené pole: řádek 2, sloupec 3."_s;
    QTest::newRow("too large") << QByteArray(game::kMaxRecordBytes + 1, '1')
                               << u"Soubor je na záznam hry příliš velký (záznam má nejvýš 256 KiB)."_s;
}

// A file that is not a game the rules allow gets one box, and the game on the Board goes on.
void TestRecordsWindow::badFileLeavesTheGame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, box);
    MainWindow &form = *form_;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"bad.psq"_s);
    QVERIFY(writeFile(path, bytes));
    testing::enterNames(form, u"Adam"_s, u"Eva"_s);
    testing::clickCell(form, 34);
    testing::clickCell(form, 35);
    testing::ModalRecorder boxes;
    Player player;
    player.replies << true;
    player.paths << path;
    boxes.onShown(std::ref(player));
    press(form, QKeySequence(u"Ctrl+O"_s));
    QCOMPARE(said(boxes), (QStringList{u"Opustit hru na hrací ploše?"_s, box}));
    QCOMPARE(boxes.seen().last().kind, tk::ModalKind::Error);
    QCOMPARE(testing::boardPicture(form), pictureOf({34, 35}));
    QCOMPARE(form.match().phase(), game::Match::Phase::PersonToMove);
    QCOMPARE(caption(form, "playerLineO"), u"O = Adam"_s);
    testing::clickCell(form, 36);
    QCOMPARE(form.game().at(36), std::optional(Mark::O));
}

// A save that cannot be written says so, and the game goes on as it was.
void TestRecordsWindow::failedSaveLeavesTheGame()
{
    MainWindow &form = *form_;
    QTemporaryDir folder;
    const QString path = folder.filePath(u"no such folder/game.psq"_s);
    testing::enterNames(form, u"Adam"_s, u"Eva"_s);
    testing::clickCell(form, 34);
    testing::ModalRecorder boxes;
    Player player;
    player.paths << path;
    boxes.onShown(std::ref(player));
    press(form, QKeySequence(u"Ctrl+S"_s));
    QCOMPARE(boxes.seen().size(), 2);
    QCOMPARE(boxes.seen().last().kind, tk::ModalKind::Error);
    QCOMPARE(boxes.texts().last(), u"Hru se nepodařilo uložit."_s);
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(testing::boardPicture(form), pictureOf({34}));
    testing::clickCell(form, 35);
    QCOMPARE(form.game().at(35), std::optional(Mark::X));
}

QTEST_MAIN(TestRecordsWindow)
#include "test_records_window.moc"
