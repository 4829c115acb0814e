// unit4.h: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/form.h"

#include <QPointer>

namespace tk {
class JpegImage;
}

class TForm4 : public tk::Form
{
    Q_OBJECT

public:
    explicit TForm4(QWidget *owner);

    void Image1Click();

private:
    tk::JpegImage *Image1 = nullptr;
};

// The Winner window opened last.
extern QPointer<TForm4> Form4;

// The last step of a win: "Orv" sets EggWinner; a win by "Orv" or "ZeVRIKek" opens
// the Winner window over owner and returns when it is closed. Other names do nothing.
void JokeNameStep(QWidget *owner, const QString &winner);
