#pragma once
// The scene in front of the simulated sensor: a plane with a box that moves
// over it, seen as distance, intensity and segmentation pictures, and the
// picture header whose words follow the sensor's state.

#include "SimState.h"
#include "VqsStreamFormat.h"

namespace sensorsim {

// The pictures and header at the given time of the sensor's run.
void RenderFrame(const SimState& state, double seconds, sensorwire::FramePayload& frame);
// The mean of the valid distances in the region (the whole picture without one); 0 when none is valid.
double MeanDistance(const float* distance, const T_SensorROI* roi);

} // namespace sensorsim
