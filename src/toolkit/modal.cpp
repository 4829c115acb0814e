// modal.cpp: the one way the program shows modal boxes and windows.
// SPDX-License-Identifier: MIT
#include "modal.h"

#include "application.h"
#include "form.h"
#include "windowsystem.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace tk {

namespace {

ModalObserver &observerSlot()
{
    static ModalObserver observer;
    return observer;
}

// Places the window in the middle of the screen as it is shown (without a window
// manager, Qt would put a dialog where its frame would be) and ends the loop when it is
// closed.
class ModalWatch : public QObject
{
public:
    explicit ModalWatch(QEventLoop *loop)
        : loop_(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        // A spontaneous hide or show is the window system iconifying the window with its
        // owner and mapping it again on restore: the same window, still in its modal step
        // and where the player left it. Only a hide the program makes (a close) ends it.
        if (event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            // A box has a close box and nothing else, as on the desktop the game was made for.
            if (qobject_cast<QMessageBox *>(window))
                announceTitleButtons(window, Form::TitleButtons::Close);
            centreOnScreen(window);
        } else if (event->type() == QEvent::Hide && loop_) {
            loop_->quit();
        }
        return false;
    }

private:
    QEventLoop *loop_;
};

// The one shown window without an owner.
QWidget *mainWindow()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form *>(window) && !window->parentWidget() && window->isVisible())
            return window;
    }
    return nullptr;
}

void announce(const ModalShown &shown)
{
    // Queued, so the observer runs inside the modal loop with the window on screen.
    QTimer::singleShot(0, shown.window.data(), [shown] {
        if (const ModalObserver &observer = observerSlot(); observer && shown.window)
            observer(shown);
    });
}

void giveFocusBack(const QPointer<QWidget> &previous)
{
    if (!previous || !previous->isVisible())
        return;
    previous->activateWindow();
    // Settle the activation now, before the caller goes on: a note from the window
    // system that the box lost the focus would otherwise arrive after it and leave no
    // window active. Input stays queued meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void runBox(ModalKind kind, const QString &text, QWidget *parent)
{
    QMessageBox box(parent);
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    if (kind == ModalKind::Error) {
        box.setWindowTitle(QStringLiteral("Error"));
        box.setIcon(QMessageBox::Critical);
    } else {
        box.setWindowTitle(applicationTitle());
        box.setIcon(QMessageBox::NoIcon);
    }
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);

    ModalWatch watch(nullptr);
    box.installEventFilter(&watch);
    announce({kind, &box, box.windowTitle(), text});
    box.exec();
    box.removeEventFilter(&watch);
}

// The window a box or window is shown for: the active one. Right after another modal step
// the window system may not have handed the focus back yet (a window destroyed by another
// program takes its focus along); then it is the main window.
QWidget *activeOrMainWindow()
{
    QWidget *active = QApplication::activeWindow();
    return active ? active : mainWindow();
}

void showBox(ModalKind kind, const QString &text)
{
    const QPointer<QWidget> previous = activeOrMainWindow();
    // The box belongs to the window it speaks for.
    runBox(kind, text, previous);
    // Only once the box is gone: its going would otherwise take the focus with it.
    giveFocusBack(previous);
}

} // namespace

ModalObserver setModalObserver(ModalObserver observer)
{
    ModalObserver previous = std::move(observerSlot());
    observerSlot() = std::move(observer);
    return previous;
}

void showMessage(const QString &text)
{
    showBox(ModalKind::Message, text);
}

void showError(const QString &text)
{
    showBox(ModalKind::Error, text);
}

void showModal(Form *window)
{
    const QPointer<QWidget> previous = activeOrMainWindow();
    const QPointer<QWidget> guarded = window;
    QEventLoop loop;
    ModalWatch watch(&loop);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->installEventFilter(&watch);
    window->show();
    // Without a window manager nobody else hands the new window the focus.
    window->activate();
    announce({ModalKind::Window, window, window->windowTitle(), QString()});
    if (window->isVisible())
        loop.exec(QEventLoop::DialogExec);
    // A closed window is never shown again: it goes now, with all it holds in the program
    // and in the X server, rather than waiting hidden for its owner. Its own handlers
    // have all returned by now.
    delete guarded.data();
    giveFocusBack(previous);
}

void windowDestroyedElsewhere(QWidget *window)
{
    if (!window)
        return;
    // Without its main window the program has nothing left to show or to be closed by.
    if (qobject_cast<Form *>(window) && !window->parentWidget()) {
        QCoreApplication::exit(0);
        return;
    }
    closeModal(window);
    // Whatever refuses to close is hidden all the same: there is nothing of it on screen.
    if (window->isVisible())
        window->hide();
}

void closeModal(QWidget *window)
{
    if (!window)
        return;
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        if (QAbstractButton *ok = box->escapeButton())
            ok->click();
        else
            box->done(0);
        return;
    }
    window->close();
}

} // namespace tk
