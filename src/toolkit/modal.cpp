// modal.cpp: the one way the program shows modal boxes and windows.
// SPDX-License-Identifier: MIT
#include "toolkit/modal.h"

#include "toolkit/application.h"
#include "toolkit/form.h"
#include "toolkit/mainform.h"
#include "windowsystem.h"

#include <QApplication>
#include <QEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace tk {

namespace {

ModalObserver &observerSlot()
{
    static ModalObserver observer;
    return observer;
}

// Places the window in the middle of the screen as it is shown (without a window
// manager, Qt would put a dialog where its frame would be) and notes how its step ended.
class ModalWatch : public QObject
{
public:
    // Whether the box or window went off screen: the step ended as a close ends it, not
    // because the program is leaving its loops.
    bool hidden() const { return hidden_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = static_cast<QWidget *>(watched);
        // A spontaneous hide or show is the window system iconifying the window with its
        // owner and mapping it again on restore: the same window, still in its modal step
        // and where the player left it. QDialog ends its step only on a hide the program
        // makes (a close), which is all that counts here too.
        if (event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            // A box offers its close box and nothing else in its title bar.
            if (qobject_cast<QMessageBox *>(window))
                announceTitleButtons(window, TitleButtons::Close);
            centreOnScreen(window);
        } else if (event->type() == QEvent::Hide) {
            hidden_ = true;
        }
        return false;
    }

private:
    bool hidden_ = false;
};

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

// Shows the box or window modal and returns once its step has ended: QDialog's own loop
// ends when the program hides it (a close) or the program is told to end.
ModalEnd runModal(QDialog *window, ModalKind kind, const QString &text)
{
    ModalWatch watch;
    window->setWindowModality(Qt::ApplicationModal);
    window->installEventFilter(&watch);
    window->show();
    // Without a window manager nobody else hands a new window the focus; a box takes it itself.
    if (auto *form = qobject_cast<Form *>(window))
        form->activate();
    announce({kind, window, window->windowTitle(), text});
    if (window->isVisible())
        window->exec();
    return watch.hidden() ? ModalEnd::Closed : ModalEnd::Abandoned;
}

ModalEnd showBox(ModalKind kind, QWidget *owner, const QString &text)
{
    const QPointer<QWidget> previous = owner;
    ModalEnd end;
    {
        QMessageBox box(owner);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        const bool error = kind == ModalKind::Error;
        box.setWindowTitle(error ? QStringLiteral("Error") : applicationTitle());
        box.setIcon(error ? QMessageBox::Critical : QMessageBox::NoIcon);
        QPushButton *ok = box.addButton(QMessageBox::Ok);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
        end = runModal(&box, kind, text);
    }
    // Only once the box is gone: its going would otherwise take the focus with it.
    giveFocusBack(previous);
    return end;
}

} // namespace

Reply askQuestion(QWidget *owner, const QString &text)
{
    const QPointer<QWidget> previous = owner;
    ModalEnd end;
    bool yes = false;
    {
        QMessageBox box(owner);
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setWindowTitle(applicationTitle());
        box.setIcon(QMessageBox::Question);
        QPushButton *yesButton = box.addButton(QStringLiteral("&Ano"), QMessageBox::YesRole);
        QPushButton *noButton = box.addButton(QStringLiteral("&Ne"), QMessageBox::NoRole);
        yesButton->setObjectName(QStringLiteral("yesButton"));
        noButton->setObjectName(QStringLiteral("noButton"));
        box.setDefaultButton(yesButton);
        box.setEscapeButton(noButton);
        end = runModal(&box, ModalKind::Question, text);
        yes = box.clickedButton() == yesButton;
    }
    giveFocusBack(previous);
    if (end != ModalEnd::Closed)
        return Reply::Abandoned;
    return yes ? Reply::Yes : Reply::No;
}

ChosenFile chooseFile(QWidget *owner, const FileChoice &choice)
{
    const QPointer<QWidget> previous = owner;
    const bool save = choice.purpose == FileChoice::Purpose::Save;
    QString offered = QDir(choice.folder).filePath(choice.fileName);
    ChosenFile chosen;
    for (;;) {
        QString path;
        {
            // Qt's own dialog on every system, so it goes through the one modal loop here.
            QFileDialog dialog(owner, choice.caption);
            dialog.setOption(QFileDialog::DontUseNativeDialog);
            dialog.setOption(QFileDialog::DontConfirmOverwrite);
            dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            dialog.setNameFilters(choice.filters);
            dialog.setDefaultSuffix(choice.suffix);
            dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Složka:"));
            dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Název souboru:"));
            dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Typ souboru:"));
            dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("&Uložit") : QStringLiteral("&Otevřít"));
            dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Storno"));
            dialog.setDirectory(QFileInfo(offered).absolutePath());
            if (save)
                dialog.selectFile(QFileInfo(offered).fileName());
            chosen.end = runModal(&dialog, ModalKind::File, offered);
            if (chosen.end == ModalEnd::Closed && dialog.result() == QDialog::Accepted)
                path = dialog.selectedFiles().value(0);
        }
        giveFocusBack(previous);
        if (path.isEmpty() || !save || !QFileInfo::exists(path)) {
            chosen.path = path;
            return chosen;
        }
        switch (askQuestion(owner, QStringLiteral("Soubor %1 už existuje. Chcete ho nahradit?")
                                       .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())))) {
        case Reply::Yes:
            chosen.path = path;
            return chosen;
        case Reply::No:
            offered = path;
            break;
        case Reply::Abandoned:
            return {ModalEnd::Abandoned, {}};
        }
    }
}

ModalObserverScope::ModalObserverScope(ModalObserver observer)
    : previous_(std::exchange(observerSlot(), std::move(observer)))
{
}

ModalObserverScope::~ModalObserverScope()
{
    observerSlot() = std::move(previous_);
}

ModalEnd showMessage(QWidget *owner, const QString &text)
{
    return showBox(ModalKind::Message, owner, text);
}

ModalEnd showError(QWidget *owner, const QString &text)
{
    return showBox(ModalKind::Error, owner, text);
}

ModalEnd showModal(std::unique_ptr<Form> owned)
{
    const QPointer<QWidget> previous = owned->parentWidget();
    // The window is also its owner's child: should the owner go first, it takes the
    // window along, and there is nothing left here to delete.
    const QPointer<Form> guarded = owned.get();
    const ModalEnd end = runModal(owned.get(), ModalKind::Window, QString());
    // A closed window is never shown again: it goes now, with all it holds in the program
    // and in the X server, rather than waiting hidden for its owner. Its own handlers
    // have all returned by now.
    if (guarded)
        owned.reset();
    else
        (void)owned.release();
    giveFocusBack(previous);
    return end;
}

void windowDestroyedElsewhere(QWidget *window)
{
    if (!window)
        return;
    // Without its main window the program has nothing left to show or to be closed by.
    if (qobject_cast<MainForm *>(window)) {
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
        if (QAbstractButton *ok = box->escapeButton()) {
            ok->click();
            return;
        }
    }
    // As a close box would, also on a window that offers none.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->done(QDialog::Rejected);
    else
        window->close();
}

} // namespace tk
