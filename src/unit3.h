// unit3.h: the High Scores window, the records of this run with their holders.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/form.h"

#include <QPointer>

namespace tk {
class Button;
class Label;
} // namespace tk

// Left edge that centres a caption of this width on x = 100; half the width is
// rounded to the nearest whole pixel, an exact half to the even one.
int centredLeft(int width);

// Where a count label goes once its caption is set: two digits start at 144, one
// digit 7 pixels to the right of where it stood, so both end at the same edge.
int countLeft(int count, int currentLeft);

class TForm3 : public tk::Form
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *owner);

    void FormActivate();
    void Button1Click();

private:
    tk::Button *Button1 = nullptr;
    tk::Label *Label1 = nullptr;
    tk::Label *Label2 = nullptr;
    tk::Label *Label3 = nullptr;
    tk::Label *Label4 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::Label *Label6 = nullptr;
    tk::Label *Label7 = nullptr;
    tk::Label *Label8 = nullptr;
    tk::Label *Label9 = nullptr;
};

// The High Scores window opened last.
extern QPointer<TForm3> Form3;
