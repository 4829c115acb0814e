// opponentwindow.cpp: the window where a player chooses to play against another person or the computer.
// SPDX-License-Identifier: MIT
#include "opponentwindow.h"

#include "words.h"

#include "toolkit/application.h"
#include "toolkit/button.h"

#include <QGroupBox>
#include <QRadioButton>

using namespace Qt::StringLiterals;
using game::Mark;
using engine::Strength;

namespace {

constexpr QSize kClientSize{260, 210};
constexpr int kRowTop = 20;
constexpr Strength kStrengths[] = {Strength::Beginner, Strength::Advanced, Strength::Master};
constexpr const char *kStrengthNames[] = {"strengthBeginner", "strengthAdvanced", "strengthMaster"};

QRadioButton *choice(QGroupBox *group, const char *name, const QString &text, int left, bool checked)
{
    auto *button = new QRadioButton(text, group);
    button->setObjectName(QLatin1String(name));
    button->move(left, kRowTop);
    button->adjustSize();
    button->setChecked(checked);
    return button;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title, int top)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(8, top, 244, 50);
    return box;
}

} // namespace

OpponentWindow::OpponentWindow(QWidget *owner, const game::OpponentChoice &current)
    : tk::Form(owner, u"Hra proti počítači"_s, kClientSize, TitleButtons::Close)
{
    setObjectName(u"opponentWindow"_s);
    setFont(tk::font(u"MS Sans Serif"_s, 11));

    QGroupBox *opponentGroup = group(client(), "opponentGroup", u"Soupeř"_s, 8);
    QRadioButton *human = choice(opponentGroup, "opponentHuman", u"Druhý hráč"_s, 12, !current.computer);
    opponentComputer_ = choice(opponentGroup, "opponentComputer", words::computer(), 132, current.computer);

    markGroup_ = group(client(), "computerMarkGroup", u"Počítač hraje za"_s, 64);
    QRadioButton *playsX = choice(markGroup_, "computerPlaysX", u"X"_s, 12, current.computerMark == Mark::X);
    computerPlaysO_ = choice(markGroup_, "computerPlaysO", u"O"_s, 132, current.computerMark == Mark::O);

    strengthGroup_ = group(client(), "strengthGroup", u"Síla"_s, 120);
    for (std::size_t i = 0; i < strengths_.size(); ++i)
        strengths_[i] = choice(strengthGroup_, kStrengthNames[i],
                               QString::fromUtf8(engine::strengthName(kStrengths[i])), 12 + 80 * static_cast<int>(i),
                               current.strength == static_cast<int>(kStrengths[i]));

    auto *ok = new tk::Button(client(), QRect(44, 178, 75, 25), u"OK"_s);
    ok->setObjectName(u"okButton"_s);
    ok->setDefault(true);
    auto *cancel = new tk::Button(client(), QRect(141, 178, 75, 25), u"Storno"_s);
    cancel->setObjectName(u"cancelButton"_s);
    connect(ok, &QPushButton::clicked, this, &OpponentWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setEscapeButton(cancel);

    // Tab goes down the window a group at a time; the arrows move within a group.
    QWidget *order[] = {human, opponentComputer_, playsX, computerPlaysO_,
                        strengths_[0], strengths_[1], strengths_[2], ok, cancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Tab lands on the choice made in each group, as in any dialog: the others are
    // reached by the arrows (or the mouse) only.
    for (QRadioButton *button : client()->findChildren<QRadioButton *>()) {
        const auto tabStop = [button] { button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus); };
        connect(button, &QAbstractButton::toggled, button, tabStop);
        tabStop();
    }

    auto showComputerGroups = [this] {
        markGroup_->setEnabled(opponentComputer_->isChecked());
        strengthGroup_->setEnabled(opponentComputer_->isChecked());
    };
    connect(opponentComputer_, &QAbstractButton::toggled, this, showComputerGroups);
    showComputerGroups();
    (current.computer ? opponentComputer_ : human)->setFocus();
}

game::OpponentChoice OpponentWindow::shownChoice() const
{
    game::OpponentChoice shown;
    shown.computer = opponentComputer_->isChecked();
    shown.computerMark = computerPlaysO_->isChecked() ? Mark::O : Mark::X;
    for (std::size_t i = 0; i < strengths_.size(); ++i) {
        if (strengths_[i]->isChecked())
            shown.strength = static_cast<int>(kStrengths[i]);
    }
    return shown;
}

void OpponentWindow::accept()
{
    Q_EMIT chosen(shownChoice());
    tk::Form::accept();
}
