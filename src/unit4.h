// unit4.h: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

// The last step of a win: a win by "Orv" or "ZeVRIKek" opens the Winner window over
// owner and returns when it is closed; for any other name nothing happens.
void JokeNameStep(QWidget *owner, const QString &winner);
