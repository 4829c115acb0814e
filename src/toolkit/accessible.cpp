// accessible.cpp: the accessible interfaces of panels, buttons, pictures, groups of panels and the widgets that hold such groups.
// SPDX-License-Identifier: MIT
#include "toolkit/accessible.h"

#include "toolkit/button.h"
#include "toolkit/form.h"
#include "toolkit/jpegimage.h"
#include "toolkit/panel.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace tk {

namespace {

// Where a panel keeps the role its window gave it.
constexpr char kRoleProperty[] = "tkAccessibleRole";

QList<AccessibleGroup *> groupsHeldBy(const QWidget *holder)
{
    return holder->findChildren<AccessibleGroup *>(Qt::FindDirectChildrenOnly);
}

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

class PanelAccessible : public QAccessibleWidget
{
public:
    explicit PanelAccessible(Panel *panel)
        : QAccessibleWidget(panel)
    {
    }

    Panel *panel() const { return static_cast<Panel *>(widget()); }

    QAccessible::Role role() const override { return accessibleRole(panel()); }

    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // A panel nobody named reads its caption, as a sighted player does.
        if (t == QAccessible::Name && text.isEmpty())
            text = panel()->caption();
        return text;
    }

    QAccessibleInterface *parent() const override
    {
        if (AccessibleGroup *group = AccessibleGroup::of(panel()))
            return QAccessible::queryAccessibleInterface(group);
        return QAccessibleWidget::parent();
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (role() == QAccessible::Button && panel()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && role() == QAccessible::Button)
            pressLater(panel(), [panel = panel()] { emit panel->clicked(); });
        // Qt's set-focus action ignores the focus policy; a panel only does what it offers.
        else if (QAccessibleWidget::actionNames().contains(actionName))
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        if (actionName == pressAction())
            return {};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }
};

// A control whose press action is carried out later, as a click on it would be.
class DeferredPressAccessible : public QAccessibleWidget
{
public:
    DeferredPressAccessible(QWidget *control, QAccessible::Role role, std::function<void()> click)
        : QAccessibleWidget(control, role)
        , click_(std::move(click))
    {
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            pressLater(widget(), click_);
        else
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
class ButtonAccessible : public DeferredPressAccessible
{
public:
    explicit ButtonAccessible(Button *button)
        : DeferredPressAccessible(button, QAccessible::Button, [button] { button->click(); })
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

class GroupAccessible : public QAccessibleObject
{
public:
    explicit GroupAccessible(AccessibleGroup *group)
        : QAccessibleObject(group)
    {
    }

    AccessibleGroup *group() const { return static_cast<AccessibleGroup *>(object()); }

    bool isValid() const override { return QAccessibleObject::isValid() && group()->holder(); }

    QWindow *window() const override
    {
        const QWidget *holder = group()->holder();
        return holder ? holder->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(group()->holder()); }

    int childCount() const override { return static_cast<int>(group()->size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return QAccessible::queryAccessibleInterface(group()->member(index));
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? static_cast<int>(group()->indexOf(child->object())) : -1;
    }

    QAccessible::Role role() const override { return group()->role(); }

    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? group()->name() : QString(); }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        const QWidget *holder = group()->holder();
        if (!holder) {
            state.invalid = true;
            return state;
        }
        state.invisible = !holder->isVisible();
        // The group is as usable as its members: disabled when none of them can be pressed.
        bool anyEnabled = false;
        for (qsizetype i = 0; i < group()->size() && !anyEnabled; ++i) {
            if (const Panel *member = group()->member(i))
                anyEnabled = member->isEnabled();
        }
        state.disabled = !anyEnabled;
        return state;
    }

    QRect rect() const override
    {
        QRect area;
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *member = child(i))
                area |= member->rect();
        }
        return area;
    }
};

// A widget some of whose children are read as a group: the group stands in the list of
// its children where its first member would, and the other members are left out.
class HolderAccessible : public QAccessibleWidget
{
public:
    explicit HolderAccessible(QWidget *holder)
        : QAccessibleWidget(holder)
    {
    }

    int childCount() const override { return static_cast<int>(entries().size()); }

    QAccessibleInterface *child(int index) const override { return entries().value(index); }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return static_cast<int>(entries().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> entries() const
    {
        const QList<AccessibleGroup *> groups = groupsHeldBy(widget());
        QList<AccessibleGroup *> placed;
        QList<QAccessibleInterface *> entries;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface *plain = QAccessibleWidget::child(i);
            if (!plain)
                continue;
            const auto owner = std::find_if(groups.begin(), groups.end(), [plain](const AccessibleGroup *group) {
                return group->indexOf(plain->object()) >= 0;
            });
            if (owner == groups.end()) {
                entries.append(plain);
            } else if (!placed.contains(*owner)) {
                placed.append(*owner);
                entries.append(QAccessible::queryAccessibleInterface(*owner));
            }
        }
        return entries;
    }
};

QAccessibleInterface *toolkitInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Panel::staticMetaObject.className()))
        return new PanelAccessible(static_cast<Panel *>(object));
    if (className == QLatin1String(Button::staticMetaObject.className()))
        return new ButtonAccessible(static_cast<Button *>(object));
    // Qt takes a plain widget for a filler; a picture is a graphic that does what a click does.
    if (className == QLatin1String(JpegImage::staticMetaObject.className())) {
        auto *picture = static_cast<JpegImage *>(object);
        return new DeferredPressAccessible(picture, QAccessible::Graphic, [picture] { emit picture->clicked(); });
    }
    // Qt takes a plain top-level widget for a filler; a reader announces a frame by its title.
    if (className == QLatin1String(Form::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<Form *>(object), QAccessible::Window);
    if (className == QLatin1String(AccessibleGroup::staticMetaObject.className()))
        return new GroupAccessible(static_cast<AccessibleGroup *>(object));
    // Asked last of a plain widget's classes; only a holder of groups is ours.
    if (className == QLatin1String(QWidget::staticMetaObject.className()) && object->isWidgetType()
        && !groupsHeldBy(static_cast<QWidget *>(object)).isEmpty())
        return new HolderAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    QAccessible::installFactory(toolkitInterface);
}

void setAccessibleRole(Panel *panel, QAccessible::Role role)
{
    panel->setProperty(kRoleProperty, static_cast<int>(role));
}

QAccessible::Role accessibleRole(const Panel *panel)
{
    bool set = false;
    const int role = panel->property(kRoleProperty).toInt(&set);
    return set ? static_cast<QAccessible::Role>(role) : QAccessible::Grouping;
}

void setAccessibleName(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

AccessibleGroup::AccessibleGroup(QWidget *holder, const QString &name, const QList<Panel *> &members,
                                 QAccessible::Role role)
    : QObject(holder)
    , name_(name)
    , role_(role)
{
    members_.reserve(members.size());
    for (Panel *member : members) {
        Q_ASSERT(member->parentWidget() == holder);
        members_.append(member);
    }
    installAccessibility();
    // An interface Qt made for the holder before it held a group would list every member
    // as its own child; make it anew, now that the group is here.
    QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(holder);
    if (existing && !dynamic_cast<HolderAccessible *>(existing)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
        QAccessible::queryAccessibleInterface(holder);
    }
}

QWidget *AccessibleGroup::holder() const
{
    return qobject_cast<QWidget *>(parent());
}

Panel *AccessibleGroup::member(qsizetype index) const
{
    return index >= 0 && index < members_.size() ? members_.at(index).data() : nullptr;
}

qsizetype AccessibleGroup::indexOf(const QObject *widget) const
{
    if (!widget)
        return -1;
    for (qsizetype i = 0; i < members_.size(); ++i) {
        if (members_.at(i) == widget)
            return i;
    }
    return -1;
}

AccessibleGroup *AccessibleGroup::of(const Panel *panel)
{
    const QWidget *holder = panel->parentWidget();
    if (!holder)
        return nullptr;
    for (AccessibleGroup *group : groupsHeldBy(holder)) {
        if (group->indexOf(panel) >= 0)
            return group;
    }
    return nullptr;
}

} // namespace tk
