/*
 * Wraps an int and either an integer or a FoundSensorRecord in a custom Qt event and posts it to a
 * window.
 */
#include "WmUserEvent.h"

#include <QCoreApplication>

namespace platform {

QEvent::Type WmUserEvent::EventType()
{
    // Registered once on first call, so every WmUserEvent carries the same type, which receivers
    // compare with EventType().
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

WmUserEvent::WmUserEvent(int wParam, std::intptr_t lParam)
    : QEvent(EventType()), m_wParam(wParam), m_lParam(lParam)
{
}

WmUserEvent::WmUserEvent(int wParam, const FoundSensorRecord& record)
    : QEvent(EventType()), m_wParam(wParam), m_lParam(0), m_record(record)
{
}

bool PostWmUser(WindowHandle window, int wParam, std::intptr_t lParam)
{
    // With a null window nothing is posted and the call returns false.
    if (!window)
        return false;
    const PostGuard ordered;
    // Qt's event queue takes ownership of the event and deletes it after delivery.
    QCoreApplication::postEvent(window, new WmUserEvent(wParam, lParam));
    return true;
}

bool PostWmUser(WindowHandle window, int wParam, const FoundSensorRecord& record)
{
    if (!window)
        return false;
    const PostGuard ordered;
    QCoreApplication::postEvent(window, new WmUserEvent(wParam, record));
    return true;
}

} // namespace platform
