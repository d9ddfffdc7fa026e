#pragma once
// What the parts of one simulated sensor share: its options, its state under
// one lock, where it listens, the pictures waiting for a trigger, the drop
// generation and a restart asked for by a network write.

#include "SimSensor.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <shared_mutex>
#include <string>

namespace sensorsim {

struct SimCore {
    SimOptions options;
    mutable std::mutex mutex;
    SimState state;
    std::atomic<int> pendingTriggers{0};
    std::atomic<unsigned> dropGeneration{0}; // each drop ends the connections of older generations
    std::atomic<bool> stop{false};
    std::atomic<bool> picturesStalled{false};
    // Held shared by a stream from its last look at the stall to the end of
    // the frame's send: a stall that takes it once lets no frame leave after.
    std::shared_mutex sendingFrames;
    std::atomic<int> picturesSent{0};
    std::atomic<int> openSessions{0};
    std::atomic<int> openStreams{0};
    // A network write changed the settings: once its answer is out, the
    // sensor ends its connections and listens where they say.
    std::atomic<bool> restartRequested{false};
    std::string address; // where it listens now; under mutex
    std::atomic<int> xmlRpcPort{0};
    std::atomic<int> videoPort{0};
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();

    double SecondsRunning() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
};

} // namespace sensorsim
