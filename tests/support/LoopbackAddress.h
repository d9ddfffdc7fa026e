#pragma once
// Loopback addresses of the running test process alone, so that test
// processes that run in parallel, of this build or another, never meet on
// one address: the detection port is fixed, and a simulated sensor of another
// process on the same address would answer the probe.

#include <QString>

namespace testsupport {

// "127.a.b." with a from 2: a zone of 254 addresses that this process has
// claimed (127.0.0.x is left to the programs run by hand).
QString TestLoopbackNet();
// The first address of that zone for a sensor: TestLoopbackNet() + "2".
QString TestLoopbackAddress();
// The network address of a zone of eight addresses inside that zone
// (TestLoopbackNet() + "8", netmask kTestZoneMask), for scans of a network:
// hosts 1 to 6 of it never meet TestLoopbackAddress(). No part of it is 255.
QString TestLoopbackZone();
inline const char* const kTestZoneMask = "255.255.255.248";
// Host n (1 to 6) of the test's zone.
QString TestZoneHost(int n);

} // namespace testsupport
