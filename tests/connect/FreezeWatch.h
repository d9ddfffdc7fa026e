#pragma once
// The longest the GUI thread went without handling its events, measured by
// a timer that ticks on it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class FreezeWatch {
public:
    FreezeWatch()
    {
        m_sinceTick.start();
        QObject::connect(&m_tick, &QTimer::timeout, [this] {
            m_longestMs = std::max(m_longestMs, m_sinceTick.restart());
        });
        m_tick.start(20);
    }
    qint64 LongestMs() const { return std::max(m_longestMs, m_sinceTick.elapsed()); }

private:
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    qint64 m_longestMs = 0;
};
