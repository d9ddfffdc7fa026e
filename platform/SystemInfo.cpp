/*
 * Answers the system questions from the host: the OS version from Qt, screen size and DPI from the
 * primary screen, IPv4 addresses from getifaddrs, and the program version from a build-time macro.
 * System() hands out an installed SystemInfo when one is set, otherwise a static HostSystemInfo.
 */
#include "SystemInfo.h"

#include <QGuiApplication>
#include <QOperatingSystemVersion>
#include <QScreen>

#include <algorithm>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#ifndef TOFRA_PROGRAM_VERSION
// A build can define TOFRA_PROGRAM_VERSION; otherwise this fixed text is reported.
#define TOFRA_PROGRAM_VERSION "1.4.0.7"
#endif

namespace platform {

namespace {

SystemInfo* g_installed = nullptr;

QString Dotted(const sockaddr* address)
{
    // IPv6 entries and entries with no address give the empty text, which InterfaceAddresses
    // skips.
    if (!address || address->sa_family != AF_INET)
        return QString();
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(address);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
        return QString();
    return QString::fromLatin1(text);
}

bool IsLoopback(const QString& address)
{
    return address.startsWith(QLatin1String("127."));
}

QScreen* Screen()
{
    // Null when no GUI application exists; callers then answer 0 by 0 at 96 DPI.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                         : nullptr;
}

} // namespace

std::vector<InterfaceAddress> OrderInterfaces(std::vector<InterfaceAddress> interfaces)
{
    std::stable_partition(interfaces.begin(), interfaces.end(),
                          [](const InterfaceAddress& i) { return !IsLoopback(i.address); });
    return interfaces;
}

OsVersion HostSystemInfo::GetOsVersion() const
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    // The legacy flag is always false for the host.
    return OsVersion{current.majorVersion(), current.minorVersion(), false};
}

int HostSystemInfo::ScreenWidth() const
{
    QScreen* screen = Screen();
    return screen ? screen->size().width() : 0;
}

int HostSystemInfo::ScreenHeight() const
{
    QScreen* screen = Screen();
    return screen ? screen->size().height() : 0;
}

int HostSystemInfo::ScreenDpi() const
{
    QScreen* screen = Screen();
    return screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
}

std::vector<InterfaceAddress> HostSystemInfo::InterfaceAddresses() const
{
    std::vector<InterfaceAddress> result;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return result;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        const QString address = Dotted(entry->ifa_addr);
        if (address.isEmpty())
            continue;
        result.push_back(InterfaceAddress{address, Dotted(entry->ifa_netmask)});
    }
    freeifaddrs(list);
    return OrderInterfaces(std::move(result));
}

ProgramVersion HostSystemInfo::GetProgramVersion() const
{
    return ProgramVersion{QStringLiteral(TOFRA_PROGRAM_VERSION)};
}

SystemInfo& System()
{
    static HostSystemInfo host;
    // SetSystemInfo(nullptr) returns to the host answers.
    return g_installed ? *g_installed : host;
}

void SetSystemInfo(SystemInfo* info)
{
    g_installed = info;
}

} // namespace platform
