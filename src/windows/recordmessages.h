// recordmessages.h: the words for what went wrong with a record, for a box: a file that could not be read or written, names that were changed.
// SPDX-License-Identifier: MIT
#pragma once

#include "game/record.h"

#include <QString>

// One sentence for why a file was not opened as a record.
QString recordMessage(const game::RecordProblem &problem);
// One sentence for why a game was not saved; nothing for a game that was.
QString recordMessage(game::WriteResult result);
// What the player learns when the names of an opened record had to be cut or cleaned.
QString adjustedNamesMessage();
