#pragma once
// What the picture loop's prescribed timing costs by itself: a bare worker
// thread that does only what the loop must do around a fetch (its 10 ms and
// 3 ms pauses before every fetch, one sleep after a fetch that brought
// nothing new, one fetch at a time; for a new picture the
// GUI hand-over of its header and one window message that the GUI thread
// answers by releasing the next fetch; for nothing new, nothing) while the
// "sensor" has a new picture every 50 ms and nothing new in between, with no
// library call, no drawing and no window. Its CPU time per new picture is
// the floor under the 2D view's figure.

#include "GuiHandOver.h"
#include "LiveBenchRig.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <chrono>

namespace livebench {

class PictureLoopFloor : public QObject {
public:
    // CPU milliseconds per new picture over `seconds`.
    double Measure(int seconds)
    {
        m_stop = false;
        QThread* worker = QThread::create([this] { Loop(); });
        worker->start();
        Pump(500);
        const int before = m_new;
        const T_Span span = PumpMeasured(seconds);
        const int pictures = m_new - before;
        m_stop = true;
        while (!worker->wait(5))
            platform::GuiHandOver::ServePending();
        delete worker;
        return pictures > 0 ? 1000.0 * span.cpuSeconds / pictures : 0.0;
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != kFetched)
            return QObject::event(event);
        m_inFlight = false;
        return true;
    }

private:
    static constexpr QEvent::Type kFetched = QEvent::Type(QEvent::User + 417);

    void Loop()
    {
        using Clock = std::chrono::steady_clock;
        auto nextPicture = Clock::now();
        bool pauseTaken = false;
        while (!m_stop) {
            // After nothing new the 10 ms and the next fetch's 3 ms are one sleep.
            QThread::msleep(pauseTaken ? 13 : 10);
            bool pauseDue = !pauseTaken;
            pauseTaken = false;
            while (!m_stop && !m_inFlight) {
                m_inFlight = true;
                if (pauseDue)
                    QThread::msleep(3);
                pauseDue = true;
                const bool fresh = Clock::now() >= nextPicture;
                if (!fresh) {
                    m_inFlight = false;
                    pauseTaken = true;
                    break;
                }
                nextPicture += std::chrono::milliseconds(50);
                ++m_new;
                platform::GuiHandOver::Run([] {});
                QCoreApplication::postEvent(this, new QEvent(kFetched));
            }
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_inFlight{false};
    std::atomic<int> m_new{0};
};

} // namespace livebench
