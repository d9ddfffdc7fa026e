#pragma once
// The operations of the sensor communication library as the sensor serves
// them ("vqs." + function name), and the firmware update.

#include "RpcServer.h"
#include "SimCore.h"

namespace sensorsim {

void AddSensorMethods(RpcServer& server, SimCore& core);

} // namespace sensorsim
