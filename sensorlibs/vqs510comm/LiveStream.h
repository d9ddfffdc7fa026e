#pragma once
// The live pictures of the sensor: a reader thread takes frames from the
// video port and keeps the newest; each picture kind remembers which frame
// it delivered last, so a fetch says whether a newer one is there.
//
// The reader hands on the next frame once a caller has taken the one before,
// or after kHoldMs, and reads on only then: it keeps pace with a sensor at
// its normal 20 pictures a second even when nobody asks, and from a sensor
// that sends as fast as it can it reads about as many frames as callers take
// instead of every one.

#include "TcpLink.h"
#include "VqsStreamFormat.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vqs {

enum class PictureKind { Distance = 0, Intensity = 1, Segmentation = 2 };

// Reads one frame (its prefix, then the payload the prefix announces) from
// the stream; false when the stream ends, breaks, overruns the deadline or
// announces anything but a frame of the one known size.
bool ReceiveFrame(int fd, sensorwire::FramePayload& frame, sensorwire::Clock::time_point deadline);

class LiveStream {
public:
    static constexpr int kHoldMs = 50;

    ~LiveStream();
    // 0 when the stream runs; kLiveStreamFailed when it cannot be opened.
    int Start(const std::string& host, int port, int timeoutMs);
    void Stop();
    bool IsRunning() const { return m_running; }
    // 0 and the picture, or kNoImageServer, kNoPicture, kNothingNew, kLiveStreamFailed.
    int Fetch(PictureKind kind, float* picture, T_PictureHeader* header);
    // Frames taken so far (for the benchmark).
    std::uint64_t FramesReceived() const { return m_sequence; }

private:
    void Read(int fd);

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_broken{false};
    int m_fd = -1;
    std::thread m_reader;
    std::mutex m_frameMutex;
    std::condition_variable m_frameTaken;
    std::unique_ptr<sensorwire::FramePayload> m_latest;
    std::atomic<std::uint64_t> m_sequence{0};
    std::uint64_t m_taken = 0; // the newest frame a caller has taken (under m_frameMutex)
    std::uint64_t m_delivered[3] = {0, 0, 0};
};

} // namespace vqs
