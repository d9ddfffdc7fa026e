#pragma once
// A simulated sensor on the running test's own loopback address, and the
// bookmark that points the main program at it. For test binaries that link
// the simulated sensor and the main program's services.

#include "LoopbackAddress.h"
#include "SimSensor.h"
#include "T_Bookmark.h"

#include <memory>

namespace testsupport {

// Not started yet: the caller may add methods first.
inline std::unique_ptr<sensorsim::SimSensor> MakeTestSensor(int detectionPort = -1, double frameRate = 20)
{
    sensorsim::SimOptions options;
    options.address = TestLoopbackAddress().toStdString();
    options.detectionPort = detectionPort;
    options.frameRate = frameRate;
    return std::make_unique<sensorsim::SimSensor>(options);
}

inline void PointAtSensor(T_Bookmark& bookmark, const sensorsim::SimSensor& sim)
{
    bookmark.Name = QStringLiteral("Sim");
    bookmark.IPAddress = QString::fromStdString(sim.Options().address);
    bookmark.SubnetMask = QStringLiteral("255.255.255.0");
    bookmark.DHCP = QStringLiteral("OFF");
    bookmark.XMLRPCPort = QString::number(sim.XmlRpcPort());
}

} // namespace testsupport
