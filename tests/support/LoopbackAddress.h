#pragma once
// A loopback address of the running test's own, so that test processes that
// run in parallel never meet on one address (the detection port is fixed).

#include <QString>

namespace testsupport {

// 127.1.x.y, derived from the running test's full name.
QString TestLoopbackAddress();
// The network address of a zone of eight addresses of the running test's own
// (127.2.x.8k, netmask kTestZoneMask): hosts .1 to .6 of it, derived from the
// test's full name. No part of it is 255.
QString TestLoopbackZone();
inline const char* const kTestZoneMask = "255.255.255.248";
// Host n (1 to 6) of the test's zone.
QString TestZoneHost(int n);

} // namespace testsupport
