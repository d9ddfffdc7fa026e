#include "LoopbackAddress.h"

#include <QCoreApplication>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

namespace {

// A zone belongs to the process that holds this port on its ".1" address:
// bound without address reuse, no other process can hold it as well, and it
// is freed when the process ends, however it ends. No part of a zone's
// addresses is 255 (the address edits refuse it).
constexpr quint16 kClaimPort = 30716;
constexpr int kZones = 64 * 255;

QString ClaimZone()
{
    const int first = static_cast<int>(QCoreApplication::applicationPid() % kZones);
    for (int i = 0; i < kZones; ++i) {
        const int zone = (first + i) % kZones;
        const QString net = QStringLiteral("127.%1.%2.").arg(2 + zone / 255).arg(zone % 255);
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in claim{};
        claim.sin_family = AF_INET;
        claim.sin_port = htons(kClaimPort);
        inet_pton(AF_INET, (net + QStringLiteral("1")).toLatin1().constData(), &claim.sin_addr);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&claim), sizeof claim) == 0)
            return net; // the socket stays open for the life of the process
        if (fd >= 0)
            ::close(fd);
    }
    throw std::runtime_error("no loopback zone is free");
}

constexpr int kEightZoneStart = 8;

} // namespace

QString TestLoopbackNet()
{
    static const QString net = ClaimZone();
    return net;
}

QString TestLoopbackAddress()
{
    return TestLoopbackNet() + QStringLiteral("2");
}

QString TestLoopbackZone()
{
    return TestLoopbackNet() + QString::number(kEightZoneStart);
}

QString TestZoneHost(int n)
{
    return TestLoopbackNet() + QString::number(kEightZoneStart + n);
}

} // namespace testsupport
