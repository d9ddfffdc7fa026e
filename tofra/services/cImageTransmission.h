#pragma once
// The worker thread that fetches live pictures while live mode is on: one
// picture at a time into the buffers of the 2D or 3D view, its header into
// cData, then WM_USER 10400 to the main window, whose drawing releases the
// next fetch.

#include "PictureStallWatch.h"
#include "ReadRetry.h"
#include "VqsRecords.h"

#include <QThread>

#include <atomic>
#include <cstdint>

class VizMain;

class cImageTransmission : public QThread {
    Q_OBJECT
public:
    cImageTransmission(VizMain* owner, bool createSuspended);
    ~cImageTransmission() override;

    VizMain* const Owner;
    // Wait 75 ms before the next fetch.
    std::atomic<std::uint8_t> bSlowSensor{0};
    // The header of the last picture.
    T_PictureHeader Header{};
    // Set with the first picture message this thread posts.
    std::atomic<bool> bPictureDelivered{false};
    // How often the live stream was found stalled (see PictureStallWatch).
    std::atomic<int> StallsSeen{0};
    // How many new pictures the fetches took; a fetch that found no picture
    // yet or nothing new is not counted.
    std::atomic<int> NewPictures{0};

    // Starts a thread created suspended.
    void Resume(QThread::Priority priority);
    // At a connect, while no fetch runs: the header of the last sensor's
    // pictures is gone, and no header is applied until a picture of the new
    // connection brings one.
    void ForgetHeader();
    // The thread ends after its current fetch.
    void Terminate();
    bool IsTerminating() const { return m_terminate; }
    // Terminate and wait for the end; the GUI thread serves the thread's
    // pending hand-overs meanwhile, so the two never wait for each other.
    void Stop();

protected:
    void run() override;

private:
    void Execute();
    // pauseDue: the 3 ms pause before the fetch is still to be slept.
    int FetchPicture(bool pauseDue);
    int CallsByVisualization(bool outputsDown);
    // A fetch that brought nothing new goes on to the window.
    bool NothingNewIsWanted();
    // The stall watch at the end of a fetch; a lapse is posted to the window.
    void JudgeStall(PictureStallWatch::Clock::time_point fetched);

    std::atomic<bool> m_terminate{false};
    // Header holds what a picture of this connection brought.
    std::atomic<bool> m_headerFromPicture{false};
    // Picture thread only, but for the check that the GUI hand-over of a
    // picture makes while this thread waits for it.
    PictureStallWatch m_stallWatch;
    bool m_stallWatchRunning = false;
    // The last fetch brought nothing new and released the next one itself.
    bool m_releasedItself = false;
    // When a product name or region table that could not be read is asked
    // again (picture thread only).
    ReadRetry m_nameRetry;
    ReadRetry m_regionRetry;
};
