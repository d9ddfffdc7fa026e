#pragma once
// The frame time that a front end's settings give: the sensor works it out
// for the picture header, the program for its pages, both by this rule.

namespace sensorwire {

// Milliseconds, rounded to a tenth (an exact half to the even tenth), of
// background mode 3 (open-ended, else bordered) and dynamics 1 (high, else
// normal) with the two exposure times in microseconds.
float FrontendFrameTimeMs(int backgroundMode, int dynamics, int exposure1, int exposure2);

} // namespace sensorwire
