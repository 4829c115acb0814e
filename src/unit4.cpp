// unit4.cpp: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#include "unit4.h"

#include "unit1.h"

using namespace Qt::StringLiterals;

void JokeNameStep(QWidget *owner, const QString &winner)
{
    Q_UNUSED(owner);
    if (winner == u"Orv"_s)
        Game.EggWinner = 1;
}
