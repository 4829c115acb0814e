// readernotice.cpp: what a screen reader is told of the game that nothing on the screen shows by itself.
// SPDX-License-Identifier: MIT
#include "readernotice.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *noticeInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(ReaderNotice::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

ReaderNotice::ReaderNotice(QWidget *surface)
    : QWidget(surface)
{
    setObjectName(QStringLiteral("readerNotice"));
    // One pixel in the corner that is never painted and takes no click.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QAccessible::installFactory(noticeInterface);
    hide();
}

void ReaderNotice::tell(const QString &text)
{
    hide();
    setAccessibleName(text);
    show();
}
