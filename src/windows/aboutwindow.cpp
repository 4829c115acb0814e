// aboutwindow.cpp: the About window with the makers' credits and the web link.
// SPDX-License-Identifier: MIT
#include "aboutwindow.h"

#include "version/version.h"
#include "words.h"

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/label.h"

#include "maker.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

// Builds the About window from a table of label designs and lets its web link open the site in the
// desktop's browser. Most labels are not kept in fields; the link is looked up afterwards by its
// object name, given link behaviour and connected to openWebSite. The address is shown without its
// scheme but opened in full.
constexpr QSize kClientSize{192, 236};
const QColor kBlue{0, 0, 255};
const QColor kBlack{0, 0, 0};

} // namespace

QString addressWithoutScheme(const QString &address)
{
    const qsizetype separator = address.indexOf(u"://"_s);
    return separator < 0 ? address : address.mid(separator + 3);
}

// StrictMode makes QUrl treat a malformed address as invalid instead of trying to repair it, as
// its default mode would.
void openWebAddress(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

AboutWindow::AboutWindow(QWidget *owner)
    : tk::Form(owner, words::about(), kClientSize, TitleButtons::None)
{
    setObjectName(u"aboutWindow"_s);
    client()->setSurfaceColour(Qt::white);
    setFont(tk::font(u"MS Sans Serif"_s, 11));

    constexpr tk::FontDesign bold{"MS Sans Serif", 11, true};
    const QString address = QString::fromUtf8(maker::kWebAddress);
    // The product line takes its number from version::kVersion, so a new version needs no change
    // to this table.
    const tk::LabelDesign labels[] = {
        {"companyLine", {10, 8}, QString::fromUtf8(maker::kCompanyLine), bold, kBlue},
        {"authorLine", {16, 24}, QString::fromUtf8(maker::kAuthorLine), bold, kBlue},
        {"rightsLine", {40, 40}, QString::fromUtf8(maker::kRightsLine), bold, {}},
        {"warningLine", {32, 56}, QString::fromUtf8(maker::kWarningLine), bold, {}},
        {"productLine", {35, 80}, u"Zenkolky version "_s + QLatin1String(version::kVersion), bold, QColor(255, 0, 0)},
        {"freeLine", {25, 144}, QString::fromUtf8(maker::kFreeLine), bold, words::kGreen},
        {"webLink", {36, 200}, addressWithoutScheme(address), {}, {}},
        {"emailAddress", {32, 216}, QString::fromUtf8(maker::kEmailAddress), {}, {}},
    };
    // The pointers can be dropped because each label is created with client() as its parent, which
    // deletes it along with the window.
    for (const tk::LabelDesign &row : labels)
        new tk::Label(client(), row);
    // The string must match the "webLink" row above, and the labels must exist by now. If the name
    // changed in one place only, findChild would return null and the calls on webLink_ below would
    // fail.
    webLink_ = findChild<tk::Label *>(u"webLink"_s);

    // Unscaled, from its top-left corner.
    auto *icon = new QLabel(client());
    icon->setObjectName(u"aboutIcon"_s);
    icon->setGeometry(78, 104, 33, 33);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    icon->setPixmap(QPixmap(u":/assets/about-icon.png"_s));

    auto *ok = new tk::Button(client(), QRect(56, 168, 75, 25), u"OK"_s);
    ok->setObjectName(u"okButton"_s);
    ok->setFocus();
    // accept() closes the dialog and sets its result to Accepted, so no handler of its own is
    // needed.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    webLink_->makeLink(client(), kBlue, kBlack);
    connect(webLink_, &tk::Label::clicked, this, &AboutWindow::openWebSite);
}

void AboutWindow::openWebSite()
{
    openWebAddress(QString::fromUtf8(maker::kWebAddress));
}
