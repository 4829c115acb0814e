// testsupport.cpp: what the game's tests share.
// SPDX-License-Identifier: MIT
#include "testsupport.h"

#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/panel.h"
#include "unit1.h"

#include <QApplication>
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

} // namespace

void setUpGameApplication()
{
    if (!defaultHandler)
        defaultHandler = qInstallMessageHandler(quietHandler);
    tk::setUpApplication(programIcon());
}

ModalRecorder::ModalRecorder()
{
    previous_ = tk::setModalObserver([this](const tk::ModalShown &shown) {
        // The window system hands the new window the focus a moment after it is shown.
        waitUntilActive(shown.window);
        seen_.append({shown.kind, shown.caption, shown.text, shown.window ? shown.window->objectName() : QString(),
                      Game, shown.window && QApplication::activeWindow() == shown.window});
        if (!handler_ || handler_(shown))
            tk::closeModal(shown.window);
    });
}

ModalRecorder::~ModalRecorder()
{
    tk::setModalObserver(std::move(previous_));
}

QStringList ModalRecorder::texts() const
{
    QStringList texts;
    for (const SeenModal &modal : seen_)
        texts.append(modal.text);
    return texts;
}

std::unique_ptr<TForm1> startMainWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activate();
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the main window did not become active");
    return form;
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

void enterNames(TForm1 &form, const QString &nameO, const QString &nameX)
{
    auto *edit1 = form.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *edit2 = form.findChild<QLineEdit *>(QStringLiteral("Edit2"));
    edit1->clear();
    edit2->clear();
    typeText(edit1, nameO);
    typeText(edit2, nameX);
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
}

const QString kDrawnBoard = QStringLiteral(
    "OOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXXOOXX");

QList<int> fillClicks(const QString &board, int lastX)
{
    QList<int> o;
    QList<int> x;
    for (int n = 1; n <= 100; ++n) {
        if (n == lastX)
            continue;
        (board.at(n - 1) == u'O' ? o : x).append(n);
    }
    if (lastX)
        x.append(lastX);
    QList<int> clicks;
    for (qsizetype i = 0; i < o.size() && i < x.size(); ++i)
        clicks << o.at(i) << x.at(i);
    return clicks;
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

void clickCell(TForm1 &form, int cell)
{
    tk::Panel *panel = form.cell(cell);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, panel->rect().center());
}

QString boardPicture(const TForm1 &form)
{
    QString picture;
    for (int n = 1; n <= 100; ++n) {
        const QString caption = form.cell(n)->caption();
        picture += caption.isEmpty() ? QStringLiteral(".") : caption;
    }
    return picture;
}

} // namespace testing
