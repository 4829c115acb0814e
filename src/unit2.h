// unit2.h: the About window with the makers' credits and the web link.
// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/form.h"

#include <QPointer>

namespace tk {
class Button;
class Label;
class Picture;
} // namespace tk

// The web site address as the About window shows it: without its scheme.
QString addressWithoutScheme(const QString &address);

class TForm2 : public tk::Form
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *owner);

    void Button1Click();
    void Label6Click();
    void Label6MouseMove();
    void FormMouseMove();

private:
    tk::Label *Label1 = nullptr;
    tk::Label *Label2 = nullptr;
    tk::Label *Label3 = nullptr;
    tk::Label *Label4 = nullptr;
    tk::Label *Label5 = nullptr;
    tk::Button *Button1 = nullptr;
    tk::Picture *Image1 = nullptr;
    tk::Label *Label6 = nullptr;
    tk::Label *Label7 = nullptr;
    tk::Label *Label8 = nullptr;
};

// The About window opened last.
extern QPointer<TForm2> Form2;
