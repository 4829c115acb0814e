// winnerwindow.cpp: the Winner window, the makers' joke for two player names.
// SPDX-License-Identifier: MIT
#include "winnerwindow.h"

#include "toolkit/accessible.h"
#include "toolkit/application.h"
#include "toolkit/jpegimage.h"
#include "toolkit/modal.h"

#include <QFile>

using namespace Qt::StringLiterals;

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

WinnerWindow::WinnerWindow(QWidget *owner, const QString &childOfFortune)
    : tk::Form(owner, u"Winner"_s, kClientSize, TitleButtons::Close)
    , childOfFortune_(childOfFortune)
{
    setObjectName(u"winnerWindow"_s);
    setFont(tk::font(u"MS Sans Serif"_s, 11));
    auto *picture = new tk::JpegImage(client(), QRect(QPoint(0, 0), kClientSize));
    picture->setObjectName(u"winnerPicture"_s);
    // A picture that cannot be read leaves the plain window: the game goes on regardless.
    picture->setStream(winnerPicture());
    // What the picture shows and means, for a player who cannot see it.
    tk::setAccessibleName(picture, u"Dítě štěstiny: rozesmáté ušaté miminko s chocholkou"_s);
    connect(picture, &tk::JpegImage::clicked, this, &WinnerWindow::pictureClicked);
}

void WinnerWindow::pictureClicked()
{
    tk::showMessage(this, childOfFortune_);
}
