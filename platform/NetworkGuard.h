#pragma once
// While the tests run (TOFRA_LOOPBACK_ONLY set), nothing may reach an address
// outside 127.0.0.0/8: every stand-in that would send to an address asks here.

#include <QString>

namespace platform {

bool IsLoopbackOnly();
// True when traffic to this dotted IPv4 address (or zone) is allowed.
bool IsAddressAllowed(const QString& address);

} // namespace platform
