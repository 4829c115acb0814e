// commandline.h: what zenkolky answers on its command line, and its one line when no display can be reached.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screenfit.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

namespace cli {

inline constexpr int kNoDisplayStatus = 1;
inline constexpr int kUsageStatus = 2;

// What the command line asks for. With an exit status the program prints the texts and
// stops; without one the game starts.
struct Answer {
    std::optional<int> exitStatus;
    QString standardOutput;
    QString standardError;
};

// Reads the arguments, the program's own name first, without touching any window system:
// --help and --version are answered, Qt's own options left for QApplication, anything else
// is a mistake.
Answer answer(const QStringList &arguments);

// The line printed when no display can be reached, naming the variable to set.
QString noDisplayLine(const QStringList &arguments, const QProcessEnvironment &environment);

// The scales QT_SCALE_FACTOR may set: Qt takes any number, and at 0, below 0, nan, inf
// or 1e9 it shows no window at all.
inline constexpr double kSmallestScale = 0.25;
inline constexpr double kLargestScale = 16.0;

// The line printed when QT_SCALE_FACTOR holds no usable scale; empty when it is unset,
// empty or usable.
QString unusableScaleLine(const QProcessEnvironment &environment);

// For main(), before QApplication reads the variable: prints the line above and unsets
// QT_SCALE_FACTOR, so the game comes up at the desktop's own scale.
void ignoreUnusableScale();

// The one line printed when the main window did not fit its screen at the scale asked for
// and the program lowered it, naming QT_SCALE_FACTOR when that asked for it; empty when the
// scale was not lowered.
QString loweredScaleLine(const tk::ScaleFit &fit, const QProcessEnvironment &environment);

// For main(): prints the line above, if any.
void reportLoweredScale(const tk::ScaleFit &fit);

// For main(): prints the answer to the arguments and returns the exit status when the game
// is not to start.
std::optional<int> answerCommandLine(int argc, char *argv[]);

// Between these two calls, which enclose QApplication's constructor, Qt's abort for want
// of a display becomes the one line above and exit status kNoDisplayStatus. Qt's other
// messages of that time are held back, then passed on.
void watchForNoDisplay(int argc, char *argv[]);
void stopWatchingForNoDisplay();

} // namespace cli
