/*
 * Owns a timer created with the main window as parent, and resets the attached bar and status
 * panel on Stop. Attach must come before Stop for the bar and panel to be reset.
 */
#include "cProgressStatus.h"

#include <QProgressBar>

cProgressStatus::cProgressStatus(QObject* owner) : m_timer(new QTimer(owner)) {}

cProgressStatus::~cProgressStatus()
{
    // Deleting a Qt child removes it from its parent, so the parent will not delete it again.
    delete m_timer;
}

void cProgressStatus::Attach(QProgressBar* bar, std::function<void()> clearStatusPanel)
{
    m_bar = bar;
    m_clearStatusPanel = std::move(clearStatusPanel);
}

void cProgressStatus::Stop()
{
    m_timer->stop();
    Counter = 0;
    if (m_bar)
        m_bar->setValue(0);
    if (m_clearStatusPanel)
        m_clearStatusPanel();
}
