#pragma once
// The live pictures of the sensor: a reader thread takes frames from the
// video port and keeps the newest; each picture kind remembers which frame
// it delivered last, so a fetch says whether a newer one is there.

#include "VqsStreamFormat.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vqs {

enum class PictureKind { Distance = 0, Intensity = 1, Segmentation = 2 };

class LiveStream {
public:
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
    std::unique_ptr<sensorwire::FramePayload> m_latest;
    std::atomic<std::uint64_t> m_sequence{0};
    std::uint64_t m_delivered[3] = {0, 0, 0};
};

} // namespace vqs
