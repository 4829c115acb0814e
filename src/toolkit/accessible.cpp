// accessible.cpp: the accessible interfaces of panels, buttons, pictures and groups.
// SPDX-License-Identifier: MIT
#include "toolkit/accessible.h"

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/group.h"
#include "toolkit/jpegimage.h"
#include "toolkit/mainform.h"
#include "toolkit/panel.h"
#include "windowsystem.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace tk {

namespace {

// A modal window takes a click away from every window but itself and those it owns.
bool blockedByModal(const QWidget *widget)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget *window = widget->window(); window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        if (window == modal)
            return false;
    }
    return true;
}

// Carries out a press once the reader has had its answer (see accessible.h).
void pressLater(QWidget *control, std::function<void()> press)
{
    QTimer::singleShot(0, control, [control, press = std::move(press)] {
        if (control->isEnabled() && !blockedByModal(control))
            press();
    });
}

// Every toolkit control's interface: its rectangle as a reader is to be told it (see
// readerRect(): on X11 in device pixels, which Qt's AT-SPI bridge leaves to us).
class ToolkitAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override { return readerRect(widget(), QAccessibleWidget::rect()); }
};

// A control that does only the actions it offers. One that can be clicked offers a press,
// carried out later as a click on it would be.
class ControlAccessible : public ToolkitAccessible
{
public:
    ControlAccessible(QWidget *control, QAccessible::Role role, std::function<void()> click = {})
        : ToolkitAccessible(control, role)
        , click_(std::move(click))
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (click_ && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && click_)
            pressLater(widget(), click_);
        // Qt's set-focus action ignores the focus policy.
        else if (QAccessibleWidget::actionNames().contains(actionName))
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    std::function<void()> click_;
};

// Qt's own interface for push buttons (private to Qt, so neither reused nor derived from)
// clicks a moment after the reader's call even on a button a modal window blocks. Ours
// refuses that press, and so must name the button by its caption itself, without the
// '&' of its mnemonic, as Qt's would.
class ButtonAccessible : public ControlAccessible
{
public:
    explicit ButtonAccessible(Button *button)
        : ControlAccessible(button, QAccessible::Button, [button] { button->click(); })
    {
    }

    Button *button() const { return static_cast<Button *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty())
            text = button()->text().replace(QRegularExpression(QStringLiteral("&(.?)")), QStringLiteral("\\1"));
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
};

class GroupAccessible : public ToolkitAccessible
{
public:
    explicit GroupAccessible(Group *group)
        : ToolkitAccessible(group, QAccessible::Grouping)
    {
    }

    // The group is as usable as its members: disabled when none of them can be pressed.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const QList<QWidget *> members = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        state.disabled = std::none_of(members.begin(), members.end(), [](const QWidget *member) {
            return member->isEnabled();
        });
        return state;
    }
};

// Qt asks once for each class the object is made of, most derived first.
QAccessibleInterface *toolkitInterface(const QString &, QObject *object)
{
    if (auto *panel = qobject_cast<Panel *>(object))
        return new ControlAccessible(panel, QAccessible::Button, [panel] { emit panel->clicked(); });
    if (auto *bevel = qobject_cast<Bevel *>(object))
        return new ControlAccessible(bevel, bevel->role());
    if (auto *button = qobject_cast<Button *>(object))
        return new ButtonAccessible(button);
    // Qt takes a plain widget for a filler; a picture is a graphic that does what a click does.
    if (auto *picture = qobject_cast<JpegImage *>(object))
        return new ControlAccessible(picture, QAccessible::Graphic, [picture] { emit picture->clicked(); });
    // Qt takes a plain top-level widget for a filler; a reader announces a frame by its title.
    if (qobject_cast<Form *>(object) || qobject_cast<MainForm *>(object))
        return new ToolkitAccessible(static_cast<QWidget *>(object), QAccessible::Window);
    if (auto *group = qobject_cast<Group *>(object))
        return new GroupAccessible(group);
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(toolkitInterface);
}

void setAccessibleName(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

} // namespace tk
