// unit1.h: the main window, the Board and every rule of the game.
// SPDX-License-Identifier: MIT
#pragma once

#include "core/board.h"
#include "gamestate.h"
#include "toolkit/form.h"

#include <QIcon>

#include <array>

class QAction;
class QMenu;
namespace tk {
class Button;
class Edit;
class Label;
class Panel;
} // namespace tk

// The one Game state of the program, shared with the side windows that show it.
extern GameState Game;

enum class Mark { O, X };

// The maker's logo, at the sizes the desktop asks for.
QIcon programIcon();

QString captionOf(Mark mark);
QColor colourOf(Mark mark);

// The player line under "Hráči:", with the makers' joke titles for a few exact names.
QString playerLine(Mark mark, const QString &name);

class TForm1 : public tk::Form
{
    Q_OBJECT

public:
    TForm1();

    // Handlers, each named after the control and the event it answers.
    void FormActivate();
    void PanelClick(int cell);
    void Zavt1Click();
    void Novhra1Click();
    void Button1Click();
    void About1Click();
    void Highscores1Click();
    void Label17Click();
    void Label17MouseMove();
    void FormMouseMove();

    void EnableCells();
    void DisableCells();
    void CheckFiveO() { CheckFive(Mark::O); }
    void CheckFiveX() { CheckFive(Mark::X); }
    void CheckFive(Mark mark);
    void Win(Mark mark);
    void CheckDraw();

    tk::Panel *cell(int number) const { return cells_[static_cast<std::size_t>(number - 1)]; }

private:
    void buildLayout();
    void buildMenu();
    tk::Edit *nameField(Mark mark) const;
    tk::Label *counter(Mark mark) const;
    std::array<tk::Label *, 10> statusLabels() const;

    std::array<tk::Panel *, board::kCells> cells_{};
    tk::Panel *Panel101 = nullptr;
    tk::Panel *Panel102 = nullptr;
    tk::Label *Label1 = nullptr;
    tk::Label *Label2 = nullptr;
    tk::Label *Label3 = nullptr;
    tk::Label *Label4 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::Label *Label6 = nullptr;
    tk::Label *Label7 = nullptr;
    tk::Label *Label8 = nullptr;
    tk::Label *Label9 = nullptr;
    tk::Label *Label10 = nullptr;
    tk::Label *Label11 = nullptr;
    tk::Label *Label12 = nullptr;
    tk::Label *Label13 = nullptr;
    tk::Label *Label14 = nullptr;
    tk::Label *Label15 = nullptr;
    tk::Label *Label16 = nullptr;
    tk::Label *Label17 = nullptr;
    tk::Edit *Edit1 = nullptr;
    tk::Edit *Edit2 = nullptr;
    tk::Button *Button1 = nullptr;
    QMenu *Soubor1 = nullptr;
    QAction *Novhra1 = nullptr;
    QAction *Zavt1 = nullptr;
    QAction *Highscores1 = nullptr;
    QAction *About1 = nullptr;
};
