/*
 * Checks addresses against the loopback-only switch: with the variable unset, empty or starting
 * with "0" any address passes, otherwise only parsable IPv4 loopback addresses.
 */
#include "NetworkGuard.h"

#include <QHostAddress>

#include <cstdlib>

namespace platform {

bool IsLoopbackOnly()
{
    const char* value = std::getenv("TOFRA_LOOPBACK_ONLY");
    return value && *value && *value != '0';
}

bool IsAddressAllowed(const QString& address)
{
    if (!IsLoopbackOnly())
        return true;
    QHostAddress host;
    if (!host.setAddress(address.trimmed()))
        return false;
    return host.protocol() == QAbstractSocket::IPv4Protocol && host.isLoopback();
}

} // namespace platform
