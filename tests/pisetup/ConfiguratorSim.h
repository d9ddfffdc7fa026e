#pragma once
// A simulated sensor of one configurator family on a loopback address of the
// test's own, with the configurator's methods registered and started.

#include "ConfiguratorMethods.h"
#include "SimSensor.h"

#include <memory>
#include <string>
#include <vector>

namespace pisetuptest {

struct ConfiguratorSim {
    ConfiguratorSim(const std::string& address, const std::string& family, const std::string& type = {},
                    const std::string& version = {}, const std::string& stateFile = {});
    ~ConfiguratorSim();

    int Port() const { return sim.XmlRpcPort(); }
    // The configurator methods called so far, in order (introspection left out).
    std::vector<std::string> Calls() const;
    // The parameters of the last call of method.
    XmlRpc::XmlRpcValue LastParams(const std::string& method) const;
    // What a second client reads from the sensor: its reply to method, sent
    // without parameters on a connection of its own.
    XmlRpc::XmlRpcValue Ask(const std::string& method) const;

    std::string address;
    sensorsim::SimSensor sim;
    std::shared_ptr<sensorsim::ConfiguratorMethods> methods;
};

} // namespace pisetuptest
