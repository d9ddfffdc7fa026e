#pragma once
// Does what a fault line or start option says on one simulated sensor and
// words the answer. Methods go by the names a person reads in the call log:
// the sensor's operations without their "vqs." prefix ("SetNetworkParams"),
// the configurator's and the firmware update's as they are served.

#include "FaultCommand.h"
#include "SimSensor.h"

#include <string>
#include <vector>

namespace sensorsim {

class FaultControl {
public:
    // Reads the sensor's methods: their configurator methods must be added first.
    explicit FaultControl(SimSensor& sensor);

    bool IsMethod(const std::string& name) const;
    const std::vector<std::string>& Methods() const { return m_methods; }

    // The answer lines, each beginning "sensorsim: ".
    std::vector<std::string> Apply(const FaultCommand& command);
    // A control line, parsed and done; a refused line is answered with the reason.
    std::vector<std::string> ApplyLine(const std::string& line);

    // The name of a served method as the call log shows it.
    static std::string ReadableName(const std::string& served);

private:
    std::string ServedName(const std::string& readable) const;

    SimSensor& m_sensor;
    std::vector<std::string> m_served;
    std::vector<std::string> m_methods; // readable, in the order of m_served
};

} // namespace sensorsim
