// The sensor communication library reads live picture frames from the video
// stream, and the main program turns the header words into whole numbers as
// it stores them.

#include "LiveStream.h"
#include "cMisc.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Larger inputs would not fit the socket's buffer before the reader runs.
    if (size > 128 * 1024)
        return 0;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    const int sendBuffer = 256 * 1024;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(ends[0], data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            break;
        sent += static_cast<std::size_t>(n);
    }
    ::shutdown(ends[0], SHUT_WR);
    sensorwire::FramePayload frame;
    const auto deadline = sensorwire::Clock::now() + std::chrono::seconds(1);
    while (vqs::ReceiveFrame(ends[1], frame, deadline)) {
        // Kept so that the conversions are not optimised away.
        volatile int last = 0;
        for (const float word : frame.header.Words)
            last = IntOrInvalid(word, -1);
        (void)last;
    }
    ::close(ends[0]);
    ::close(ends[1]);
    return 0;
}
