#include "QueuedInputFilter.h"

#include "CallTimeline.h"
#include "CallWait.h"

#include <QEvent>
#include <QInputEvent>

QueuedInputFilter::QueuedInputFilter(QObject* parent) : QObject(parent)
{
}

bool QueuedInputFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->isInputEvent()) {
        // Typed input is held back by the toolkit until the call ends; what
        // was posted meanwhile is dropped the same.
        if (pisetup::CallWaiting())
            return true;
        const auto* input = static_cast<const QInputEvent*>(event);
        // The X server stamps its events with the machine's monotonic clock.
        if (input->timestamp() != 0 && pisetup::InputWaitedForCall(static_cast<std::uint32_t>(input->timestamp())))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
