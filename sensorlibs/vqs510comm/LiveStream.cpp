#include "LiveStream.h"

#include "TcpLink.h"
#include "VqsResultCodes.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace vqs {

namespace {
constexpr int kFrameReadLimitMs = 2000; // a frame that has begun must arrive whole within this
}

LiveStream::~LiveStream()
{
    Stop();
}

int LiveStream::Start(const std::string& host, int port, int timeoutMs)
{
    Stop();
    int fd = sensorwire::ConnectTcp(host, port, timeoutMs);
    if (fd < 0 || !sensorwire::SendAll(fd, sensorwire::kLiveHello, sizeof sensorwire::kLiveHello,
                                       sensorwire::Clock::now() + std::chrono::milliseconds(timeoutMs))) {
        sensorwire::CloseSocket(fd);
        return kLiveStreamFailed;
    }
    {
        std::lock_guard<std::mutex> guard(m_frameMutex);
        m_latest.reset();
        m_sequence = 0;
        m_taken = 0;
        for (auto& delivered : m_delivered)
            delivered = 0;
    }
    m_fd = fd;
    m_stop = false;
    m_broken = false;
    m_running = true;
    m_reader = std::thread([this, fd] { Read(fd); });
    return 0;
}

void LiveStream::Stop()
{
    {
        std::lock_guard<std::mutex> guard(m_frameMutex);
        m_stop = true;
    }
    m_frameTaken.notify_all();
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
    if (m_reader.joinable())
        m_reader.join();
    sensorwire::CloseSocket(m_fd);
    m_running = false;
}

bool ReceiveFrame(int fd, sensorwire::FramePayload& frame, sensorwire::Clock::time_point deadline)
{
    sensorwire::FramePrefix prefix{};
    return sensorwire::ReceiveAll(fd, &prefix, sizeof prefix, deadline) && prefix.magic == sensorwire::kFrameMagic
        && prefix.payloadSize == sensorwire::kFramePayloadSize
        && sensorwire::ReceiveAll(fd, &frame, sizeof frame, deadline);
}

void LiveStream::Read(int fd)
{
    auto frame = std::make_unique<sensorwire::FramePayload>();
    std::uint64_t count = 0;
    while (!m_stop) {
        // No time limit: Stop shuts the socket down, which ends the wait,
        // so a silent stream does not wake the program.
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0)
            continue;
        if (m_stop)
            break;
        const auto deadline = sensorwire::Clock::now() + std::chrono::milliseconds(kFrameReadLimitMs);
        if (ready < 0 || !ReceiveFrame(fd, *frame, deadline)) {
            m_broken = true;
            return;
        }
        // The frame just read waits until the one before it has been taken
        // (or the hold time has passed): a caller that keeps up never lets
        // the reader wait, one that does not paces it.
        std::unique_lock<std::mutex> guard(m_frameMutex);
        m_frameTaken.wait_for(guard, std::chrono::milliseconds(kHoldMs),
                              [this] { return m_stop || m_taken == m_sequence; });
        std::swap(frame, m_latest);
        if (!frame)
            frame = std::make_unique<sensorwire::FramePayload>();
        m_sequence = ++count;
    }
}

int LiveStream::Fetch(PictureKind kind, float* picture, T_PictureHeader* header)
{
    if (!picture || !header)
        return kInvalidArgument;
    if (!m_running)
        return kNoImageServer;
    // Nothing new is answered without the frame's lock, so that a caller that
    // asks often does not hold up the reader. The delivered counts are only
    // touched under the library's call lock, which every caller holds.
    std::uint64_t& delivered = m_delivered[static_cast<int>(kind)];
    const std::uint64_t newest = m_sequence;
    if (newest != 0 && newest == delivered)
        return m_broken ? kLiveStreamFailed : kNothingNew;
    std::unique_lock<std::mutex> guard(m_frameMutex);
    const std::uint64_t sequence = m_sequence;
    if (sequence == 0 || !m_latest)
        return m_broken ? kLiveStreamFailed : kNoPicture;
    if (sequence == delivered)
        return m_broken ? kLiveStreamFailed : kNothingNew;
    const float* source = kind == PictureKind::Distance    ? m_latest->distance
                          : kind == PictureKind::Intensity ? m_latest->intensity
                                                           : m_latest->segmentation;
    std::memcpy(picture, source, sizeof(float) * kPicturePixels);
    *header = m_latest->header;
    delivered = sequence;
    m_taken = sequence;
    guard.unlock();
    m_frameTaken.notify_one();
    return 0;
}

} // namespace vqs
