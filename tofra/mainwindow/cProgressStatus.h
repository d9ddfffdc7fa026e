#pragma once
// The main window's status progress indicator. Nothing moves it away from 0;
// Stop is its only operation.

#include <QTimer>

#include <cstdint>
#include <functional>

class QProgressBar;

class cProgressStatus {
public:
    // The timer is owned by the main window, disabled, without a handler.
    explicit cProgressStatus(QObject* owner);
    ~cProgressStatus();

    // The progress bar and how status panel 7 is emptied.
    void Attach(QProgressBar* bar, std::function<void()> clearStatusPanel);
    void Stop();

    std::int32_t Counter = 0;
    QTimer* Timer() const { return m_timer; }

private:
    QTimer* m_timer;
    QProgressBar* m_bar = nullptr;
    std::function<void()> m_clearStatusPanel;
};
