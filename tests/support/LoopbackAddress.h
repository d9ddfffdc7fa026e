#pragma once
// A loopback address of the running test's own, so that test processes that
// run in parallel never meet on one address (the detection port is fixed).

#include <QString>

namespace testsupport {

// 127.1.x.y, derived from the running test's full name.
QString TestLoopbackAddress();

} // namespace testsupport
