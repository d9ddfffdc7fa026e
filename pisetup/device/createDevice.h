#pragma once
// Finds out which family of sensor answers at an address and logs on to it.

#include "VxxDevice.h"

#include <string>

namespace pisetup {

// Seconds the sensor may stay silent while it lists its methods.
constexpr double ListMethodsTimeout = 100.0;

// Asks the sensor for its method list, logs on with the log-on method of its
// family and returns the logged-on device (owned by the caller), or null when
// no sensor of a served family answered. While the loopback guard is on, an
// address outside 127.0.0.0/8 is never contacted.
VxxDevice* createDevice(std::string host, int port, double listMethodsTimeout = ListMethodsTimeout);

} // namespace pisetup
