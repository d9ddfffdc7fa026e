#include "VideoServer.h"

#include "Scene.h"
#include "TcpLink.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

namespace sensorsim {

namespace {
constexpr int kPollMs = 50;
// Header word 1, which the programs do not read, carries the time the frame
// left (the monotonic clock in milliseconds, modulo 100 s so that a float
// keeps it to the microsecond range), so a benchmark can tell how old a
// shown picture is.
constexpr int kSendTimeWord = 1;

float SendTimeStamp()
{
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<float>(std::fmod(ms.count(), 100000.0));
}
constexpr int kSendLimitMs = 2000; // a reader that takes no frame for this long is dropped
constexpr auto kUnthrottledRenderPeriod = std::chrono::milliseconds(1);

// The reader sends nothing on a live stream, so a readable socket that gives
// no byte means the reader has closed its side.
bool ReaderClosed(int fd)
{
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0 || (p.revents & (POLLHUP | POLLERR));
}
}

bool VideoServer::Listen(const std::string& address, int port)
{
    m_listenFd = sensorwire::ListenTcp(address, port);
    m_port = m_listenFd >= 0 ? sensorwire::LocalPort(m_listenFd) : 0;
    return m_listenFd >= 0;
}

void VideoServer::Start()
{
    m_acceptor = std::thread([this] { Accept(); });
}

void VideoServer::Stop()
{
    if (m_acceptor.joinable())
        m_acceptor.join(); // ends with the core's stop flag
    std::list<std::unique_ptr<Client>> clients;
    {
        std::lock_guard<std::mutex> guard(m_clientsMutex);
        clients.swap(m_clients);
    }
    for (auto& client : clients)
        client->thread.join();
    sensorwire::CloseSocket(m_listenFd);
}

bool VideoServer::Ended(unsigned generation) const
{
    return m_core.stop || m_core.dropGeneration != generation;
}

void VideoServer::Accept()
{
    while (!m_core.stop) {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        std::lock_guard<std::mutex> guard(m_clientsMutex);
        for (auto it = m_clients.begin(); it != m_clients.end();) {
            if ((*it)->done) {
                (*it)->thread.join();
                it = m_clients.erase(it);
            } else {
                ++it;
            }
        }
        auto client = std::make_unique<Client>();
        Client* raw = client.get();
        const unsigned generation = m_core.dropGeneration;
        client->thread = std::thread([this, fd, raw, generation] {
            Serve(fd, generation);
            raw->done = true;
        });
        m_clients.push_back(std::move(client));
    }
}

void VideoServer::Serve(int fd, unsigned generation)
{
    char hello[4];
    if (sensorwire::ReceiveAll(fd, hello, sizeof hello, sensorwire::Clock::now() + std::chrono::seconds(2))) {
        if (std::memcmp(hello, sensorwire::kLiveHello, 4) == 0)
            Stream(fd, generation);
        else if (std::memcmp(hello, sensorwire::kSessionHello, 4) == 0
                 && sensorwire::SendAll(fd, sensorwire::kSessionHello, 4,
                                        sensorwire::Clock::now() + std::chrono::seconds(2)))
            Watch(fd, generation); // the answered hello tells the library its session stands
    }
    ::shutdown(fd, SHUT_RDWR);
    int closing = fd;
    sensorwire::CloseSocket(closing);
}

void VideoServer::Stream(int fd, unsigned generation)
{
    ++m_core.openStreams;
    // A frame leaves at once: it does not wait for the acknowledgement of
    // the one before.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The prefix and the payload side by side: a frame leaves in one piece,
    // so the reader is not woken for its prefix alone.
    struct Frame {
        sensorwire::FramePrefix prefix;
        sensorwire::FramePayload payload;
    };
    static_assert(sizeof(Frame) == sizeof(sensorwire::FramePrefix) + sensorwire::kFramePayloadSize);
    auto frame = std::make_unique<Frame>();
    std::uint32_t sequence = 0;
    auto next = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastRender{}; // long past: the first frame renders
    // A stream whose reader has gone ends at once, so that it neither takes
    // a trigger meant for the reader's next stream nor counts as open.
    while (!Ended(generation) && !ReaderClosed(fd)) {
        if (m_core.picturesStalled) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        int trigger = 3;
        int idleMs = 0;
        {
            std::lock_guard<std::mutex> guard(m_core.mutex);
            trigger = m_core.state.Live().triggerMode;
            idleMs = m_core.state.Live().frontend.IdleTime;
        }
        const double rate = m_core.options.frameRate;
        if (trigger == 1 || trigger == 2) { // a picture per trigger
            int pending = m_core.pendingTriggers;
            if (pending <= 0 || !m_core.pendingTriggers.compare_exchange_strong(pending, pending - 1)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
        } else if (rate > 0) {
            const auto now = std::chrono::steady_clock::now();
            if (now < next) {
                std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(next - now, std::chrono::milliseconds(kPollMs)));
                continue;
            }
            // The frame period covers an idle time shorter than itself; a
            // longer one (free running with idle time) paces the pictures.
            const double periodUs = trigger == 3 ? std::max(1e6 / rate, idleMs * 1000.0) : 1e6 / rate;
            next = std::max(next + std::chrono::microseconds(long(periodUs)), now - std::chrono::seconds(1));
        }
        std::shared_lock<std::shared_mutex> sending(m_core.sendingFrames);
        if (m_core.picturesStalled) {
            // Stalled since the first look: a trigger taken stays for later.
            if (trigger == 1 || trigger == 2)
                ++m_core.pendingTriggers;
            continue;
        }
        // Unthrottled, frames leave tens of microseconds apart and the scene
        // moves too little between them to be seen: they share one rendering
        // a millisecond, so that the stream, not the scene, sets the pace, as
        // with a sensor whose pictures come from its hardware.
        const auto now = std::chrono::steady_clock::now();
        const bool unthrottled = rate <= 0 && trigger != 1 && trigger != 2;
        if (!unthrottled || now - lastRender >= kUnthrottledRenderPeriod) {
            std::lock_guard<std::mutex> guard(m_core.mutex);
            RenderFrame(m_core.state, m_core.SecondsRunning(), frame->payload);
            lastRender = now;
        }
        frame->payload.header.Words[kSendTimeWord] = SendTimeStamp();
        frame->prefix = {sensorwire::kFrameMagic, ++sequence, std::uint32_t(sensorwire::kFramePayloadSize)};
        const auto deadline = sensorwire::Clock::now() + std::chrono::milliseconds(kSendLimitMs);
        if (!sensorwire::SendAll(fd, frame.get(), sizeof *frame, deadline))
            break;
        ++m_core.picturesSent;
    }
    --m_core.openStreams;
}

void VideoServer::Watch(int fd, unsigned generation)
{
    ++m_core.openSessions;
    while (!Ended(generation)) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kPollMs);
        if (ready == 0)
            continue;
        char byte;
        if (ready < 0 || ::recv(fd, &byte, 1, MSG_DONTWAIT) <= 0)
            break; // the library closed its side
    }
    --m_core.openSessions;
}

} // namespace sensorsim
