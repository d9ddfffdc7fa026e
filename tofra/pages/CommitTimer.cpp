#include "CommitTimer.h"

CommitTimer::CommitTimer(QObject* parent, int milliseconds) : QTimer(parent)
{
    setSingleShot(true);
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
