// accessible.cpp: the accessible interfaces of panels, buttons, pictures and groups.
// SPDX-License-Identifier: MIT
#include "toolkit/accessible.h"

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/group.h"
#include "toolkit/jpegimage.h"
#include "toolkit/panel.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWindow>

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

QString withoutMnemonic(QString text)
{
    for (qsizetype i = text.indexOf(u'&'); i >= 0 && i < text.size(); i = text.indexOf(u'&', i + 1))
        text.remove(i, 1);
    return text;
}

// A control that does only the actions it offers. One that can be clicked offers a press,
// carried out later as a click on it would be.
class ControlAccessible : public QAccessibleWidget
{
public:
    ControlAccessible(QWidget *control, QAccessible::Role role, std::function<void()> click = {})
        : QAccessibleWidget(control, role)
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

// Qt's own interface for push buttons presses at once, inside the reader's call.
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
            text = withoutMnemonic(button()->text());
        return text;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
};

class GroupAccessible : public QAccessibleWidget
{
public:
    explicit GroupAccessible(Group *group)
        : QAccessibleWidget(group, QAccessible::Grouping)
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

QAccessibleInterface *toolkitInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Panel::staticMetaObject.className())) {
        auto *panel = static_cast<Panel *>(object);
        return new ControlAccessible(panel, QAccessible::Button, [panel] { emit panel->clicked(); });
    }
    if (className == QLatin1String(Bevel::staticMetaObject.className()))
        return new ControlAccessible(static_cast<Bevel *>(object), static_cast<Bevel *>(object)->role());
    if (className == QLatin1String(Button::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<Button *>(object));
    // Qt takes a plain widget for a filler; a picture is a graphic that does what a click does.
    if (className == QLatin1String(JpegImage::staticMetaObject.className())) {
        auto *picture = static_cast<JpegImage *>(object);
        return new ControlAccessible(picture, QAccessible::Graphic, [picture] { emit picture->clicked(); });
    }
    // Qt takes a plain top-level widget for a filler; a reader announces a frame by its title.
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form *>(object), QAccessible::Window);
    if (className == QLatin1String(Group::staticMetaObject.className()))
        return new GroupAccessible(static_cast<Group *>(object));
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
