// modal.h: the one way the program shows modal boxes and windows, and the seam tests watch it through.
// SPDX-License-Identifier: MIT
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <QStringList>

#include <functional>
#include <memory>

namespace tk {

class Form;

enum class ModalKind {
    Message, // the plain box: text, one "OK", no icon, the application title as caption
    Error,   // the error box: caption "Error", error icon, one "OK" for Enter and Escape
    Window,  // one of the program's own windows
    Question, // a question: text, "Ano" and "Ne", the application title as caption
    File,     // Qt's own file dialog; the text is the file offered, with its folder
};

struct ModalShown {
    ModalKind kind;
    QPointer<QWidget> window;
    QString caption;
    QString text; // empty for a window
};

// Called inside the modal loop, once the box or window is on screen. An observer may
// record what it sees and close the box with closeModal(); if it does not, the user does.
using ModalObserver = std::function<void(const ModalShown &)>;

// Watches every box and window shown while it lives, then puts back the observer that
// was there before, so a test's observer never outlives the test.
class ModalObserverScope
{
public:
    explicit ModalObserverScope(ModalObserver observer);
    ~ModalObserverScope();
    ModalObserverScope(const ModalObserverScope &) = delete;
    ModalObserverScope &operator=(const ModalObserverScope &) = delete;

private:
    ModalObserver previous_;
};

// How a modal step ended.
enum class ModalEnd {
    Closed,    // the box or window was closed, by the player or as the player would
    Abandoned, // the program is ending: the step was left with the box or window still up
};

// Each call returns when the box or window has gone. A box belongs to its owner, which
// gets the focus back afterwards (it is the focus returning, not a new activation); a
// box without an owner stands alone. A caller that meant to go on after the step goes
// on only when it answers ModalEnd::Closed.
ModalEnd showMessage(QWidget *owner, const QString &text);
ModalEnd showError(QWidget *owner, const QString &text);
// The window's owner is the one it was made with. The window is deleted as soon as its
// modal step has ended.
ModalEnd showModal(std::unique_ptr<Form> window);

// A question answered by its buttons "Ano" (yesButton) and "Ne" (noButton); Esc and the
// close box answer "Ne". Abandoned: the program is ending.
enum class Reply { Yes, No, Abandoned };
Reply askQuestion(QWidget *owner, const QString &text);

// What a file dialog is for and what it offers first.
struct FileChoice {
    enum class Purpose { Open, Save };
    Purpose purpose = Purpose::Open;
    QString caption;
    QString folder;      // where it opens
    QString fileName;    // the name offered for a save
    QStringList filters; // "Záznamy her (*.psq)", the first one chosen
    QString suffix;      // added to a name saved without one
};
struct ChosenFile {
    ModalEnd end = ModalEnd::Closed;
    QString path; // empty when the player cancelled
};
// Qt's own file dialog, in Czech, made only when asked for. Saving over a file that is
// there asks first, in a question box, and "Ne" goes back to the dialog.
ChosenFile chooseFile(QWidget *owner, const FileChoice &choice);

// Closes a shown box as its OK button would, or a window as its close box would.
void closeModal(QWidget *window);

// Another program has destroyed this window. A box or a side window is closed as the
// player would close it, so its modal step ends and the window below takes input
// again; the main window's loss ends the program.
void windowDestroyedElsewhere(QWidget *window);

} // namespace tk
