// unit4.cpp: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#include "unit4.h"

#include "toolkit/application.h"
#include "toolkit/jpegimage.h"
#include "toolkit/modal.h"
#include "unit1.h"

#include <QFile>

using namespace Qt::StringLiterals;

QPointer<TForm4> Form4;

namespace {

constexpr QSize kClientSize{369, 313};

// Read once and shared by every Winner window of the run.
const QByteArray &winnerPicture()
{
    static const QByteArray stream = [] {
        QFile file(u":/assets/winner.jpg"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    return stream;
}

} // namespace

TForm4::TForm4(QWidget *owner)
    : tk::Form(owner, u"Winner"_s, kClientSize, TitleButtons::Close)
{
    setObjectName(u"Form4"_s);
    setFont(tk::font(u"MS Sans Serif"_s, 11));
    Image1 = new tk::JpegImage(client(), QRect(QPoint(0, 0), kClientSize));
    Image1->setObjectName(u"Image1"_s);
    // A picture that cannot be read leaves the plain window: the game goes on regardless.
    Image1->setStream(winnerPicture());
    connect(Image1, &tk::JpegImage::clicked, this, &TForm4::Image1Click);
}

void TForm4::Image1Click()
{
    tk::showMessage(Game.EggWinner == 1 ? u"Orv - dítě štěstiny .."_s : u"ZeVRIKek - dítě štěstiny .."_s);
}

void JokeNameStep(QWidget *owner, const QString &winner)
{
    if (winner == u"Orv"_s)
        Game.EggWinner = 1;
    if (winner == u"ZeVRIKek"_s || winner == u"Orv"_s) {
        Form4 = new TForm4(owner);
        tk::showModal(Form4);
    }
}
