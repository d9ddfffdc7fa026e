#include "CommitTimer.h"

CommitTimer::CommitTimer(QObject* parent, int milliseconds) : QTimer(parent)
{
    setSingleShot(true);
    // A coarse timer may fire up to 5% early: the commit must never come
    // before the whole wait has passed since the first move.
    setTimerType(Qt::PreciseTimer);
    setInterval(milliseconds);
}

void CommitTimer::Moved()
{
    m_pending = true;
    if (!isActive())
        start();
}

void CommitTimer::Settle()
{
    stop();
    m_pending = false;
}
