// testsupport.cpp: what the game's tests share.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace testing {

namespace {

QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Offscreen has no window manager to ask, and says so for every fixed-size window.
    if (message.contains(QLatin1String("does not support")) || message.contains(QLatin1String("setGeometry"))
        || message.contains(QLatin1String("propagateSizeHints")))
        return;
    defaultHandler(type, context, message);
}

// The game is a base, so it is made before the window that shows it and goes after it.
struct GameOfItsOwn {
    game::Match match{defaultOpponent()};
};

class RunningWindow : private GameOfItsOwn, public MainWindow
{
public:
    explicit RunningWindow(ComputerLimits computerLimits)
        : MainWindow(GameOfItsOwn::match, computerLimits)
    {
    }
};

game::Game stateOfRunningGame()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<MainWindow *>(top))
            return window->game();
    }
    return {};
}

} // namespace

namespace {
const char *const kWebSchemes[] = {"http", "https"};
} // namespace

WebLaunchRecorder::WebLaunchRecorder()
{
    for (const char *scheme : kWebSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
}

WebLaunchRecorder::~WebLaunchRecorder()
{
    for (const char *scheme : kWebSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void setUpGameApplication()
{
    if (!defaultHandler)
        defaultHandler = qInstallMessageHandler(quietHandler);
    tk::setUpApplication(programIcon());
}

ModalRecorder::ModalRecorder()
    : scope_([this](const tk::ModalShown &shown) {
        // The window system hands the new window the focus a moment after it is shown.
        waitUntilActive(shown.window);
        seen_.append({shown.kind, shown.caption, shown.text, shown.window ? shown.window->objectName() : QString(),
                      stateOfRunningGame(), shown.window && QApplication::activeWindow() == shown.window});
        if (!handler_ || handler_(shown))
            tk::closeModal(shown.window);
    })
{
}

bool allCellsEnabled(const MainWindow &window, bool enabled)
{
    for (int n = 1; n <= board::kCells; ++n) {
        if (window.cell(n)->isEnabled() != enabled)
            return false;
    }
    return true;
}

MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::initTestCase()
{
    setUpGameApplication();
}

void MainWindowTest::init()
{
    form_ = startMainWindow();
}

void MainWindowTest::cleanup()
{
    form_.reset();
}

QStringList ModalRecorder::texts() const
{
    QStringList texts;
    for (const SeenModal &modal : seen_)
        texts.append(modal.text);
    return texts;
}

std::unique_ptr<MainWindow> startMainWindow(ComputerLimits computerLimits)
{
    std::unique_ptr<MainWindow> window = std::make_unique<RunningWindow>(computerLimits);
    window->show();
    window->activate();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
    return window;
}

bool waitUntilActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return window && QApplication::activeWindow() == window; }, 2000);
}

void moveMouse(QWidget *widget, QPoint position)
{
    QWidget *top = widget->window();
    QTest::mouseMove(top->windowHandle(), widget->mapTo(top, position));
}

void typeText(QWidget *field, const QString &text)
{
    // One key event per code point: QTest::keyClicks cannot type letters outside ASCII.
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

void chooseMenuCommand(MainWindow &window, const char *action)
{
    window.findChild<QAction *>(QLatin1String(action))->trigger();
    if (!settle(&window))
        qWarning("the menu command %s did not run within five seconds", action);
}

bool settle(QObject *context)
{
    // Shared, so a marker that runs after a timeout finds its flag still there.
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(context, [ran] { *ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([ran] { return *ran; });
}

void chooseComputer(ModalRecorder &boxes, MainWindow &window, game::Mark computerMark, engine::Strength strength)
{
    static constexpr const char *kStrengthButtons[] = {"strengthBeginner", "strengthAdvanced", "strengthMaster"};
    boxes.onShown([computerMark, strength](const tk::ModalShown &shown) {
        if (shown.window->objectName() != QLatin1String("opponentWindow"))
            return true;
        const auto click = [&shown](const char *name) {
            QTest::mouseClick(shown.window->findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
        };
        click("opponentComputer");
        click(computerMark == game::Mark::O ? "computerPlaysO" : "computerPlaysX");
        click(kStrengthButtons[static_cast<std::size_t>(strength)]);
        click("okButton");
        return false;
    });
    chooseMenuCommand(window, "computerGameAction");
    boxes.onShown(nullptr);
}

void enterNames(MainWindow &window, const QString &nameO, const QString &nameX)
{
    auto *fieldO = window.findChild<QLineEdit *>(QStringLiteral("nameFieldO"));
    auto *fieldX = window.findChild<QLineEdit *>(QStringLiteral("nameFieldX"));
    fieldO->clear();
    fieldX->clear();
    typeText(fieldO, nameO);
    typeText(fieldX, nameX);
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("confirmNamesButton")), Qt::LeftButton);
}

void checkGeometry(QWidget *control, const QRect &design, bool sizedToText)
{
    const QString name = control->objectName();
    QCOMPARE(control->pos(), design.topLeft());
    if (!sizedToText) {
        QCOMPARE(control->size(), design.size());
        return;
    }
    auto *label = qobject_cast<tk::Label *>(control);
    QVERIFY2(label, qPrintable(name));
    const QFontMetrics metrics = label->fontMetrics();
    QCOMPARE(control->size(), QSize(metrics.horizontalAdvance(label->caption()), metrics.height()));
    QVERIFY2(qAbs(control->width() - design.width()) <= qMax(3, design.width() / 8),
             qPrintable(QStringLiteral("%1: width %2, drawn %3").arg(name).arg(control->width()).arg(design.width())));
    QVERIFY2(qAbs(control->height() - design.height()) <= 3,
             qPrintable(QStringLiteral("%1: height %2, drawn %3").arg(name).arg(control->height()).arg(design.height())));
}

void clickCell(MainWindow &window, int cell)
{
    tk::Panel *panel = window.cell(cell);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, panel->rect().center());
}

QString boardPicture(const MainWindow &window)
{
    QString picture;
    for (int n = 1; n <= 100; ++n) {
        const QString caption = window.cell(n)->caption();
        picture += caption.isEmpty() ? QStringLiteral(".") : caption;
    }
    return picture;
}

} // namespace testing
