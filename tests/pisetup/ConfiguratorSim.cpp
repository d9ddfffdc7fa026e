/*
 * Builds a simulated sensor of one configurator family, registers the configurator methods on it
 * and starts it in the constructor, then stops it in the destructor. Calls and LastParams read the
 * sensor's call log. Ask opens a separate client connection to fetch a reply, as a second reader
 * of the sensor would.
 */
#include "ConfiguratorSim.h"

#include "TimedXmlRpcClient.h"

#include <stdexcept>

namespace pisetuptest {

namespace {
// Gathers the constructor's arguments into one options value so that sim can be built in the
// initializer list, before the constructor body runs.
sensorsim::SimOptions OptionsFor(const std::string& address, const std::string& family, const std::string& type,
                                 const std::string& version, const std::string& stateFile)
{
    sensorsim::SimOptions options;
    options.address = address;
    options.family = family;
    options.sensorType = type;
    options.version = version;
    options.stateFile = stateFile;
    options.detectionPort = -1;
    return options;
}
} // namespace

// Members are built in declaration order (address, sim, methods), so sim already exists when
// RegisterConfiguratorMethods registers on it.
ConfiguratorSim::ConfiguratorSim(const std::string& address, const std::string& family, const std::string& type,
                                 const std::string& version, const std::string& stateFile)
    : address(address), sim(OptionsFor(address, family, type, version, stateFile)),
      methods(sensorsim::RegisterConfiguratorMethods(sim))
{
    // A start failure throws, so a test never goes on with a sensor that has no port.
    if (sim.Start() != 0)
        throw std::runtime_error("the simulated sensor did not start on " + address);
}

ConfiguratorSim::~ConfiguratorSim()
{
    sim.Stop();
}

std::vector<std::string> ConfiguratorSim::Calls() const
{
    std::vector<std::string> names;
    // rfind with position 0 is a prefix test: every call whose name starts with "system." is left
    // out.
    for (const auto& call : sim.CallLog())
        if (call.method.rfind("system.", 0) != 0)
            names.push_back(call.method);
    return names;
}

XmlRpc::XmlRpcValue ConfiguratorSim::LastParams(const std::string& method) const
{
    XmlRpc::XmlRpcValue params;
    // Each match overwrites params, so the last matching call wins. With no match, the caller gets
    // a default-constructed value.
    for (const auto& call : sim.CallLog())
        if (call.method == method)
            params = call.params;
    return params;
}

XmlRpc::XmlRpcValue ConfiguratorSim::Ask(const std::string& method) const
{
    // The configurator's own client reads base64 replies whole.
    pisetup::TimedXmlRpcClient client(address.c_str(), Port());
    XmlRpc::XmlRpcValue params;
    // setSize(0) turns params into an empty array, so the request carries no parameters.
    params.setSize(0);
    XmlRpc::XmlRpcValue result;
    // No time limit: the call waits for the sensor however long it takes, and any failure throws
    // with the method's name.
    if (!client.execute(method.c_str(), params, result, pisetup::TimedXmlRpcClient::NoTimeLimit))
        throw std::runtime_error("the sensor did not answer " + method + " to a second client");
    client.close();
    return result;
}

} // namespace pisetuptest
