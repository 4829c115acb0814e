// namespanel.cpp: the names panel: where the players type their names before a game, and its OK.
// SPDX-License-Identifier: MIT
#include "namespanel.h"

#include "markcolours.h"
#include "namefield.h"
#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "words.h"

using namespace Qt::StringLiterals;
using game::Mark;

namespace {

constexpr int kNameLength = 10;
constexpr tk::FontDesign kSymbol{"MS Sans Serif", 13, true};
constexpr tk::FontDesign kBoldTimes13{"Times New Roman", 13, true};

} // namespace

NamesPanel::NamesPanel(QWidget *surface)
    : QObject(surface)
{
    panel_ = new tk::Bevel(surface, QRect(448, 54, 139, 105), QAccessible::Grouping);
    panel_->setObjectName(u"namesPanel"_s);
    const struct {
        Mark mark;
        const char *field;
        int top;
        QString readerName;
    } fields[] = {
        {Mark::O, "nameFieldO", 32, u"Jméno hráče O"_s},
        {Mark::X, "nameFieldX", 56, u"Jméno hráče X"_s},
    };
    for (const auto &row : fields) {
        auto *field = new NameField(panel_, QRect(64, row.top, 65, 22), kNameLength);
        field->setObjectName(QLatin1String(row.field));
        // The marks beside the fields say whose they are only to the eye.
        tk::setAccessibleName(field, row.readerName);
        fields_[slot(row.mark)] = field;
    }
    confirmButton_ = new tk::Button(panel_, QRect(48, 82, 41, 17), u"OK"_s);
    confirmButton_->setObjectName(u"confirmNamesButton"_s);
    confirmButton_->setFont(tk::font(u"Times New Roman"_s, 11, true));
    QWidget::setTabOrder(field(Mark::O), field(Mark::X));
    QWidget::setTabOrder(field(Mark::X), confirmButton_);
    connect(confirmButton_, &QPushButton::clicked, this, &NamesPanel::confirmed);

    const tk::LabelDesign labels[] = {
        {"namesPrompt", {8, 8}, u"Zadejte svá jména:"_s, kBoldTimes13, {}},
        {"nameMarkO", {40, 34}, symbolOf(Mark::O), kSymbol, markColour(Mark::O)},
        {"nameMarkX", {41, 58}, symbolOf(Mark::X), kSymbol, markColour(Mark::X)},
    };
    for (const tk::LabelDesign &design : labels)
        new tk::Label(panel_, design);
    tk::setAccessibleName(panel_, labels[0].caption);
    field(Mark::O)->setFocus();
}

QWidget *NamesPanel::panel() const
{
    return panel_;
}

QString NamesPanel::name(const game::Match &match, Mark mark) const
{
    // The computer's field is read-only to the keyboard, not to a screen reader's text
    // interface: its name is the program's, never what the field was made to hold.
    return match.game().computerMark() == mark ? words::computer() : field(mark)->text();
}

void NamesPanel::showNamesEntry(const game::Match &match)
{
    const std::optional<Mark> computer = match.game().computerMark();
    if (computer) {
        NameField *playerField = field(opponentOf(*computer));
        NameField *computerField = field(*computer);
        // A player whose mark changed takes the name typed for the old one along.
        if (playerField->isReadOnly()) {
            playerField->setText(computerField->text());
            playerField->setReadOnly(false);
        }
        computerField->setText(words::computer());
        playerField->setFocus();
    }
    for (Mark mark : {Mark::O, Mark::X}) {
        NameField *nameField = field(mark);
        const bool computers = computer == mark;
        // A field the computer no longer holds is the player's again, empty.
        if (!computers && nameField->isReadOnly())
            nameField->clear();
        nameField->setReadOnly(computers);
        nameField->setFocusPolicy(computers ? Qt::NoFocus : Qt::StrongFocus);
    }
    panel_->show();
    // The names come first, typed where the player's name goes.
    if (!panel_->isAncestorOf(panel_->window()->focusWidget()))
        field(computer == Mark::O ? Mark::X : Mark::O)->setFocus();
}

void NamesPanel::hide()
{
    panel_->hide();
}
