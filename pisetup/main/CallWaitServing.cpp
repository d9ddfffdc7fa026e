/*
 * A scope guard that hands ServeWindowOnly to ServeWhileCallsWait on construction and hands it
 * null on destruction. Copying is deleted so that only one object clears the callback.
 */
#include "CallWaitServing.h"

#include "CallWait.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace pisetup {

namespace {
void ServeWindowOnly()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers
                                    | QEventLoop::X11ExcludeTimers);
}
} // namespace

WindowServedWhileCallsWait::WindowServedWhileCallsWait()
{
    ServeWhileCallsWait(ServeWindowOnly);
}

WindowServedWhileCallsWait::~WindowServedWhileCallsWait()
{
    ServeWhileCallsWait(nullptr);
}

} // namespace pisetup
